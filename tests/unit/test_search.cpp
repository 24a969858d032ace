// The look-ahead search: candidates, their order, the action-card values,
// the trace, and the live game left untouched.
#include <stdio.h>

#include <string>
#include <vector>

#include "ai_fixture.h"
#include "fresh_game.h"

// A scripted evaluator: the value of a candidate comes from a list of rules
// (first match wins, else `fallback`), and every call is recorded.
struct Rule {
    int t;     // card type, -1 for any
    int x, y;  // square, x = -1 for any
    // Value handed back when the rule matches. It competes with the action cards' fixed values on
    // the same scale, so 49, 50, 99, 100 and 101 are used below to probe the borders.
    int v;
};
// One recorded request to the evaluator: card type, multiplier and square, in the order of its
// parameters.
struct Call {
    int t, m, x, y;
};
// The evaluator is installed as a plain function pointer and has no place for a context argument,
// so its script and its record live at file level. SetUp clears them between tests.
static std::vector<Rule> rules;
static int fallback = 0;
static std::vector<Call> calls;

// Takes the place of a computer player's own evaluator. It ignores board, mover and the third
// argument, so a candidate's value depends on nothing but the script.
static int scripted_eval(BOARD*, int, int*, int t, int m, int x, int y)
{
    // Recorded before any rule is looked at, so the list also holds candidates that end up with
    // the fallback.
    calls.push_back({t, m, x, y});
    // y is compared only when x is 0 or more. {wood, -1, 0, 100} therefore matches wood on all
    // squares, not just on row 0. A narrow rule has to stand before a wider one that covers it.
    for (auto& r : rules)
        if ((r.t < 0 || r.t == t) && (r.x < 0 || (r.x == x && r.y == y))) return r.v;
    return fallback;
}

// Fixture for the search tests. A test lays out a board and hands, usually calls script() to
// replace the evaluator of entry 0, and then calls run(), which by default searches for player 1
// with that same entry.
class Search : public FreshGame {
protected:
    exoskeleton_entry saved[NUM_EXOSKELETONS];
    void SetUp() override
    {
        // The whole table is saved, not just entry 0: script() changes an evaluator, and the last
        // search test changes the cutthroat field of entry 2.
        for (int i = 0; i < NUM_EXOSKELETONS; i++) saved[i] = exoskeleton_list[i];
        // Depth 0 stands for the top level, where action cards have their values and the trace is
        // written. Tests that raise it set it back themselves.
        ai_depth = 0;
        rules.clear();
        calls.clear();
        fallback = 0;
        srand(1);
    }
    void TearDown() override
    {
        for (int i = 0; i < NUM_EXOSKELETONS; i++) exoskeleton_list[i] = saved[i];
    }
    void script() { exoskeleton_list[0].nsq_proc = scripted_eval; }
    ai_move run(BOARD* b, int mover = 1, int var = 0)
    {
        ai_move mv;
        // Filling the result with a fixed pattern makes a field the search leaves unset stand out
        // as an odd value, and gives two results that are compared byte by byte the same starting
        // contents.
        memset(&mv, 0x55, sizeof mv);
        ai_exoskeleton(mv, b, mover, var);
        return mv;
    }
};

// Cards are met in hand order. Skip displaces even a 300, yet a 300 after it wins. Bonus also
// displaces a 300, then counts as 100: a later 100 leaves it, 101 beats it. Reverse needs a best
// below 100 and cross a best below 50, so 99 and 49 give way while 100 and 50 stay.
TEST_F(Search, ActionCardsTakeFixedValuesAtTheTopLevel)
{
    struct Case {
        const char* what;
        std::initializer_list<ptyp> hand;
        std::vector<Rule> rules;
        // Expected hand slot and square. Action cards are expected to leave the square at -1, -1.
        int card, x, y;
    } cases[] = {
        {"three crosses: the first takes 50", {cross, cross, cross}, {}, 0, -1, -1},
        {"skip after a 300 square", {wood, skip, water}, {{wood, 2, 1, 300}}, 1, -1, -1},
        {"skip first, then a 300 square", {skip, wood, water}, {{wood, 2, 1, 300}}, 1, 2, 1},
        {"skip between two equal woods", {wood, skip, wood}, {{wood, 2, 1, 300}}, 2, 2, 1},
        {"bonus after a 300 square", {wood, bonus, water}, {{wood, 2, 1, 300}}, 1, -1, -1},
        {"bonus first, 100 does not beat it", {bonus, wood, water}, {{wood, -1, 0, 100}}, 0, -1, -1},
        {"bonus first, 101 does", {bonus, wood, water}, {{wood, 3, 3, 101}}, 1, 3, 3},
        {"reverse when the best is exactly 100", {wood, reverse, water}, {{wood, 2, 1, 100}}, 0, 2, 1},
        {"reverse when the best is 99", {wood, reverse, water}, {{wood, 2, 1, 99}}, 1, -1, -1},
        {"reverse after a skip", {skip, reverse, cross}, {}, 0, -1, -1},
        {"skip after a reverse", {reverse, skip, cross}, {}, 1, -1, -1},
        {"cross when the best is 49", {wood, cross, water}, {{wood, 2, 1, 49}}, 1, -1, -1},
        {"cross when the best is 50", {wood, cross, water}, {{wood, 2, 1, 50}}, 0, 2, 1},
        {"cross, then a better square", {cross, wood, water}, {{wood, 2, 1, 51}}, 1, 2, 1},
    };
    for (auto& c : cases) {
        Layout L(4, 2);
        script();
        hand(1, c.hand);
        harmless_hands(1);
        rules = c.rules;
        // Squares without a rule get -250, which is under the -200 a candidate has to beat, so
        // just the scripted squares compete with the action cards. With the usual fallback of 0
        // any empty square would be a rival too.
        fallback = -250;
        ai_move mv = run(L.b);
        EXPECT_EQ(mv.play_card, c.card) << c.what;
        EXPECT_EQ(mv.play_x, c.x) << c.what;
        EXPECT_EQ(mv.play_y, c.y) << c.what;
        // The search must leave the depth as it found it, or the next case would no longer run at
        // the top level.
        EXPECT_EQ(ai_depth, 0);
    }
}

// The wood is worth the fallback of 0 on all squares. At the top level the skip, bonus, cross or
// reverse before it would have beaten that; here the wood has to win although it is last in the
// hand.
TEST_F(Search, BelowTheTopLevelActionCardsBringNothing)
{
    Layout L(4, 2);
    script();
    hand(1, {skip, bonus, cross, reverse, wood});
    harmless_hands(1);
    piecesowned = 5;
    // With (0, 0) taken, the first empty square in row order is (1, 0), which is the square
    // expected below.
    L.set(rock, 0, 0, 0);
    L.done();
    ai_depth = 1;  // as if another computer player asked
    ai_move mv = run(L.b);
    // Checked before the reset that follows: the search must return to the depth it was called at,
    // not to 0.
    EXPECT_EQ(ai_depth, 1);
    ai_depth = 0;
    EXPECT_EQ(mv.play_card, 4);
    EXPECT_EQ(mv.play_x, 1);
    EXPECT_EQ(mv.play_y, 0);
}

// The search starts from a random move and replaces it only for a value above -200. The same move
// is drawn here directly with ai_stoopid from the same seed, and the two results must agree byte
// for byte.
TEST_F(Search, RandomMoveStaysWhenNothingBeatsMinus200)
{
    // -200 is the border itself: an equal value must not replace the random move, just as the
    // lower ones must not.
    for (int v : {-200, -201, -5000}) {
        for (unsigned seed = 1; seed <= 20; seed++) {
            Layout L(4, 2);
            script();
            // No action cards in this hand: their fixed values would beat -200 and displace the
            // random move whatever the script says.
            hand(1, {wood, wild, fire});
            hand(2, {wood, fire, ice});
            L.set(wood, 1, 0, 0);
            L.set(water, 2, 2, 2);
            L.done();
            fallback = v;

            ai_move ref;
            srand(seed);
            ai_depth = 1;  // quiet
            ai_stoopid(ref, L.b, 1, 0);
            ai_depth = 0;
            // Seeding again puts the random stream back to where the reference draw began. Without
            // it the search would draw a different move.
            srand(seed);
            ai_move mv = run(L.b);
            EXPECT_EQ(memcmp(&mv, &ref, sizeof mv), 0) << "seed " << seed << " value " << v;
        }
    }
}

TEST_F(Search, EqualValuesGoToTheFirstCandidateInHandThenRowThenColumnOrder)
{
    Layout L(4, 2);
    script();
    hand(1, {wood, fire, water});
    harmless_hands(1);
    L.set(rock, 0, 0, 0);
    L.set(rock, 0, 2, 0);
    L.done();
    // All candidates tie at 7, so the winner is decided purely by the order in which they are
    // tried.
    fallback = 7;
    ai_move mv = run(L.b);
    EXPECT_EQ(mv.play_card, 0);
    EXPECT_EQ(mv.play_x, 1);  // (0, 1) comes later: rows first
    EXPECT_EQ(mv.play_y, 0);

    // Candidates are asked for in that order: per card, y then x, empty
    // squares only, with the card's own multiplier.
    std::vector<Call> expect;
    // Two of the 16 squares hold rocks, so 14 calls per card and 42 in all are expected.
    for (int t : {wood, fire, water})
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++)
                if (L.t(x, y) == none) expect.push_back({t, 1, x, y});
    // An assertion that stops the test, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(calls.size(), expect.size());
    for (size_t i = 0; i < calls.size(); i++) {
        EXPECT_EQ(calls[i].t, expect[i].t) << i;
        EXPECT_EQ(calls[i].x, expect[i].x) << i;
        EXPECT_EQ(calls[i].y, expect[i].y) << i;
    }

    // Only a strictly greater value replaces the best.
    rules = {{water, 3, 3, 8}, {fire, 0, 1, 7}};
    // Wood sets the best to 7 at (1, 0). The fire's 7 at (0, 1) only equals it and changes
    // nothing; the water's 8 at (3, 3) is greater and takes the move.
    calls.clear();
    mv = run(L.b);
    EXPECT_EQ(mv.play_card, 2);
    EXPECT_EQ(mv.play_x, 3);
    EXPECT_EQ(mv.play_y, 3);
}

// A card the same as one before it in the hand (type and multiplier) is
// worth what that one was on every square: it is not asked about again, and
// its grid in the trace is that card's.
TEST_F(Search, EqualCardsAreValuedOnce)
{
    Layout L(4, 2);
    script();
    L.set(rock, 0, 1, 0);
    L.done();
    hand(1, {wood, fire, wood});
    harmless_hands(1);
    // The two unlike values make the wood's grid differ from the fire's, which is all zeros. A
    // second wood given the wrong grid would show in the trace.
    rules = {{wood, 0, 0, 7}, {wood, 3, 3, -5}};
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    ai_trace = f;
    ai_move mv = run(L.b);
    const int empties = 15;
    // Wood and fire over 15 empty squares make 30 calls. Valuing the second wood again would make
    // 45.
    EXPECT_EQ((int)calls.size(), 2 * empties) << "the second wood was asked about again";
    // Text lines are rows (y) and cells run along x. A value fills at least three characters with
    // its sign included, so -5 prints as -05, and an occupied square prints as dots.
    const char* grid = "[007][...][000][000]\n"
                       "[000][000][000][000]\n"
                       "[000][000][000][000]\n"
                       "[000][000][000][-05]\n";
    EXPECT_EQ(read_all(f), std::string("\ncard #0:\n") + grid + "\ncard #1:\n"
                               "[000][...][000][000]\n[000][000][000][000]\n"
                               "[000][000][000][000]\n[000][000][000][000]\n"
                               "\ncard #2:\n" + grid);
    EXPECT_EQ(mv.play_card, 0);  // equal values: the first card keeps the move
    EXPECT_EQ(mv.play_x, 0);
    // Must come before fclose: the search below runs at the top level too and would otherwise
    // write to a closed file.
    ai_trace = nullptr;
    fclose(f);

    // The same card with another multiplier is a card of its own.
    player[1].got[2].m = 2;
    calls.clear();
    run(L.b);
    // With multiplier 2 the third card no longer equals the first, so all three are valued: 45
    // calls.
    EXPECT_EQ((int)calls.size(), 3 * empties);
}

// The fire carries multiplier 3 and must be asked about with it. The wild card is not tried as
// fire, since the hand holds one, so all fire calls come from that one card; the wild's trial
// elements go out with multiplier 1.
TEST_F(Search, PassesTheCardsMultiplier)
{
    Layout L(4, 2);
    script();
    hand(1, {fire, wild, wood});
    player[1].got[0].m = 3;
    harmless_hands(1);
    run(L.b);
    // Guards the loop below, which would pass without checking anything if no call had been made.
    ASSERT_FALSE(calls.empty());
    for (auto& c : calls) EXPECT_EQ(c.m, c.t == fire ? 3 : 1) << piecestr[c.t];
}

// The elements run wind, wood, rock, fire, water, ice, metal, and those in the hand are left out:
// with wood and fire held, five remain. Xenon is no element and shortens nothing, so {wild, metal,
// xenon} leaves six. Two wild cards are each gone through in full, which gives twelve entries.
TEST_F(Search, WildCardIsTriedAsEveryElementTheHandDoesNotHold)
{
    struct Case {
        std::initializer_list<ptyp> hand;
        std::vector<int> tried;  // elements, once per wild card, in order
    } cases[] = {
        {{wild, wood, fire}, {wind, rock, water, ice, metal}},
        {{wood, fire, wild}, {wind, rock, water, ice, metal}},
        {{wild, metal, xenon}, {wind, wood, rock, fire, water, ice}},
        {{wind, wood, rock, fire, water, wild}, {ice, metal}},
        {{wild, wild, ice}, {wind, wood, rock, fire, water, metal, wind, wood, rock, fire, water, metal}},
    };
    for (auto& c : cases) {
        Layout L(4, 2);
        script();
        hand(1, c.hand);
        harmless_hands(1);
        // One rock leaves 15 empty squares and keeps (0, 0) free, which the grouping below uses as
        // the start of a pass.
        L.set(rock, 0, 1, 1);
        L.done();
        calls.clear();
        fallback = -250;
        run(L.b);
        std::vector<int> tried;
        for (auto& call : calls) {
            // A call belongs to a wild card when its type is not in the hand. This works because a
            // wild card is not tried as an element the hand holds.
            bool wild_call = true;
            for (ptyp h : c.hand)
                if (h == call.t) wild_call = false;  // the hand's own card
            if (!wild_call) continue;
            EXPECT_EQ(call.m, 1);
            // Squares are visited from (0, 0), so a change of type or a return to that square
            // begins a new pass. The square test would separate two passes over the same element
            // that follow one another.
            if (tried.empty() || tried.back() != call.t || (call.x == 0 && call.y == 0))
                tried.push_back(call.t);
        }
        EXPECT_EQ(tried, c.tried) << "hand starting " << piecestr[*c.hand.begin()];
        // every element over all 15 empty squares
        size_t own = 0;
        // Calls for the hand's own cards are counted apart. The break keeps a call from counting
        // twice if the hand holds its type twice.
        for (auto& call : calls)
            for (ptyp h : c.hand)
                if (h == call.t) { own++; break; }
        // For {wild, wood, fire} this means 5 elements on 15 squares: 75 calls made for the wild
        // card.
        EXPECT_EQ(calls.size() - own, c.tried.size() * 15);
    }
}

TEST_F(Search, BestWildCandidateSetsTheElement)
{
    Layout L(4, 2);
    script();
    hand(1, {wood, wild, fire});
    harmless_hands(1);
    // The hand's wood reaches 200 on all squares first, so the wild card has to beat a real
    // candidate. Water and metal tie at 300; the order of these two rules has no influence, as
    // they name different types.
    rules = {{metal, 1, 2, 300}, {water, 1, 2, 300}, {wood, -1, 0, 200}};
    ai_move mv = run(L.b);
    EXPECT_EQ(mv.play_card, 1);
    EXPECT_EQ(mv.play_x, 1);
    EXPECT_EQ(mv.play_y, 2);
    EXPECT_EQ(mv.wild_choice, water);  // met first: elements in order
}

TEST_F(Search, SeasonChangeTakesTheBestSeasonOnTrialCopies)
{
    // Fall takes their two woods (-6 for them), spring grows my water into
    // wood (+2), winter freezes it (+1), summer finds no ice.
    Layout L(4, 2);
    script();
    L.set(wood, 2, 0, 0);
    L.set(wood, 2, 3, 0);
    L.set(water, 1, 2, 2);
    L.done();
    hand(1, {fire, schange, water});
    harmless_hands(1);
    fallback = -250;
    // ai_trials is a running count, so the difference is taken. Four trials means one for each
    // season.
    long before = ai_trials;
    ai_move mv = run(L.b);
    EXPECT_EQ(ai_trials - before, 4);
    EXPECT_EQ(mv.play_card, 1);
    EXPECT_EQ(mv.season_choice, 3);
    // The trials remove and change cards on copies, so the real squares must still hold what was
    // laid out.
    EXPECT_EQ(L.t(0, 0), wood);
    EXPECT_EQ(L.t(2, 2), water);

    // Spring's 20 beats a board card's 19, and loses to the fire's 21.
    L.set(wood, 1, 0, 0);
    // The two woods are now the mover's own, so fall would cost the mover instead of the opponent.
    L.set(wood, 1, 3, 0);
    L.done();
    // At 19 the fire leads until the season change brings 20, and the water's 19 cannot take it
    // back. At 21 the fire stays ahead of the 20.
    for (int v : {19, 21}) {
        fallback = v;
        mv = run(L.b);
        EXPECT_EQ(mv.play_card, v == 19 ? 1 : 0) << v;
        if (v == 19) {
            EXPECT_EQ(mv.season_choice, 1);
        }
    }
}

TEST_F(Search, AimsAtTheLeadingOpponent)
{
    // Totals: player 2 has 9, player 3 has 2, player 4 has 9. The random
    // opponent stays if it leads, else the lowest-numbered leader is taken.
    int seen_start[5] = {0};
    for (unsigned seed = 1; seed <= 40; seed++) {
        Layout L(4, 4);
        script();
        L.set(wood, 2, 0, 0);
        L.set(wood, 2, 1, 0);
        L.set(wood, 2, 2, 0);
        L.set(fire, 3, 0, 3);
        L.set(rock, 4, 3, 3);
        player[4].otr = 6;
        L.set(rock, 1, 3, 2);
        // Gives the mover the highest total of all, which must not matter: the leader is sought
        // among the opponents.
        player[1].otr = 40;
        L.done();
        hand(1, {wood, fire, water});
        for (int p = 2; p <= 4; p++) hand(p, {wood, wood, wood});

        ai_move ref;
        srand(seed);
        ai_depth = 1;
        ai_stoopid(ref, L.b, 1, 0);
        ai_depth = 0;
        srand(seed);
        ai_move mv = run(L.b);
        int start = ref.worst_enemy;
        seen_start[start]++;
        // A draw of 2 or 4 stays, as both lead with 9. A draw of 3 trails with 2 and is changed to
        // 2, the lower number of the tied pair.
        EXPECT_EQ(mv.worst_enemy, start == 4 ? 4 : 2) << "seed " << seed;
        EXPECT_EQ(mv.swap_with, start);  // the random opponent, as drawn
    }
    // Shows that the 40 seeds reached both interesting draws: the trailing opponent that gets
    // replaced and the higher-numbered leader that is kept.
    EXPECT_GT(seen_start[3], 0);
    EXPECT_GT(seen_start[4], 0);

    // With two players the target has to be the other one, whichever of them is moving.
    Layout L(4, 2);
    script();
    hand(1, {wood, fire, water});
    harmless_hands(1);
    EXPECT_EQ(run(L.b, 1).worst_enemy, 2);
    hand(2, {wood, fire, water});
    EXPECT_EQ(run(L.b, 2).worst_enemy, 1);
}

TEST_F(Search, TracePrintsAGridPerBoardCardAtTheTopLevelOnly)
{
    Layout L(4, 2);
    script();
    L.set(rock, 0, 1, 0);
    L.set(rock, 0, 3, 3);
    L.done();
    hand(1, {wood, skip, wild, schange});
    harmless_hands(1);
    piecesowned = 4;
    // These values cover the cell formats: zero padding, a sign, and numbers such as 1234 and -250
    // that are wider than three characters and must not be cut.
    rules = {{wood, 0, 0, 7}, {wood, 2, 0, -5}, {wood, 0, 1, 1234}, {wood, 1, 1, -250}};
    FILE* f = tmpfile();
    ASSERT_NE(f, nullptr);
    ai_trace = f;
    run(L.b);
    // Skip, wild and season change get their heading but no grid, although the wild card is valued
    // on squares as well.
    EXPECT_EQ(read_all(f),
              "\ncard #0:\n"
              "[007][...][-05][000]\n"
              "[1234][-250][000][000]\n"
              "[000][000][000][000]\n"
              "[000][000][000][...]\n"
              "\ncard #1:\n"
              "\ncard #2:\n"
              "\ncard #3:\n");

    // A search inside another computer player's call prints nothing.
    FILE* g = tmpfile();
    ai_trace = g;
    ai_depth = 1;
    run(L.b);
    ai_depth = 0;
    EXPECT_EQ(read_all(g), "");
    fclose(f);
    fclose(g);
}

TEST_F(Search, RealPlayersWriteTheirValuesIntoTheGrid)
{
    // Sparky values every xenon at 5.
    Layout L(4, 2);
    L.set(wood, 2, 2, 1);
    L.done();
    hand(1, {xenon, cross, bonus});
    harmless_hands(1);
    FILE* f = tmpfile();
    ai_trace = f;
    // script() is not called here, so entry 0 still has its own evaluator. The xenon's 5 gives way
    // to the cross, and the cross to the bonus.
    ai_move mv = run(L.b, 1, 0);
    EXPECT_EQ(read_all(f),
              "\ncard #0:\n"
              "[005][005][005][005]\n"
              "[005][005][...][005]\n"
              "[005][005][005][005]\n"
              "[005][005][005][005]\n"
              "\ncard #1:\n"
              "\ncard #2:\n");
    EXPECT_EQ(mv.play_card, 2);
    fclose(f);
}


// Compares two snapshots of the game. It uses checks that do not stop the test, so one run reports
// all parts that changed, and it goes through the full MAX_NUMSQ square array, including squares
// outside a smaller board.
static void expect_same(const GameState& a, const GameState& b, const char* what)
{
    for (int x = 0; x < MAX_NUMSQ; x++)
        for (int y = 0; y < MAX_NUMSQ; y++)
            EXPECT_TRUE(same_spot(a.sq[x][y], b.sq[x][y])) << what << " square " << x << "," << y;
    EXPECT_EQ(memcmp(a.p, b.p, sizeof a.p), 0) << what;
    EXPECT_EQ(memcmp(a.otr, b.otr, sizeof a.otr), 0) << what;
    EXPECT_EQ(memcmp(a.sk, b.sk, sizeof a.sk), 0) << what;
    EXPECT_EQ(memcmp(a.got, b.got, sizeof a.got), 0) << what;
    EXPECT_EQ(a.gamedone, b.gamedone) << what;
    EXPECT_EQ(a.cplayer, b.cplayer) << what;
    EXPECT_EQ(a.playdir, b.playdir) << what;
    EXPECT_EQ(a.choice, b.choice) << what;
}

TEST_F(Search, LeavesTheLiveGameUntouchedAndPicksALegalMove)
{
    // Random positions from many seeds, hands of every kind of card, some
    // players in debt; every player kind searches for every seat.
    static const ptyp specials[] = {wild, schange, ltning, anti, morph, xenon, metal, cross};
    for (unsigned seed = 1; seed <= 12; seed++) {
        srand(seed);
        reset_game(6, 3);
        piecesowned = 5;
        BOARD* b = new BOARD(1);
        for (int p = 1; p <= 3; p++)
            for (int c = 0; c < piecesowned; c++) drawcard((char)p, (char)c);
        // Some moves to give the squares owners.
        for (int i = 0; i < 10; i++) {
            // An occupied square is passed over without another try, so ten rounds may place fewer
            // than ten cards.
            int x = rand() % 6, y = rand() % 6;
            if (b->whatis(x, y) == none) b->put_spot(card((ptyp)(rand() % 7 + 1), rand() % 3 + 1, rand() % 3 + 1), x, y);
        }
        player[2].otr = -4;
        player[3].otr = 12;
        // Totals were changed by hand above, so scores are brought up to date before any search
        // reads them.
        b->rescore();
        for (int p = 1; p <= 3; p++) {
            // The slots seed % 5 and (seed + 2) % 5 differ for any seed, so the second special
            // does not overwrite the first. Seed 4 uses slots 4 and 1.
            player[p].got[seed % 5] = card(specials[(seed + p) % 8], p);
            player[p].got[(seed + 2) % 5] = card(specials[(seed + p + 3) % 8], p);
        }
        for (int var = 0; var < NUM_EXOSKELETONS; var++)
            for (int mover = 1; mover <= 3; mover++) {
                cplayer = mover;
                // Taken after cplayer is set, so the test's own change is not counted against the
                // search.
                GameState before(b);
                ai_move mv = run(b, mover, var);
                GameState after(b);
                char what[64];
                snprintf(what, sizeof what, "seed %u %s mover %i", seed, exoskeleton_list[var].name, mover);
                expect_same(before, after, what);
                // These two stop the test on failure, because play_card is used as an index into
                // the hand just below.
                ASSERT_GE(mv.play_card, 0) << what;
                ASSERT_LT(mv.play_card, piecesowned) << what;
                int t = player[mover].got[mv.play_card].t;
                // Only a board card needs a square. For an action card the coordinates may be -1.
                if (is_board_card(t)) {
                    EXPECT_TRUE(between(mv.play_x, 0, 5) && between(mv.play_y, 0, 5)) << what;
                    EXPECT_EQ(b->whatis(mv.play_x, mv.play_y), none) << what;
                }
                if (t == wild) {
                    EXPECT_TRUE(between(mv.wild_choice, wind, metal)) << what;
                }
                EXPECT_TRUE(between(mv.season_choice, 0, 4)) << what;
                EXPECT_NE(mv.worst_enemy, mover) << what;
                EXPECT_EQ(ai_depth, 0);
            }
        delete b;
    }
}

TEST_F(Search, JournalledTrialsChooseWhatAFreshCopyForEachTrialChose)
{
    // The search tries its candidates on one trial board and takes each back;
    // it must choose what trying each on a fresh copy chose, write the same
    // trace and leave the random stream where that left it. Positions from
    // seeded random play on every board size, with every player kind.
    static const ptyp specials[] = {wild, schange, ltning, anti, morph, xenon, metal, cross, skip};
    FILE* fa = tmpfile();
    FILE* fb = tmpfile();
    ASSERT_TRUE(fa && fb);
    int searches = 0;
    for (unsigned seed = 1; seed <= 36; seed++) {
        // Sides run from 4 to 12, players from 2 to 6 and hands from 3 to 7. The 36 seeds go
        // through the nine sides four times.
        int side = 4 + seed % 9, np = 2 + seed % 5;
        srand(seed);
        reset_game(side, np);
        piecesowned = 3 + seed % 5;
        BOARD* b = new BOARD(1);
        for (int p = 1; p <= np; p++)
            for (int c = 0; c < piecesowned; c++) drawcard((char)p, (char)c);
        // Fills up to 0, 1/5, 2/5 or 3/5 of the board. Seed 3 has side 7, so 3 * 49 / 5 gives 29
        // tries; those that hit an occupied square place nothing.
        int moves = (int)(seed % 4) * side * side / 5;
        for (int i = 0; i < moves; i++) {
            int x = rand() % side, y = rand() % side;
            if (b->whatis(x, y) == none)
                b->put_spot(card((ptyp)(rand() % 8 + 1), rand() % np + 1, rand() % 3 + 1), x, y);
        }
        player[1].otr = (int)seed % 7 - 3;
        b->rescore();
        for (int p = 1; p <= np; p++) player[p].got[seed % piecesowned] = card(specials[(seed + p) % 9], p);
        for (int var = 0; var < NUM_EXOSKELETONS; var++)
            for (int mover = 1; mover <= np; mover++) {
                cplayer = mover;
                ai_move mv[2];
                int next_draw[2];
                std::string trace[2];
                // Pass 0 tries candidates on fresh copies, pass 1 on the journalled board. All
                // else is set up alike, so a difference can come only from the way of trying.
                for (int journal = 0; journal < 2; journal++) {
                    FILE* f = journal ? fb : fa;
                    // Reopening empties the file, so the text read back belongs to this one
                    // search.
                    f = freopen(nullptr, "w+", f);
                    ASSERT_TRUE(f);
                    ai_trace = f;
                    ai_journal_trials = journal;
                    srand(seed * 100 + mover);
                    mv[journal] = run(b, mover, var);
                    // The next number drawn shows whether both passes used up the random stream
                    // equally, even when they chose the same move.
                    next_draw[journal] = rand();
                    trace[journal] = read_all(f);
                }
                ai_journal_trials = 1;
                ai_trace = nullptr;
                char what[80];
                snprintf(what, sizeof what, "seed %u side %i %s mover %i", seed, side,
                         exoskeleton_list[var].name, mover);
                EXPECT_EQ(memcmp(&mv[0], &mv[1], sizeof mv[0]), 0) << what;
                EXPECT_EQ(next_draw[0], next_draw[1]) << what;
                EXPECT_EQ(trace[0], trace[1]) << what;
                searches++;
            }
        delete b;
    }
    fclose(fa);
    fclose(fb);
    // The seeds give 143 seats in total, each searched once per player kind. Three kinds make 429,
    // so a loop that silently did nothing would be noticed here.
    EXPECT_GE(searches, 300);
}

// Mode 1 is far ahead, 2 far behind, 0 neither. With 10 empty squares a lead of 25 is still 0 and
// 26 is 1, so being ahead takes more than 2 * 10 + 5. Behind has no extra 5: 20 is still 0 and 21
// is 2.
TEST(Cutthroat, FarAheadOrFarBehindByTwoPointsPerEmptySquare)
{
    struct Case {
        int empties, mine, leader, mode;
    } cases[] = {
        {10, 25, 0, 0}, {10, 26, 0, 1}, {10, 39, 14, 0}, {10, 40, 14, 1},
        {10, 0, 20, 0}, {10, 0, 21, 2}, {10, 5, 26, 2},  {0, 6, 0, 1},
        {0, 0, 1, 2},   {0, 3, 3, 0},   {10, 10, 10, 0},
    };
    for (auto c : cases)
        EXPECT_EQ(cutthroat_mode(c.empties, c.mine, c.leader), c.mode)
            << c.empties << " empty, " << c.mine << " against " << c.leader;
}

// A placement leaves empties - 1 squares, and each open square beyond that costs 30 in mode 1 or
// brings 40 in mode 2. From 10 to 12 is three beyond 9: 50 - 90 = -40, or 50 + 120 = 170.
TEST(Cutthroat, SquaresLeftOpenCostWhenAheadAndPayWhenBehind)
{
    struct Case {
        int mode, v, empties, after, expect;
    } cases[] = {
        {1, 50, 10, 9, 50},    // a plain placement fills one square
        {1, 50, 10, 10, 20},   // antimatter alone: its square stays open
        {1, 50, 10, 12, -40},  // ... and it emptied two more
        {2, 50, 10, 9, 50},    {2, 50, 10, 10, 90}, {2, 50, 10, 12, 170},
        {0, 50, 10, 12, 50},   // neither far ahead nor far behind
        {2, 50, 10, -1, 50},   // no trial was made (a morph estimate)
        {1, 50, 10, 8, 50},    // fewer open squares than a placement: unchanged
    };
    for (auto c : cases)
        EXPECT_EQ(cutthroat_adjust(c.mode, c.v, c.empties, c.after), c.expect)
            << "mode " << c.mode << " " << c.empties << " -> " << c.after;
}

TEST_F(Search, HolesPlaysForTheResultWhenFarBehindOrFarAhead)
{
    // An antimatter beside their card clears two squares; a wood or rock in
    // a corner is worth 30 + 12.
    struct Case {
        const char* what;
        int my_otr, their_otr;
        ptyp theirs;
        int their_m, cutthroat;
        ptyp expect;
    } cases[] = {
        {"far behind: antimatter, to keep the game going", 0, 100, fire, 1, 1, anti},
        {"far behind, plain search: the corner", 0, 100, fire, 1, 0, rock},
        {"level: the corner", 0, 0, fire, 1, 1, rock},
        {"far ahead: the corner, to end the game", 100, 0, wood, 2, 1, rock},
        {"far ahead, plain search: antimatter", 100, 0, wood, 2, 0, anti},
        {"level: antimatter", 0, 0, wood, 2, 1, anti},
    };
    for (auto& c : cases) {
        Layout L(4, 2);
        // One card on a 4 by 4 board leaves 15 empty squares. Far behind then starts above 30
        // points and far ahead above 35, so the 100 in the cases passes both limits.
        L.set(c.theirs, 2, 1, 1, c.their_m);
        player[1].otr = c.my_otr;
        player[2].otr = c.their_otr;
        L.done();
        hand(1, {anti, rock, water});
        harmless_hands(1);
        // Switches the adjustment for this player kind. The same position with 1 and 0 shows that
        // the choice comes from it; TearDown puts the table back.
        exoskeleton_list[2].cutthroat = c.cutthroat;
        ai_move mv = run(L.b, 1, 2);
        // The type is compared, not the slot, since the table names the expected card.
        EXPECT_EQ(player[1].got[mv.play_card].t, c.expect) << c.what;
    }
}
