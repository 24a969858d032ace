// The trial journal: a move tried on a trial board and taken back leaves the
// board exactly as it was, squares, account and totals, whatever the move did.
#include <vector>

#include "rules_fixture.h"

namespace {

std::vector<spot> squares(BOARD* b)
{
    std::vector<spot> v;
    for (int x = 0; x < MAX_NUMSQ; x++)
        for (int y = 0; y < MAX_NUMSQ; y++) {
            int saved = numsq, off;
            numsq = MAX_NUMSQ;
            v.push_back(b->get_spot(x, y, off));
            numsq = saved;
        }
    return v;
}

void expect_same_board(BOARD* a, BOARD* b, const char* what)
{
    std::vector<spot> sa = squares(a), sb = squares(b);
    for (size_t i = 0; i < sa.size(); i++)
        ASSERT_TRUE(same_spot(sa[i], sb[i])) << what << ": square " << i / MAX_NUMSQ << "," << i % MAX_NUMSQ;
    int ka[MAX_PLAYERS + 1] = {0}, kb[MAX_PLAYERS + 1] = {0};
    a->save_scores(ka);
    b->save_scores(kb);
    for (int c = 0; c <= numplayers; c++) EXPECT_EQ(ka[c], kb[c]) << what << ": total of " << c;
    EXPECT_EQ(a->empty_squares(), b->empty_squares()) << what;
}

// A 6 x 6 position where every kind of reaction has something to act on: a
// metal chain for lightning, fire next to wind, water next to rock, wood,
// ice and a multiplied card of each player.
struct Position : Layout {
    Position() : Layout(6, 3)
    {
        set(metal, 2, 1, 1);
        set(metal, 2, 2, 1);
        set(metal, 3, 3, 1);
        set(fire, 2, 2, 3);
        set(water, 3, 4, 3);
        set(wood, 2, 1, 3, 3);
        set(ice, 3, 0, 4);
        set(rock, 1, 5, 5, 2);
        set(xenon, 0, 5, 0);
        done();
    }
};

struct Move {
    const char* what;
    void (*apply)(BOARD* b);
};

const Move moves[] = {
    {"a plain placement", [](BOARD* b) { b->put_spot(card(wind, 1), 0, 0); }},
    {"a capture by fire", [](BOARD* b) { b->put_spot(card(fire, 1), 1, 2); }},
    {"wind pushing fire", [](BOARD* b) { b->put_spot(card(wind, 1), 2, 2); }},
    {"wind pushing fire against a card", [](BOARD* b) { b->put_spot(card(wind, 1), 3, 3); }},
    {"rock pushing water", [](BOARD* b) { b->put_spot(card(rock, 1), 5, 3); }},
    {"lightning through metal", [](BOARD* b) { b->put_spot(card(ltning, 1), 0, 1); }},
    {"antimatter", [](BOARD* b) { b->put_spot(card(anti, 1), 2, 4); }},
    {"morph, with its random draws", [](BOARD* b) { b->put_spot(card(morph, 1), 1, 4); }},
    {"clearing the board of metal", [](BOARD* b) { b->clear_of(metal); }},
    {"winter", [](BOARD* b) { b->season_change(4); b->rescore(); }},
    {"three moves in a row",
     [](BOARD* b) {
         b->put_spot(card(fire, 1), 1, 2);
         b->put_spot(card(water, 2), 0, 3);
         b->put_spot(card(ice, 3), 0, 2);
     }},
};

TEST(TrialJournal, UndoPutsBackEveryChangeOfEveryKindOfMove)
{
    for (const Move& mv : moves) {
        Position pos;
        BOARD* t = pos.b->copy();
        ASSERT_EQ(t->begin_trial(), 1);
        srand(5);
        mv.apply(t);
        t->undo_trial();
        expect_same_board(pos.b, t, mv.what);
        // The journal starts again after an undo: a second try of the same
        // move gives what the first gave, and is taken back as well.
        srand(5);
        BOARD* fresh = pos.b->copy();
        mv.apply(fresh);
        srand(5);
        mv.apply(t);
        expect_same_board(fresh, t, mv.what);
        t->undo_trial();
        expect_same_board(pos.b, t, mv.what);
        delete fresh;
        delete t;
    }
}

TEST(TrialJournal, OnlyTrialBoardsKeepAJournalAndCopiesStartWithout)
{
    Position pos;
    EXPECT_EQ(pos.b->begin_trial(), 0) << "the game board keeps no journal";
    EXPECT_EQ(pos.b->in_trial(), 0);

    BOARD* t = pos.b->copy();
    t->begin_trial();
    t->put_spot(card(fire, 1), 1, 2);
    BOARD* c = t->copy();
    EXPECT_EQ(c->in_trial(), 0) << "a copy of a journalled board";
    c->undo_trial();  // nothing to take back: the copy stays as it is
    expect_same_board(t, c, "undo without a journal");
    *c = *pos.b;
    EXPECT_EQ(c->in_trial(), 0);
    t->end_trial();
    EXPECT_EQ(t->in_trial(), 0);
    delete c;
    delete t;
}

TEST(TrialJournal, ManyTrialsInARowOnEveryBoardSize)
{
    // Random placements on boards of every size, each taken back before the
    // next, compared with the board as it stood.
    for (int side = 4; side <= MAX_NUMSQ; side++) {
        reset_game(side, 4);
        srand(300 + side);
        BOARD* live = new BOARD(1);
        BOARD* t = live->copy();
        t->begin_trial();
        for (int k = 0; k < 400; k++) {
            t->put_spot(card((ptyp)(rand() % xenon + 1), rand() % 4 + 1, rand() % 3 + 1), rand() % side,
                        rand() % side);
            if (k % 7 == 0) t->put_spot(card(wind, 2), rand() % side, rand() % side);
            t->undo_trial();
            if (HasFatalFailure()) break;
            if (k % 50 == 0) expect_same_board(live, t, "random trial");
        }
        expect_same_board(live, t, "after 400 trials");
        delete t;
        delete live;
    }
}

}  // namespace
