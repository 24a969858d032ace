// The game record in play: recorded games replay to the same game, bad
// records are refused with a reason, and taking moves back restores the game
// exactly, the random stream included.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "fresh_game.h"
#include "replay_fixture.h"

std::function<int(int& x, int& y)> human_plays;

namespace {

class Replay : public FreshGame {
protected:
    void SetUp() override
    {
        human_plays = [](int& x, int& y) { return plain_move(none, x, y); };
    }
};

struct Table {
    std::vector<int> kinds;  // 0: the scripted human
    int side, hand;
    unsigned seed;
};

TEST_F(Replay, RecordedGamesOfEveryKindReplayToTheSameGame)
{
    const Table tables[] = {
        {{1, 2, 3}, 5, 3, 11},     {{4, 5}, 6, 4, 12},  {{6, 1, 5, 2}, 7, 3, 13},
        {{0, 2}, 6, 3, 14},        {{0, 5, 6}, 6, 5, 15}, {{3, 4, 0, 1, 2, 6}, 8, 7, 16},
        {{7, 0, 5}, 5, 4, 17},
    };
    // Grandmaster plays with a small budget here, to keep the test quick.
    gm_budget = 20000;
    for (const Table& t : tables) {
        SCOPED_TRACE(t.seed);
        console_text().clear();
        play_seeded(t.kinds, t.side, t.hand, t.seed);
        std::string out = console_text();
        ASSERT_EQ(gamedone, 1);
        Position played = Position::now();
        game_record rec = game_rec;
        EXPECT_EQ((int)rec.turns.size(), game_rec_done);
        EXPECT_EQ(rec.seed, t.seed);
        EXPECT_GT(rec.turns.size(), (size_t)(t.side * t.side / 2));

        // Through the file's text and back, then played again.
        std::string text;
        ASSERT_TRUE(record_format(rec, text));
        game_record back;
        char why[200] = "";
        ASSERT_TRUE(record_parse(text.data(), text.size(), back, why, sizeof why)) << why;
        console_text().clear();
        ASSERT_TRUE(replay_game(back, -1, why, sizeof why)) << why;
        std::string quiet = console_text();
        Position replayed = Position::now();
        EXPECT_TRUE(*replayed.state == *played.state);
        EXPECT_EQ(replayed.log, played.log);
        EXPECT_EQ(gamedone, 1);
        EXPECT_TRUE(record_same(game_rec, rec));
        EXPECT_EQ(quiet, "") << "a replay echoes nothing";
        EXPECT_NE(out.find("> "), std::string::npos);
    }
}

// A played game's record, changed by `spoil`, is refused with a reason and
// leaves no game set up.
TEST_F(Replay, RecordsThatDoNotFitTheGameAreRefused)
{
    play_seeded({0, 1}, 5, 3, 21);
    ASSERT_EQ(gamedone, 1);
    const game_record good = game_rec;
    auto first_human_board_turn = [&]() {
        for (size_t i = 0; i < good.turns.size(); i++)
            if (good.turns[i].seat == 1 && good.turns[i].x >= 0) return (int)i;
        return -1;
    };
    int hb = first_human_board_turn();
    ASSERT_GT(hb, 0);
    int ai = 0;
    while (good.turns[ai].seat != 2) ai++;
    ASSERT_GT(good.turns[ai].x, -1) << "pick a seed where the computer player's first card goes on the board";

    struct Case {
        const char* name;
        std::function<void(game_record&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"a human card on a taken square",
         [&](game_record& r) {
             // The square of the very first placement, taken by then.
             int i = 0;
             while (r.turns[i].x < 0) i++;
             r.turns[hb].x = r.turns[i].x;
             r.turns[hb].y = r.turns[i].y;
             if (hb == i) r.turns[hb].x = -1;
         },
         "cannot go on square"},
        {"a computer player's move changed",
         [&](game_record& r) { r.turns[ai].x = (r.turns[ai].x + 1) % r.board; },
         "plays otherwise"},
        {"a seat out of turn", [&](game_record& r) { r.turns[0].seat = 3 - r.turns[0].seat; }, "moves, not seat"},
        {"a turn after the end",
         [&](game_record& r) { r.turns.push_back(r.turns.back()); },
         "over before it"},
        {"an answer too many",
         [&](game_record& r) { r.turns[hb].a[r.turns[hb].nanswers++] = {ra_season, 1}; },
         "answers recorded"},
        {"a human card from a slot beyond the hand",
         [&](game_record& r) {
             r.turns[hb].slot = 5;
         },
         "slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_record r = good;
        c.spoil(r);
        char why[200] = "";
        EXPECT_FALSE(replay_game(r, -1, why, sizeof why));
        EXPECT_NE(strstr(why, c.reason), nullptr) << why;
        EXPECT_EQ(strncmp(why, "turn ", 5), 0) << why;
        EXPECT_EQ(gameboard, nullptr);
        EXPECT_EQ(gamelog, nullptr);
    }
    // The good record still replays after all that.
    char why[200] = "";
    EXPECT_TRUE(replay_game(good, -1, why, sizeof why)) << why;
}

// What a human's turn played, for picking the turn an undo case needs.
enum Played { placement, move_again, cross_out, season };

int played_kind(int t)
{
    if (t == cross) return cross_out;
    if (t == schange) return season;
    if (is_action_card(t)) return move_again;
    return placement;
}

int wanted_card(Played p)
{
    switch (p) {
    case move_again: return bonus;
    case cross_out: return cross;
    case season: return schange;
    default: return none;
    }
}

// The human's turns in a record: their indexes.
std::vector<int> human_turns(const game_record& r)
{
    std::vector<int> v;
    for (size_t i = 0; i < r.turns.size(); i++)
        if (r.turns[i].seat == 1) v.push_back((int)i);
    return v;
}

TEST_F(Replay, TakingMovesBackRestoresTheGameAndItsRandomStream)
{
    struct Case {
        const char* name;
        Played kind;  // what the human's turn that is taken back played
        int undos;    // Ctrl+Z presses in a row
    };
    const Case cases[] = {
        {"after a placement", placement, 1},
        {"after an action card that moves again", move_again, 1},
        {"after a cross outcome", cross_out, 1},
        {"after a season change", season, 1},
        {"twice in a row", placement, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A seed where the human gets to play such a card after his first
        // turn, and has turns left after it.
        int prefer = wanted_card(c.kind);
        human_plays = [&](int& x, int& y) { return plain_move(prefer, x, y); };
        unsigned seed = 0;
        int target = -1;  // index of the turn to come back to
        int undo_at = -1; // game_rec_done when Ctrl+Z is pressed
        for (unsigned s = 100; s < 400 && target < 0; s++) {
            std::vector<int> card_at(200, none);  // the card the human played, by turn
            human_plays = [&](int& x, int& y) {
                int r = plain_move(prefer, x, y);
                if (game_rec_done < (int)card_at.size()) card_at[game_rec_done] = player[cplayer].got[choice].t;
                return r;
            };
            play_seeded({0, 1, 3}, 6, 4, s);
            std::vector<int> h = human_turns(game_rec);
            for (size_t k = 1; k + c.undos < h.size(); k++) {
                if (played_kind(card_at[h[k]]) != c.kind) continue;
                seed = s;
                // Two undos in a row start from the human's turn after next.
                target = h[k];
                undo_at = h[k + c.undos];
                break;
            }
        }
        ASSERT_GE(target, 0) << "no seed gives such a turn";

        // The game as it stood when the human was about to play `target`.
        Position before;
        std::vector<int> draws_before;
        human_plays = [&](int& x, int& y) {
            if (game_rec_done == target) {
                before = Position::now();
                draws_before = next_draws();
                return 0;
            }
            return plain_move(prefer, x, y);
        };
        play_seeded({0, 1, 3}, 6, 4, seed);
        ASSERT_FALSE(draws_before.empty());

        // The same game played on, then taken back.
        Position after;
        std::vector<int> draws_after;
        int presses = c.undos;
        console_text().clear();
        human_plays = [&](int& x, int& y) {
            if (game_rec_done == undo_at && presses == c.undos) {
                presses--;
                return 2;
            }
            if (presses < c.undos && presses > 0) {
                presses--;
                return 2;
            }
            if (presses == 0 && game_rec_done == target) {
                after = Position::now();
                draws_after = next_draws();
                return 0;
            }
            return plain_move(prefer, x, y);
        };
        play_seeded({0, 1, 3}, 6, 4, seed);
        std::string out = console_text();
        ASSERT_FALSE(draws_after.empty()) << "the undo did not come back to the turn";
        EXPECT_TRUE(after == before);
        EXPECT_EQ(draws_after, draws_before) << "the random stream was not restored";
        EXPECT_NE(out.find("> undo: Human1 takes back"), std::string::npos) << out;
    }
}

TEST_F(Replay, AtTheStartThereIsNothingToTakeBack)
{
    Position start;
    std::vector<int> draws_start, draws_after;
    Position after;
    int asked = 0;
    human_plays = [&](int&, int&) {
        asked++;
        if (asked == 1) {
            start = Position::now();
            return 2;
        }
        after = Position::now();
        draws_after = next_draws();
        return 0;
    };
    play_seeded({0, 1}, 5, 3, 31);
    ASSERT_EQ(asked, 2);
    human_plays = [&](int&, int&) {
        draws_start = next_draws();
        return 0;
    };
    play_seeded({0, 1}, 5, 3, 31);
    EXPECT_TRUE(after == start);
    EXPECT_EQ(draws_after, draws_start);
    EXPECT_EQ(undo_point(1), -1);
}

int agree_asked;
int agree_answer;
int agree(const char*)
{
    agree_asked++;
    return agree_answer;
}

TEST_F(Replay, AmongHumansOnlyEveryoneMustAgree)
{
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        agree_asked = 0;
        agree_answer = answer;
        int pressed = 0;
        int done_after = -1;
        human_plays = [&](int& x, int& y) {
            if (pressed) {
                done_after = game_rec_done;
                return 0;
            }
            if (game_rec_done == 4) {
                pressed = 1;
                game_ui.ask.yes_no = agree;
                return 2;
            }
            return plain_move(none, x, y);
        };
        play_seeded({0, 0}, 5, 3, 41);
        EXPECT_EQ(agree_asked, 1);
        if (answer)
            EXPECT_LT(done_after, 4) << "everyone agreed, yet nothing was taken back";
        else
            EXPECT_EQ(done_after, 4) << "the move was taken back without everyone's yes";
    }
    // With a computer player, one human alone decides.
    human_plays = [&](int& x, int& y) { return plain_move(none, x, y); };
    play_seeded({0, 1}, 5, 3, 41);
    EXPECT_FALSE(undo_needs_agreement(undo_point(1)));
}

}  // namespace
