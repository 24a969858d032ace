// "Rookie": a computer player for beginners. It plays sensible moves, but it
// only looks at a few squares, drawn at random each turn, and so misses many
// of the good ones. Its draws come from the game's random stream, so a game
// seeded the same is played the same.
#include <stdio.h>
#include <stdlib.h>

#include "vorna_ai.h"

// Squares looked at in a turn.
#define ROOKIE_SQUARES 8

void ai_rookie(ai_move& move, BOARD* brd, int mover, int /*ai_var*/)
{
    ai_depth++;
    // A legal random move with every answer filled in.
    ai_stoopid(move, brd, mover, 0);

    const spot* hand = player[mover].got;
    int sk[MAX_PLAYERS + 1];
    brd->save_scores(sk);
    // The one who leads is the one to hit.
    for (int p = 1; p <= numplayers; p++)
        if (p != mover && sk[p] > sk[move.worst_enemy]) move.worst_enemy = p;

    // A bonus is never missed: it is plain to see.
    for (int c = 0; c < piecesowned; c++)
        if (hand[c].t == bonus) {
            move.play_card = c;
            move.play_x = move.play_y = -1;
            ai_depth--;
            return;
        }

    int drawn = move.play_card;
    if (is_action_card(hand[drawn].t)) {
        ai_depth--;
        return;
    }

    // A few empty squares, drawn at random, and every card of the hand tried
    // on each with Sparky's judgement.
    BOARD* work = brd->copy();
    work->begin_trial();
    int best = -1000000;
    for (int k = 0; k < ROOKIE_SQUARES; k++) {
        int x = rand() % numsq, y = rand() % numsq;
        if (brd->whatis(x, y) != none) continue;
        for (int c = 0; c < piecesowned; c++) {
            int t = hand[c].t;
            if (is_action_card(t)) continue;
            if (t == wild) t = move.wild_choice;
            int v = sparky_eval(work, mover, sk, t, hand[c].m, x, y);
            if (v > best) {
                best = v;
                move.play_card = c;
                move.play_x = x;
                move.play_y = y;
            }
        }
    }
    delete work;
    ai_depth--;
}
