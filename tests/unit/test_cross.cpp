// The cross card, the spinner and the gambles, headless: the front end is
// replaced by scripted answers and recorders, rand is scripted by seeding.
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "adime_format.h"
#include "ai_fixture.h"
#include "chance_show.h"
#include "cross.h"
#include "fresh_game.h"
#include "qfe.h"

namespace {

// What the cross card asked of the front end, and the answers it gets.
struct Script {
    std::vector<int> option_counts, stake_limits;
    int enemy_asks = 0, element_asks = 0;
    // The defaults name P2 as the enemy, while SetUp prepares P3 in npc_move. The player named in
    // a log line thus shows whether the human's answer or the computer's choice was used.
    int option = 0, enemy = 2, element = fire, stake = 0;
    std::vector<std::string> status;
    std::vector<int> rests, quiet_rests;
    std::string console;  // the console lines, each with its line end
    std::vector<spin_report> spins;
    int clears = 0, frames = 0, opens = 0, closes = 0, needles_shown = 0, needles_erased = 0;
};
// One object at file level, because the hooks below are plain functions and have nowhere else to
// keep state. Assigning a new Script() clears the records and also puts the scripted answers back
// to their defaults.
Script sc;

int s_ask_option(int count) { sc.option_counts.push_back(count); return sc.option; }
int s_ask_enemy() { sc.enemy_asks++; return sc.enemy; }
int s_ask_element() { sc.element_asks++; return sc.element; }
int s_ask_stake(int max_bet) { sc.stake_limits.push_back(max_bet); return sc.stake; }
void s_clear() { sc.clears++; }
void s_status(const char* s) { sc.status.push_back(s); }
void s_frame() { sc.frames++; }
void s_rest(int ms) { sc.rests.push_back(ms); }
void s_rest_quiet(int ms) { sc.quiet_rests.push_back(ms); }
void s_open() { sc.opens++; }
void s_needle(double, int shown) { (shown ? sc.needles_shown : sc.needles_erased)++; }
void s_close() { sc.closes++; }
void s_console(const char* line) { sc.console += std::string(line) + "\n"; }

// The screen steps recorded: the shows play out on them as on the screen.
const chance_stage recorder = {s_status, s_frame, s_rest, s_rest_quiet, s_open, s_needle, s_close};

// The headless front end with the cross card's calls scripted and recorded.
game_front scripted()
{
    // Starts from a copy, so the calls not replaced below keep their headless behaviour.
    game_front f = headless_front;
    f.ask.option = s_ask_option;
    f.ask.enemy = s_ask_enemy;
    f.ask.element = s_ask_element;
    f.ask.stake = s_ask_stake;
    f.show.redraw = s_clear;
    f.show.status = s_status;
    // The report is stored before it is played, so a test can compare the drawn spin with the
    // steps recorded from it. fast_spinner is read at the time of the call, which lets a test
    // change it between spins.
    f.show.spin = [](const spin_report& r) {
        sc.spins.push_back(r);
        play_spin(recorder, r, fast_spinner);
    };
    f.show.gamble = [](const gamble_report& r) { play_gamble(recorder, r); };
    f.show.double_or_nothing = [](const double_report& r) { play_double(recorder, r); };
    f.show.chance_result = [](const char* line) { play_chance_result(recorder, line); };
    f.show.console = s_console;
    return f;
}

// Does nothing on purpose: a seat counts as a computer player by having an ai_func, and the tests
// fill npc_move themselves.
void computer(ai_move&, BOARD*, int, int) {}

// Three players P1..P3 on an empty 4 x 4 board, P1 to move; hands of three
// cards. P1 is a human unless made a computer player.
class Cross : public FreshGame {
protected:
    void SetUp() override
    {
        game_ui = scripted();
        sc = Script();
        reset_game(4, 3);
        for (int i = 1; i <= 3; i++) {
            snprintf(player[i].name, sizeof player[i].name, "P%i", i);
            // The multipliers 3, 2 and 2 differ from the 1 of a plain card, so a replaced card
            // shows even where its type happens to be the same.
            player[i].got[0] = card(wood, i, 3);
            player[i].got[1] = card(metal, i, 2);
            player[i].got[2] = card(ltning, i, 2);
        }
        gameboard = empty_board();
        npc_move = ai_move();
        npc_move.worst_enemy = npc_move.swap_with = 3;
        npc_move.hate_element = fire;
        fast_spinner = 0;
    }
    void TearDown() override
    {
        delete gameboard;
        // Some tests call SetUp and TearDown themselves inside a loop. With the pointer nulled,
        // the framework's own TearDown after them deletes a null pointer, which does nothing.
        gameboard = nullptr;
    }
    void make_computer() { player[1].ai_func = computer; }
    // Plays a cross for P1 with the score given; returns the log line.
    std::string play(int score, const char* before = "P1 plays a cross.")
    {
        // The score is set before the card acts, because it decides what can be paid for. The line
        // passed in `before` stays in say if the card writes none of its own, and the console is
        // cleared so that it holds the output of this one play.
        player[1].otr = score;
        snprintf(say, sizeof say, "%s", before);
        sc.console.clear();
        actspecial(say);
        console = sc.console;
        return say;
    }
    char say[SAY_SIZE];
    std::string console;
};

// The first seed from 1 up whose draws, taken as `fn` does, satisfy it.
unsigned seed_where(const std::function<bool()>& fn)
{
    // Each candidate is seeded afresh before fn draws from it. The caller then seeds with the
    // result, and the code under test sees the same numbers, provided fn takes them in the same
    // order and number as that code does.
    for (unsigned s = 1; s < 100000; s++) {
        srand(s);
        if (fn()) return s;
    }
    ADD_FAILURE() << "no seed found";
    return 1;
}

TEST(CrossOptions, ThePlayerIsOfferedWhatHeCanPayFor)
{
    // From 0 up the count is the score plus one, as option 0 is free, and it stops at 13: a score
    // of 5 lists options 0 to 5, a score of 30 still lists 13. A negative score lists none, not
    // even the free one.
    struct { int score, count; } cases[] = {{-5, 0}, {-1, 0}, {0, 1}, {5, 6}, {11, 12}, {12, 13}, {30, 13}};
    for (auto& c : cases) EXPECT_EQ(cross_option_count(c.score), c.count) << "score " << c.score;
    EXPECT_STREQ(cross_menu[0], " $0. nothing");
    EXPECT_STREQ(cross_menu[5], " $5. swap cards with enemy");
    EXPECT_STREQ(cross_menu[12], "$12. cards x3");
}

TEST_F(Cross, AHumanPicksFromTheOptionsHeCanPayForAndPaysFirst)
{
    // score, answer of the list, options listed, points paid, log line
    struct { int score, answer, listed, paid; const char* line; } cases[] = {
        {-1, 0, 0, 0, "P1 takes nothing from the cross."},
        {0, 0, 1, 0, "P1 takes nothing from the cross."},
        {5, 3, 6, 3, "P1 recieves a x2 multiplier on all natural cards."},
        {5, 6, 6, 0, "P1 takes nothing from the cross."},   // beyond the list: nothing
        {12, 12, 13, 12, "P1 recieves a x3 multiplier on all natural cards."},
        {30, 7, 13, 7, "P1 takes 3 wild cards from the cross."},
    };
    // The list is asked for once in each case, even with a score of -1 and nothing to offer. In
    // the fourth case six options are numbered 0 to 5, so the answer 6 lies just past the end and
    // costs nothing.
    for (auto& c : cases) {
        sc.option_counts.clear();
        sc.option = c.answer;
        EXPECT_EQ(play(c.score), c.line) << "score " << c.score;
        ASSERT_EQ(sc.option_counts.size(), 1u);
        EXPECT_EQ(sc.option_counts[0], c.listed) << "score " << c.score;
        EXPECT_EQ(player[1].otr, c.score - c.paid) << "score " << c.score;
    }
}

TEST_F(Cross, AComputerTakesItsPreparedChoiceOrNothingIfItCannotPay)
{
    make_computer();
    struct { int score, choice, paid; const char* line; } cases[] = {
        {5, 3, 3, "P1 recieves a x2 multiplier on all natural cards."},
        {0, 1, 0, "P1 takes nothing from the cross."},   // cannot pay for a spin
        {2, 3, 0, "P1 takes nothing from the cross."},
        {20, 13, 0, "P1 takes nothing from the cross."},  // no such option
        {20, -1, 0, "P1 takes nothing from the cross."},
        {12, 4, 4, "P1 takes a new hand from the cross."},
    };
    // The price equals the option's number: choice 3 with 5 points leaves 2, while with 2 points
    // it turns into nothing and the score stays. 13 and -1 lie just outside the table on either
    // side.
    for (auto& c : cases) {
        npc_move.cross_choice = c.choice;
        EXPECT_EQ(play(c.score), c.line) << "choice " << c.choice;
        EXPECT_EQ(player[1].otr, c.score - c.paid) << "choice " << c.choice;
    }
    EXPECT_TRUE(sc.option_counts.empty()) << "a computer player was shown the option list";
    EXPECT_TRUE(sc.quiet_rests.empty()) << "nothing was spun";
}

TEST(Spinner, EachDrawLandsOnItsWeightBand)
{
    EXPECT_EQ(spinner_weight_total(), 66);
    // First and last r of every band; "random" (after 8) and "18 point
    // gamble" (after 34) have none.
    struct { int r, n; } cases[] = {
        {1, ct_none}, {8, ct_none}, {9, ct_one_xenon}, {13, ct_one_xenon}, {14, ct_x2}, {18, ct_x2},
        {19, ct_new_hand}, {22, ct_new_hand}, {23, ct_swap_cards}, {27, ct_swap_cards},
        {28, ct_gamble12}, {29, ct_gamble12}, {30, ct_three_wilds}, {32, ct_three_wilds},
        {33, ct_all_xenon}, {34, ct_clear}, {35, ct_two_lightnigs}, {36, ct_x3},
        {37, ct_plus_two}, {44, ct_plus_two}, {45, ct_plus_five}, {49, ct_plus_five},
        {50, ct_plus_ten}, {51, ct_plus_ten}, {52, ct_double_or_nothing}, {66, ct_double_or_nothing},
    };
    // A draw r runs from 1 to 66 and falls into the row where the running sum of weights first
    // reaches it. One xenon has weight 5 and follows a sum of 8, so it owns 9 to 13. A row of
    // weight 0 leaves the sum as it was and can't be hit.
    for (auto& c : cases) EXPECT_EQ(spin_pick(c.r), c.n) << "r " << c.r;
}

TEST_F(Cross, EveryOutcomeShareMatchesItsWeight)
{
    const int spins = 20000;
    int hits[SPINNER_ROWS] = {0};
    srand(20261215);
    for (int i = 0; i < spins; i++) {
        // Cleared for each spin, or the records of 20000 shows would pile up in memory.
        sc = Script();
        hits[spinner()]++;
    }
    for (int n = 0; n < SPINNER_ROWS; n++) {
        // For a row of weight 5, p is about 0.076, the expected count about 1515 and the band
        // about 187. The seed is fixed, so a run with the same rand gives the same counts again.
        double p = spinner_list[n].w / 66.0;
        if (p == 0) {
            EXPECT_EQ(hits[n], 0) << spinner_list[n].s;
            continue;
        }
        // Five standard deviations either side of the expected count.
        double mean = spins * p, band = 5 * sqrt(spins * p * (1 - p));
        EXPECT_NEAR(hits[n], mean, band) << spinner_list[n].s;
    }
}

TEST_F(Cross, TheWheelSlowsDownUnlessFastAndShowsTheResult)
{
    for (int fast : {0, 1}) {
        sc = Script();
        fast_spinner = fast;
        srand(7);
        int n = spinner();
        // Each step shows the needle and erases it again, so the erased ones give the number of
        // steps. The last needle is shown without being erased, hence one more shown.
        int steps = sc.needles_erased;
        EXPECT_GE(steps, 71);
        EXPECT_LE(steps, 109);
        EXPECT_EQ(sc.needles_shown, steps + 1);  // and the needle left standing
        EXPECT_EQ(sc.opens, 1);
        EXPECT_EQ(sc.closes, 1);
        // A label per step, then the result, then an empty status line.
        ASSERT_EQ(sc.status.size(), (size_t)steps + 2);
        EXPECT_EQ(sc.status[steps], std::string("[") + spinner_list[n].s + "]");
        EXPECT_EQ(sc.status[steps - 1], spinner_list[n].s);
        EXPECT_EQ(sc.status.back(), "");
        if (fast) {
            EXPECT_EQ(sc.quiet_rests, std::vector<int>{1200});
        } else {
            // c ms before each step, one more each time, then the result's 1200.
            ASSERT_EQ(sc.quiet_rests.size(), (size_t)steps + 1);
            for (int i = 1; i < steps; i++) EXPECT_EQ(sc.quiet_rests[i], sc.quiet_rests[i - 1] + 1);
            EXPECT_GE(sc.quiet_rests[0], 1);
            EXPECT_LE(sc.quiet_rests[0], 30);
            EXPECT_EQ(sc.quiet_rests.back(), 1200);
        }
    }
}

TEST_F(Cross, ASpinIsDrawnWholeBeforeItIsShown)
{
    // The front end is shown what the game's random stream gave, every
    // step of it; what it does meanwhile takes nothing from the stream.
    sc = Script();
    srand(11);
    int n = spinner();
    // The next number of the stream marks where the spin left it. Below, the same seed with
    // spin_draw alone must reach the same number; a draw made while the wheel is shown would shift
    // it and change the rest of the game.
    int after = rand();
    ASSERT_EQ(sc.spins.size(), 1u);
    srand(11);
    spin_report r;
    spin_draw(r);
    EXPECT_EQ(rand(), after);
    EXPECT_EQ(r.outcome, n);
    const spin_report& shown = sc.spins[0];
    EXPECT_EQ(shown.steps, r.steps);
    EXPECT_EQ(shown.first_pause, r.first_pause);
    EXPECT_EQ(shown.start_angle, r.start_angle);
    // Only the rows of steps actually taken are compared, as what lies past the last step is no
    // part of the spin.
    EXPECT_EQ(memcmp(shown.rows, r.rows, (size_t)r.steps), 0);
    EXPECT_EQ(shown.rows[shown.steps - 1], n);
}

TEST_F(Cross, RandomCostsOnePointWhateverTheSpinGives)
{
    make_computer();
    npc_move.cross_choice = ct_random;
    npc_move.gamble_choice = 0;  // double or nothing: no stake
    std::vector<int> seen(SPINNER_ROWS, 0);
    for (unsigned seed = 1; seed <= 60; seed++) {
        // Called by hand so that each seed starts with fresh hands, records and board. It also
        // resets npc_move and the seat, which is why the computer player and its choice are set
        // again after it.
        SetUp();
        make_computer();
        npc_move.cross_choice = ct_random;
        srand(seed);
        std::string line = play(20);
        int n = -1;
        ASSERT_EQ(sscanf(console.c_str(), "spinner = %i", &n), 1) << console;
        seen[n]++;
        int gain = 0;
        if (n == ct_plus_two) gain = 2;
        if (n == ct_plus_five) gain = 5;
        if (n == ct_plus_ten) gain = 10;
        // The last status is the empty line that clears the display, so the prize stands in the
        // one before it. The pattern matches the bracketed form of the final result, not the
        // running draws.
        if (n == ct_gamble12) sscanf(sc.status[sc.status.size() - 2].c_str(), "[you get :  $%i]", &gain);
        // The spin costs 1 whatever comes out, and the outcome's own price is not charged on top:
        // a +5 bonus ends at 20 - 1 + 5 = 24. A spun gamble likewise adds its whole prize.
        EXPECT_EQ(player[1].otr, 20 - 1 + gain) << "seed " << seed << ": " << line;
        if (n == ct_none) {
            EXPECT_EQ(line, "P1 recieves nothing from the cross.");
        } else if (n == ct_new_hand) {
            EXPECT_EQ(line, "P1 recieves a new hand from the cross.");
        } else if (n == ct_double_or_nothing) {
            EXPECT_EQ(line, "P1 plays a cross.");  // nothing staked: the play line stays
        }
        EXPECT_EQ(sc.clears, n == ct_clear ? 3 : 2) << "before the spin and after the card";
        TearDown();
    }
    // Makes sure that the 60 seeds reached the branch without a stake at all. The two rows added
    // up below have weight 0 and must not turn up.
    EXPECT_GT(seen[ct_double_or_nothing], 0);
    EXPECT_EQ(seen[ct_random] + seen[ct_gamble18], 0);
}

// ---------------------------------------------------------------------------
// Each outcome, bought by P1 (a computer player unless the case says so).

struct Outcome {
    int n;
    // 0 if the outcome was bought from the list, 1 if the wheel gave it. It selects the wording: a
    // bought new hand is one the player "takes", a spun one he "recieves".
    int spun;
    const char* line;
    std::function<void()> check;
};

TEST_F(Cross, EachOutcomeActsAndWritesItsLine)
{
    auto hand_of = [](int p, ptyp t, int slots) {
        for (int c = 0; c < slots; c++) {
            EXPECT_EQ(player[p].got[c].t, t) << "P" << p << " slot " << c;
            EXPECT_EQ(player[p].got[c].m, 1) << "P" << p << " slot " << c;
        }
    };
    // The lambdas in the table hold a reference to this pointer and read it when check runs. The
    // loop points it at the capture of the current case before that, and back to null before the
    // capture goes out of scope.
    LookCapture* looks = nullptr;  // what the front end was told, in each case
    // Fits P1 and P2 only: the loop below puts a rock into P3's first slot, so that a swap between
    // P1 and P3 can be told from no swap.
    auto untouched = [](int p) {
        EXPECT_TRUE(same_spot(player[p].got[0], card(wood, p, 3))) << "P" << p;
        EXPECT_TRUE(same_spot(player[p].got[2], card(ltning, p, 2))) << "P" << p;
    };
    const Outcome cases[] = {
        {ct_none, 0, "P1 takes nothing from the cross.", [&] { untouched(1); untouched(2); }},
        {ct_none, 1, "P1 recieves nothing from the cross.", [&] { untouched(1); }},
        {ct_random, 1, "P1 plays a cross.", [&] { untouched(1); }},
        {ct_one_xenon, 0, "P1 fills P3 with xenon.", [&] { hand_of(3, xenon, 3); untouched(2); untouched(1); }},
        {ct_x2, 0, "P1 recieves a x2 multiplier on all natural cards.",
         [&] {
             EXPECT_EQ(player[1].got[0].m, 2);  // was 3: replaced, not multiplied
             EXPECT_EQ(player[1].got[1].m, 2);  // metal keeps its own
             EXPECT_EQ(player[1].got[2].m, 2);  // and so does lightning
         }},
        {ct_x3, 1, "P1 recieves a x3 multiplier on all natural cards.",
         [&] { EXPECT_EQ(player[1].got[0].m, 3); EXPECT_EQ(player[1].got[1].m, 2); }},
        {ct_new_hand, 1, "P1 recieves a new hand from the cross.",
         [&] {
             for (int c = 0; c < 3; c++) {
                 // A new hand may by chance hold the same type as the old one, so the look
                 // reported for each slot is the proof that it was dealt.
                 EXPECT_EQ(looks->card(1, c).path, loop_path_of(player[1].got[c].t)) << "slot " << c << " was not dealt";
                 EXPECT_EQ(player[1].got[c].w, 1);
             }
         }},
        {ct_swap_cards, 0, "P1 forcefully swaps cards with P3.",
         [&] {
             for (int c = 0; c < 3; c++) {
                 // The cards change hands but the owner in w is rewritten to the new holder.
                 // Otherwise a swapped card would still belong to the other player when it is
                 // played.
                 EXPECT_EQ(player[1].got[c].w, 1);
                 EXPECT_EQ(player[3].got[c].w, 3);
             }
             EXPECT_EQ(player[1].got[0].t, rock);
             EXPECT_EQ(player[1].got[0].m, 1);
             EXPECT_EQ(player[3].got[0].t, wood);
             EXPECT_EQ(player[3].got[0].m, 3);  // multipliers go with the cards
             EXPECT_EQ(player[3].got[1].m, 2);
             untouched(2);
             ASSERT_EQ(looks->cues().size(), 1u);  // the cards take their looks along
             EXPECT_EQ(looks->cues()[0].place, lp_hands_traded);
             EXPECT_EQ(looks->cues()[0].x, 1);
             EXPECT_EQ(looks->cues()[0].y, 3);
         }},
        {ct_three_wilds, 0, "P1 takes 3 wild cards from the cross.", [&] { hand_of(1, wild, 3); }},
        {ct_all_xenon, 1, "P1 fills all enemys with xenon.",
         [&] { hand_of(2, xenon, 3); hand_of(3, xenon, 3); untouched(1); }},
        {ct_two_lightnigs, 1, "P1 recieves two lightning cards from the cross.",
         [&] {
             hand_of(1, ltning, 2);
             EXPECT_EQ(player[1].got[2].m, 2);  // the third card stays
         }},
        {ct_clear, 0, "P1 cleared the board of all fires.",
         [&] {
             EXPECT_EQ(gameboard->whatis(0, 0), none);
             EXPECT_EQ(gameboard->whatis(3, 3), none);
             EXPECT_EQ(gameboard->whatis(1, 1), water);
             EXPECT_EQ(player[2].p, card_points[water]);  // only the water is left
             EXPECT_EQ(looks->square(0, 0).path, ani_drown_fire);
             EXPECT_EQ(looks->square(3, 3).path, ani_drown_fire);
             EXPECT_EQ(looks->square(1, 1).cues, 0);
         }},
        {ct_plus_two, 1, "P1 recieves a +2 bonus.", [&] { EXPECT_EQ(player[1].otr, 2); }},
        {ct_plus_five, 1, "P1 recieves a +5 bonus.", [&] { EXPECT_EQ(player[1].otr, 5); }},
        {ct_plus_ten, 1, "P1 recieves a +10 bonus.", [&] { EXPECT_EQ(player[1].otr, 10); }},
    };
    for (const Outcome& c : cases) {
        SetUp();
        make_computer();
        player[3].got[0] = card(rock, 3);
        gameboard->set_spot(0, 0, card(fire, 2));
        gameboard->set_spot(3, 3, card(fire, 3));
        gameboard->set_spot(1, 1, card(water, 2));
        gameboard->rescore();
        for (int i = 1; i <= 3; i++) player[i].got[1].m = 2;
        snprintf(say, sizeof say, "P1 plays a cross.");
        // Created after the board has been set up, so it holds what cross_act reports and not the
        // placing of the cards. That is why the untouched water square can be expected to have no
        // cues.
        LookCapture capture;
        looks = &capture;
        cross_act(c.n, c.spun, say);
        EXPECT_STREQ(say, c.line) << "outcome " << c.n;
        c.check();
        looks = nullptr;
        EXPECT_EQ(sc.enemy_asks + sc.element_asks, 0) << "a computer player was asked, outcome " << c.n;
        TearDown();
    }
}

TEST_F(Cross, HumansNameTheOpponentAndTheElement)
{
    gameboard->set_spot(2, 2, card(ice, 3));
    gameboard->rescore();
    sc.enemy = 2;
    sc.element = ice;
    struct { int n; const char* line; } cases[] = {
        {ct_one_xenon, "P1 fills P2 with xenon."},
        {ct_swap_cards, "P1 forcefully swaps cards with P2."},
        {ct_clear, "P1 cleared the board of all ices."},
    };
    for (auto& c : cases) {
        // The three outcomes run one after the other on the same hands and board. Two of them ask
        // for an enemy and one for an element, which gives the totals checked below.
        cross_act(c.n, 0, say);
        EXPECT_STREQ(say, c.line);
    }
    EXPECT_EQ(sc.enemy_asks, 2);
    EXPECT_EQ(sc.element_asks, 1);
    EXPECT_EQ(gameboard->whatis(2, 2), none);
    EXPECT_EQ(sc.clears, 1);  // the background, before the element is asked
}

TEST_F(Cross, ATargetThatIsNoOpponentBecomesTheFirstOne)
{
    // With P2 to move, the first opponent is P1, and the value 2 in the list below is the mover
    // himself. 4 is one past the three players in the game.
    player[2].ai_func = computer;
    cplayer = 2;
    // Player number out of the game, the mover himself, past the table.
    for (int bad : {0, 2, 4, 7, -3, 1000}) {
        // Dealt again for each bad number, since the pass before left xenon in P1's hand and then
        // swapped it over to P2.
        for (int i = 1; i <= 3; i++)
            for (int c = 0; c < 3; c++) player[i].got[c] = card(wood, i);
        npc_move.worst_enemy = npc_move.swap_with = bad;
        cross_act(ct_one_xenon, 0, say);
        EXPECT_STREQ(say, "P2 fills P1 with xenon.") << bad;
        EXPECT_EQ(player[2].got[0].t, wood) << bad;
        EXPECT_EQ(player[1].got[0].t, xenon) << bad;
        cross_act(ct_swap_cards, 0, say);
        EXPECT_STREQ(say, "P2 forcefully swaps cards with P1.") << bad;
    }
    npc_move.hate_element = 12;  // no element: the wind is cleared
    cross_act(ct_clear, 0, say);
    EXPECT_STREQ(say, "P2 cleared the board of all winds.");
}

TEST_F(Cross, ThreeWildsFillAHandOfThree)
{
    make_computer();
    npc_move.cross_choice = ct_three_wilds;
    // The price is exactly the score, so this is also the edge at which the option can still be
    // paid for, leaving 0.
    EXPECT_EQ(play(7), "P1 takes 3 wild cards from the cross.");
    for (int c = 0; c < 3; c++) EXPECT_EQ(player[1].got[c].t, wild);
    EXPECT_EQ(player[1].otr, 0);
}

// ---------------------------------------------------------------------------
// The gambles.

TEST_F(Cross, PointGamblePaysTheLastDrawAndNamesTheNetGain)
{
    struct { int amount, price, prize; const char* line; } cases[] = {
        {12, 6, 0, "P1 lost $6 gambling."},
        {12, 6, 6, "P1 broke even gambling."},
        {12, 6, 12, "P1 won $6 gambling."},
        {18, 10, 18, "P1 won $8 gambling."},
        {18, 10, 3, "P1 lost $7 gambling."},
    };
    for (auto& c : cases) {
        sc = Script();
        player[1].otr = 4;
        // The show draws 50 numbers and the last one is the prize, so 49 are skipped here before
        // the test. The remainder by amount + 1 gives 0 to amount, both included.
        srand(seed_where([&] {
            for (int i = 0; i < 49; i++) rand();
            return rand() % (c.amount + 1) == c.prize;
        }));
        gamble(c.amount, c.price, say);
        EXPECT_STREQ(say, c.line);
        // gamble adds the prize without taking the price, which is paid before it runs; the price
        // only enters the log line. With a price of 10 and a prize of 3 the score rises by 3 and
        // the line says lost $7.
        EXPECT_EQ(player[1].otr, 4 + c.prize);
        // Fifty draws shown, each after a longer pause; the prize; cleared.
        ASSERT_EQ(sc.status.size(), 52u);
        EXPECT_EQ(sc.status[49], "you get :  $" + std::to_string(c.prize));
        EXPECT_EQ(sc.status[50], "[you get :  $" + std::to_string(c.prize) + "]");
        EXPECT_EQ(sc.status[51], "");
        ASSERT_EQ(sc.rests.size(), 51u);
        // The pauses run 5, 10, 15 and so on up to 250 ms, then 500 ms on the result.
        for (int i = 0; i < 50; i++) EXPECT_EQ(sc.rests[i], 5 * (i + 1));
        EXPECT_EQ(sc.rests[50], 500);
    }
    // Without a log line the prize is still paid.
    player[1].otr = 0;
    srand(3);
    gamble(12, 6, nullptr);
    // Starts at -1, which is no possible prize, so a status line that does not parse fails the
    // comparison.
    int prize = -1;
    sscanf(sc.status[sc.status.size() - 2].c_str(), "[you get :  $%i]", &prize);
    EXPECT_EQ(player[1].otr, prize);
}

TEST(Stake, TheDialogShowsTheLimitInTheLabelAndTheRange)
{
    char edit[80];
    stake_format(edit, sizeof edit, 10);
    EXPECT_STREQ(edit, "Amount [0-10]: %pint[0,10]%buttonrow[OK;CTRL+O;ENTER]");
    // A limit of 0 must still give a format that parses, because a human without points is shown
    // the dialog too. The second field is the row of buttons.
    stake_format(edit, sizeof edit, 0);
    std::vector<adime_field> fields;
    std::string msg;
    ASSERT_EQ(adime_parse_format(edit, &fields, &msg), 0) << msg;
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].label, "Amount [0-0]: ");
    EXPECT_EQ(fields[0].lo, 0);
    EXPECT_EQ(fields[0].hi, 0);
}

TEST_F(Cross, DoubleOrNothingStakesUpToTenOfThePlayersPoints)
{
    // The word flips 50 to 59 times, starting with "win", so an odd number of flips ends on "win"
    // and an even one on "lose". A remainder of 1 gives 51 flips and a win.
    unsigned win_seed = seed_where([] { return (rand() % 10 + 50) % 2 == 1; });
    unsigned lose_seed = seed_where([] { return (rand() % 10 + 50) % 2 == 0; });
    // who, score, answer (stake asked or prepared), limit shown, win?, line, otr after
    struct { int ai, score, answer, limit, win; const char* line; int after; } cases[] = {
        {1, 0, 5, -1, 1, "P1 plays a cross.", 0},   // nothing to stake
        {1, 3, 5, -1, 1, "P1 won $3!", 6},
        {1, 3, 5, -1, 0, "P1 lost $3.", 0},
        {1, 25, 5, -1, 1, "P1 won $5!", 30},
        {1, 25, 50, -1, 0, "P1 lost $10.", 15},
        {1, 25, -4, -1, 1, "P1 plays a cross.", 25},
        {0, 25, 4, 10, 1, "P1 won $4!", 29},
        {0, 25, 4, 10, 0, "P1 lost $4.", 21},
        {0, 0, 0, 0, 1, "P1 plays a cross.", 0},
        {0, 7, 0, 7, 1, "P1 plays a cross.", 7},
    };
    for (auto& c : cases) {
        sc = Script();
        // A null ai_func makes P1 a human, whose stake comes from sc.stake; a computer's comes
        // from gamble_choice. Both are set to the same answer, and the limit of -1 in the computer
        // rows is not looked at. A computer's stake is cut to the smaller of its score and 10, so
        // 5 becomes 3 with 3 points and 50 becomes 10 with 25.
        player[1].ai_func = c.ai ? computer : nullptr;
        player[1].otr = c.score;
        npc_move.gamble_choice = c.answer;
        sc.stake = c.answer;
        snprintf(say, sizeof say, "P1 plays a cross.");
        srand(c.win ? win_seed : lose_seed);
        doubleornothing(say);
        std::string what = "score " + std::to_string(c.score) + " answer " + std::to_string(c.answer);
        EXPECT_STREQ(say, c.line) << what;
        EXPECT_EQ(player[1].otr, c.after) << what;
        if (c.ai) {
            EXPECT_TRUE(sc.stake_limits.empty()) << what;
        } else {
            ASSERT_EQ(sc.stake_limits.size(), 1u) << what;
            EXPECT_EQ(sc.stake_limits[0], c.limit) << what;
        }
        // A stake of at least 1 moves the score whether it wins or loses, so an unchanged score
        // means that nothing was staked.
        bool staked = c.after != c.score;
        if (!staked) {
            // A human who stakes nothing is called a wimp; a computer is told nothing.
            std::vector<std::string> want;
            if (!c.ai) want.push_back("You big wimp!");
            EXPECT_EQ(sc.status, want) << what;
            continue;
        }
        // The word flips from "win", one more pause each time, to the result.
        ASSERT_GE(sc.status.size(), 53u) << what;
        // Three entries follow the flips: the bracketed result, the log line and the empty line.
        // With at least 50 flips that makes the minimum of 53.
        size_t flips = sc.status.size() - 3;
        EXPECT_EQ(sc.status[0], "win");
        EXPECT_EQ(sc.status[1], "lose");
        EXPECT_EQ(sc.status[flips - 1], c.win ? "win" : "lose");
        EXPECT_EQ(sc.status[flips], c.win ? "[win]" : "[lose]");
        EXPECT_EQ(sc.status[flips + 1], c.line);
        EXPECT_EQ(sc.status.back(), "");
        for (size_t i = 0; i < flips; i++) EXPECT_EQ(sc.rests[i], 5 * (int)(i + 1));
    }
}

// ---------------------------------------------------------------------------
// Whole games of computer seats of every kind, in which every third move of
// a seat is made from a hand of cross cards.

ai_func_t seat_kind[MAX_PLAYERS + 1];
// Counts the calls of all seats together, not of each one. With four seats moving in turn, calls
// 3, 6, 9 and 12 fall on four different seats, as 3 and 4 share no factor.
int moves_made;

// Stands in for the seat's real function. The hand is replaced before that function runs, so it
// has to choose among cross cards, and they carry the seat's own number as owner, which the check
// at the end of the game relies on.
void crossing(ai_move& mv, BOARD* brd, int cp, int var)
{
    if (++moves_made % 3 == 0)
        for (int c = 0; c < piecesowned; c++) player[cp].got[c] = card(cross, cp);
    seat_kind[cp](mv, brd, cp, var);
}

// Each of these returns a valid answer as well as counting, so a dialog shown by mistake lets the
// game run on and is then caught by the count.
int dialogs = 0;
int no_option(int) { dialogs++; return 0; }
int no_enemy() { dialogs++; return 1; }
int no_element() { dialogs++; return wind; }
int no_stake(int) { dialogs++; return 0; }

TEST(CrossGames, EverySeatKindPlaysCrossCardsToTheEndWithoutADialog)
{
    fresh_game_scope fresh;
    game_ui.ask.option = no_option;
    game_ui.ask.enemy = no_enemy;
    game_ui.ask.element = no_element;
    game_ui.ask.stake = no_stake;
    game_ui.show.console = s_console;
    int spins = 0, outcomes = 0;
    for (unsigned seed = 1; seed <= 3; seed++) {
        reset_game(5, 4);
        // Seeded before the hands are dealt, so that the deal and the game both follow from the
        // seed.
        srand(seed);
        for (int i = 1; i <= 4; i++) {
            snprintf(player[i].name, sizeof player[i].name, "%s", ai_name_list[i]);
            // The real function is kept aside for crossing to call, and ai_var reaches it through
            // the player's record unchanged.
            seat_kind[i] = ai_list[i].ai_func;
            player[i].ai_func = crossing;
            player[i].ai_var = ai_list[i].ai_var;
            for (int c = 0; c < piecesowned; c++) drawcard((char)i, (char)c);
        }
        moves_made = 0;
        dialogs = 0;
        new_game_board();
        sc.console.clear();
        playgame();
        std::string out = sc.console;
        EXPECT_EQ(gamedone, 1) << "seed " << seed;
        EXPECT_EQ(dialogs, 0) << "seed " << seed;
        // Moving on by one after a match keeps find from returning the same place for ever.
        for (size_t at = 0; (at = out.find("spinner = ", at)) != std::string::npos; at++) spins++;
        // A cross card's line: its outcome, or the play line left by a stake of 0.
        for (const char* kind : {"Stoopid", "Sparky", "Holes", "Mega-X"}) {
            std::regex line(std::string("\n> ") + kind +
                            " (takes|recieves|fills|forcefully|cleared|won|lost|broke|plays a cross)");
            EXPECT_TRUE(std::regex_search(out, line)) << kind << " played no cross, seed " << seed;
        }
        // Adds at most one for each word and game, however often the word occurs, so this shows
        // variety rather than a number of cards.
        for (const char* word : {"gambling.", "bonus.", "xenon.", "swaps", "multiplier", "won $", "lost $"})
            if (out.find(word) != std::string::npos) outcomes++;
        // Swaps, refills and new hands during the game must leave each card owned by the player
        // who holds it.
        for (int i = 1; i <= 4; i++)
            for (int c = 0; c < piecesowned; c++) EXPECT_EQ(player[i].got[c].w, i);
        free_game();
    }
    EXPECT_GT(spins, 0);
    EXPECT_GT(outcomes, 0);
}

}  // namespace
