// The contract between the game and its front ends: every front end fills
// every member.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "front.h"
#include "screen_front.h"

namespace {

// game_front is nothing but function pointers, grouped: walked slot by
// slot, so a member added later is walked too.
typedef void (*any_fn)();
const size_t slots = sizeof(game_front) / sizeof(any_fn);
static_assert(sizeof(game_front) % sizeof(any_fn) == 0, "game_front holds function pointers only");

std::vector<size_t> unfilled(const game_front& f)
{
    std::vector<size_t> empty;
    for (size_t i = 0; i < slots; i++) {
        any_fn p;
        memcpy(&p, reinterpret_cast<const char*>(&f) + i * sizeof p, sizeof p);
        if (!p) empty.push_back(i);
    }
    return empty;
}

TEST(Front, EveryFrontEndFillsEveryMember)
{
    EXPECT_GE(slots, 20u);
    struct { const char* name; const game_front& f; } fronts[] = {
        {"screen", screen_front},
        {"headless", headless_front},
    };
    for (auto& c : fronts) EXPECT_EQ(unfilled(c.f), std::vector<size_t>{}) << c.name << ": members left null";
    // The walk sees a member left null.
    game_front f = headless_front;
    f.life.again = nullptr;
    EXPECT_EQ(unfilled(f).size(), 1u);
}

}  // namespace
