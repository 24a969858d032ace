// The status line at a human's turn: the prompt, and what gives way to it
// when.
#include <gtest/gtest.h>
#include <string.h>

#include "draw_fixture.h"
#include "screen.h"
#include "turn_prompt.h"
#include "vorna.h"

namespace {

void computer_move(ai_move&, BOARD*, int, int) {}

TEST(TurnPrompt, SaysWhoseTurnAndWhatToDo)
{
    snprintf(player[1].name, sizeof player[1].name, "Alf");
    char text[SAY_SIZE];
    turn_prompt_text(1, text, sizeof text);
    EXPECT_STREQ(text, "Alf's turn: pick a card in your row, then an empty square");
}

// Alf (seat 1) is human, Robo (seat 2) a computer, Bea (seat 3) human.
TEST(TurnPrompt, WhatWasSaidBeforeTheTurnGivesWayToThePrompt)
{
    numplayers = 3;
    player[1].ai_func = nullptr;
    player[2].ai_func = computer_move;
    player[3].ai_func = nullptr;
    struct {
        const char* said;
        int by;       // whose turn it was when it was said
        int during;   // said during Alf's turn
        int age;      // ms ago
        int due;      // the prompt replaces it
    } cases[] = {
        {"Master Move 0 (of 3) to 3,4", 2, 0, 10, 1},     // a computer's line
        {"nothing to take back.", 1, 0, 100, 0},         // Alf's own request: a moment
        {"nothing to take back.", 1, 0, STATUS_REPLY_MS, 1},  // and no longer
        {"your move was taken back.", 3, 0, 100, 1},     // Bea's, not Alf's
        {"hint: wood on [2,3]", 1, 1, 60000, 0},         // asked for in this turn
        {"Vorna", 1, 0, 10, 1},                          // the title answers nothing
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.said);
        int begin = status_count();
        cplayer = c.by;
        ms_count = 100000;
        if (c.during) begin = status_count();
        status_noted(c.said);
        if (!c.during) begin = status_count();
        cplayer = 1;
        EXPECT_EQ(prompt_due(1, begin, 100000 + c.age), c.due);
    }
    player[2].ai_func = nullptr;
    ms_count = 0;
}

TEST(TurnPrompt, ThePromptShowsInTheStatusLineAndStays)
{
    FakeScreen fs;
    numplayers = 2;
    player[1].ai_func = nullptr;
    player[2].ai_func = computer_move;
    snprintf(player[1].name, sizeof player[1].name, "Alf");
    cplayer = 2;
    outstr("Master Move 0 (of 3) to 3,4");
    cplayer = 1;
    turn_prompt_begin();
    int written = status_count();
    EXPECT_GT(fs.count(White, 0, 0, 640, 20), 150) << "a long line of text";
    ms_count += 60000;
    turn_prompt_poll();
    EXPECT_EQ(status_count(), written) << "written once, not every frame";
    player[2].ai_func = nullptr;
    ms_count = 0;
}

}  // namespace
