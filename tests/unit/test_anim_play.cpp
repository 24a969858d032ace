// Playing a square: its animation path steps and its sound cue fires as it
// is drawn, against the millisecond clock.
#include <gtest/gtest.h>

#include <vector>

#include "anim.h"
#include "square_looks.h"
#include "vorna.h"

namespace {

// A look that starts path p at time now, with no sound pending.
spot_look square_with(const aspath* p, int now)
{
    spot_look s = {};
    apply_look(s, look_cue{lp_square, 0, 0, p, 1, -1, 0, 0}, now);
    return s;
}

// Cues sample idx on s, due delay ms after now, at volume vol.
void cue_sound(spot_look* s, int idx, int delay, int vol, int now)
{
    apply_look(*s, look_cue{lp_square, 0, 0, nullptr, 1, idx, delay, vol}, now);
}

// Draws s every `every` ms from `from` to `to` (inclusive) and returns the
// picture shown after each change, starting with the first one drawn.
std::vector<int> pictures_seen(spot_look& s, int from, int to, int every = 10)
{
    std::vector<int> seen;
    for (int now = from; now <= to; now += every) {
        play_spot(&s, now);
        int idx = s.frame ? s.frame->idx : -1;
        if (seen.empty() || seen.back() != idx) seen.push_back(idx);
    }
    return seen;
}

const int T = 5000;

TEST(AnimPlay, FirePlacedShowsStartThenLoopsForEver)
{
    spot_look s = square_with(start_path_of(fire), T);
    // Held while now - start <= 250; the first drawing after T + 250 moves on.
    for (int now = T; now <= T + 250; now += 10) {
        play_spot(&s, now);
        ASSERT_EQ(s.frame->idx, 19) << "at T+" << now - T;
    }
    play_spot(&s, T + 260);
    EXPECT_EQ(s.frame->idx, 20);
    EXPECT_EQ(s.time_chk, T + 260) << "the next step is timed from the advance";

    std::vector<int> seen = pictures_seen(s, T + 270, T + 4000);
    std::vector<int> want = {20, 21, 13, 14, 15, 13, 14, 15, 13, 14, 15};
    ASSERT_GE(seen.size(), want.size());
    seen.resize(want.size());
    EXPECT_EQ(seen, want);
}

TEST(AnimPlay, AtMostOneStepPerDrawingAndSlowFramesStretch)
{
    spot_look s = square_with(start_path_of(fire), T);
    // One drawing long after the start moves one step only.
    spot_play r = play_spot(&s, T + 5000);
    EXPECT_EQ(r.moved, 1);
    EXPECT_EQ(s.frame->idx, 20);
    r = play_spot(&s, T + 5000);
    EXPECT_EQ(r.moved, 0);
    EXPECT_EQ(s.frame->idx, 20);
}

TEST(AnimPlay, HeldStepsNeverChange)
{
    const aspath* held[] = {ani_none_loop, ani_rock_loop, ani_ice_loop,
                            ani_metal_loop, ani_xenon_loop, ani_bonus_loop};
    for (const aspath* p : held) {
        spot_look s = square_with(p, T);
        for (int now = T; now < T + 200000; now += 997) {
            spot_play r = play_spot(&s, now);
            ASSERT_EQ(r.moved, 0);
            ASSERT_EQ(s.frame, p) << "picture " << p->idx;
        }
    }
}

TEST(AnimPlay, TransformationsLeadIntoTheirRestingPaths)
{
    struct Case {
        const char* what;
        const aspath* path;
        std::vector<int> want;
    } cases[] = {
        // A water turned into wood by spring grows out, then the wood appears
        // and rests.
        {"water to wood", ani_matrix[wood][water], {98, 99, 100, 93, 94, 95, 82, 83, 82, 83}},
        // A wind emptied by wood dies, then the square shows empty for good.
        {"wind killed", ani_matrix[wood][wind], {107, 109, 107, 109, 108, 5}},
        {"lightning", start_path_of(ltning), {31, 32, 33, 34, 35, 36, 37, 5}},
        {"rock cracked", ani_matrix[metal][rock], {57, 58, 59, 60, 5}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.path, nullptr) << c.what;
        spot_look s = square_with(c.path, T);
        std::vector<int> seen = pictures_seen(s, T, T + 8000);
        if (seen.size() > c.want.size()) seen.resize(c.want.size());
        EXPECT_EQ(seen, c.want) << c.what;
    }
}

TEST(AnimPlay, NoPathInTheTablesEverEndsWithoutAPicture)
{
    std::vector<const aspath*> starts;
    for (int t = 0; t < NUM_PTYP; t++) starts.push_back(ani_loop_list[t]);
    for (int t = 0; t <= xenon; t++) starts.push_back(ani_start_list[t]);
    for (int a = 0; a < ANI_ACT_ROWS; a++)
        for (int b = 0; b < ANI_ON_COLS; b++)
            if (ani_matrix[a][b]) starts.push_back(ani_matrix[a][b]);
    for (const aspath* p : starts) {
        ASSERT_NE(p, nullptr);
        spot_look s = square_with(p, 0);
        int now = 0;
        for (int k = 0; k < 60; k++) {
            now += 2000;
            play_spot(&s, now);
            ASSERT_NE(s.frame, nullptr) << "path starting with picture " << p->idx;
            ASSERT_GE(s.frame->idx, 0);
            ASSERT_LT(s.frame->idx, 113);
        }
    }
}

TEST(AnimPlay, DelayedCueFiresOnceAtTheFirstDrawingWhenDue)
{
    // Drawn every 10 ms: fires at exactly T + 300.
    spot_look s = square_with(ani_none_loop, T);
    cue_sound(&s, 5, 300, 32, T);
    int fired_at = -1, times = 0;
    for (int now = T; now <= T + 2000; now += 10) {
        spot_play r = play_spot(&s, now);
        if (r.fired) {
            times++;
            fired_at = now;
            EXPECT_EQ(r.sample, 5);
            EXPECT_EQ(r.vol, 32);
        }
    }
    EXPECT_EQ(times, 1);
    EXPECT_EQ(fired_at, T + 300);

    // Drawn rarely: fires at the first drawing at or after the due time.
    s = square_with(ani_none_loop, T);
    cue_sound(&s, 18, 300, 84, T);
    EXPECT_EQ(play_spot(&s, T + 299).fired, 0);
    spot_play r = play_spot(&s, T + 450);
    EXPECT_EQ(r.fired, 1);
    EXPECT_EQ(r.sample, 18);
    EXPECT_EQ(r.vol, 84);
    EXPECT_EQ(s.sound_time_chk, 0);
    EXPECT_EQ(play_spot(&s, T + 9000).fired, 0);
}

TEST(AnimPlay, CueDueAtOnceFiresAtTheNextDrawingAndNoCueNeverFires)
{
    spot_look s = square_with(start_path_of(wood), T);
    cue_sound(&s, 16, 0, 255, T);
    spot_play r = play_spot(&s, T);
    EXPECT_EQ(r.fired, 1);
    EXPECT_EQ(r.sample, 16);
    EXPECT_EQ(r.vol, 255);

    spot_look quiet = square_with(start_path_of(wood), T);
    cue_sound(&quiet, -1, 300, 32, T);  // a pair with no sound
    for (int now = T; now < T + 2000; now += 10) ASSERT_EQ(play_spot(&quiet, now).fired, 0);
}

TEST(AnimPlay, CueIsTakenBeforeThePathMovesAndASquareWithoutPathOnlyCues)
{
    spot_look s = {};
    cue_sound(&s, 7, 0, 255, T);
    spot_play r = play_spot(&s, T + 100);
    EXPECT_EQ(r.fired, 1);
    EXPECT_EQ(r.moved, 0);
    EXPECT_EQ(s.frame, nullptr);
}

TEST(AnimPlay, ACueLeavesWhatItDoesNotName)
{
    // A path without a sound keeps the sound waiting, and a sound without
    // a path keeps the animation going.
    spot_look s = square_with(start_path_of(fire), T);
    cue_sound(&s, 5, 300, 32, T);
    apply_look(s, look_cue{lp_square, 0, 0, ani_burn_tree, 0, -1, 0, 0}, T + 100);
    EXPECT_EQ(s.frame, ani_burn_tree);
    EXPECT_EQ(s.time_chk, T + 100);
    EXPECT_EQ(s.sound_time_chk, T + 300);
    cue_sound(&s, 0, 300, 84, T + 200);
    EXPECT_EQ(s.frame, ani_burn_tree);
    EXPECT_EQ(s.time_chk, T + 100);
    EXPECT_EQ(s.do_sound, 0);
    EXPECT_EQ(s.sound_time_chk, T + 500);
    EXPECT_EQ(s.sound_vol, 84);
}

TEST(AnimPlay, CuesFindTheirSquareOrCardAndTradedHandsKeepTheirLooks)
{
    take_look(look_cue{lp_square, 3, 1, ani_fire_start, 1, 5, 0, 255});
    take_look(look_cue{lp_card, 2, 4, ani_wind_loop, 0, -1, 0, 0});  // slot 2 of player 4
    take_look(look_cue{lp_card, 2, 1, ani_rock_loop, 0, -1, 0, 0});
    EXPECT_EQ(square_look(3, 1)->frame, ani_fire_start);
    EXPECT_EQ(square_look(3, 1)->do_sound, 5);
    EXPECT_EQ(card_look(4, 2)->frame, ani_wind_loop);
    take_look(look_cue{lp_hands_traded, 1, 4, nullptr, 0, -1, 0, 0});
    EXPECT_EQ(card_look(1, 2)->frame, ani_wind_loop);
    EXPECT_EQ(card_look(4, 2)->frame, ani_rock_loop);
    // Places off the grid are no places.
    EXPECT_EQ(square_look(MAX_NUMSQ, 0), nullptr);
    EXPECT_EQ(card_look(MAX_PLAYERS + 1, 0), nullptr);
    EXPECT_EQ(card_look(1, MAX_HAND), nullptr);
    take_look(look_cue{lp_square, -1, 99, ani_fire_start, 1, 5, 0, 255});
    take_look(look_cue{lp_hands_traded, 0, 9, nullptr, 0, -1, 0, 0});
}

}  // namespace
