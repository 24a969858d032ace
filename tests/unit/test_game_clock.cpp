// The game's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game_clock.h"
#include "screen.h"

namespace {

// The clock is read off the system's: late ticks lose nothing, ticks that
// come together count once.
TEST(GameClock, TicksReadTheTimeGoneBy)
{
    ms_count = 5000;
    start_game_clock();
    std::this_thread::sleep_for(std::chrono::milliseconds(35));
    ten_ms_counter();
    int once = ms_count;
    EXPECT_GE(once, 5030) << "a tick 35 ms late counts the whole time";
    EXPECT_LE(once, 5100);
    EXPECT_EQ(once % 10, 0) << "in steps of 10";
    ten_ms_counter();
    ten_ms_counter();
    EXPECT_LE(ms_count - once, 10) << "ticks that come together count once";
    ms_count = 0;
}

}  // namespace
