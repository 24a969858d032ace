// Tests that play start from a fresh game: the game value a program starts
// with (no board, no log, an empty record, nobody's points, hands or names),
// the headless front end, no trace of the players' thinking and the
// unattended mode off. A fresh_game_scope sets these up for as long as it
// lives and then drops the game the test left and puts the front end, the
// trace, the kinds of computer player and their parameters back; the
// FreshGame fixture holds one for each test.
#ifndef FRESH_GAME_H
#define FRESH_GAME_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <string.h>

#include "ai_params.h"
#include "front.h"
#include "settings.h"
#include "vorna.h"
#include "vorna_ai.h"

class fresh_game_scope {
public:
    fresh_game_scope() : front_before(game_ui), trace_before(ai_trace)
    {
        memcpy(kinds_before, ai_list, sizeof kinds_before);
        for (int i = 0; i < num_ai_params && i < MAX_PARAMS; i++) params_before[i] = *ai_params[i].value;
        game_restore(game_state());
        game_ui = headless_front;
        ai_trace = nullptr;
        ai_test = 0;
    }
    ~fresh_game_scope()
    {
        game_restore(game_state());
        game_ui = front_before;
        ai_trace = trace_before;
        ai_test = 0;
        memcpy(ai_list, kinds_before, sizeof kinds_before);
        for (int i = 0; i < num_ai_params && i < MAX_PARAMS; i++) *ai_params[i].value = params_before[i];
    }
    fresh_game_scope(const fresh_game_scope&) = delete;
    fresh_game_scope& operator=(const fresh_game_scope&) = delete;

private:
    enum { MAX_PARAMS = 64 };
    game_front front_before;
    FILE* trace_before;
    ai_container kinds_before[NUM_AI_KINDS];  // a test may put its own player in
    long params_before[MAX_PARAMS];           // and tune the computer players
};

class FreshGame : public ::testing::Test {
protected:
    fresh_game_scope fresh_game;
};

#endif
