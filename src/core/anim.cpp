// Animation paths and reaction sounds. Steps are {picture, ms, ends-as, next}.
#include "anim.h"

#include "front.h"

// Holds the animation paths as constant step tables and hands them to the display. A path is an
// array without a stored length: STEP entries carry a null next, and the closing LAST entry names
// the type it ends as and the path that follows. The lookup functions turn a card type, or a pair
// of types, into a path or a sound and check the range first. The cue functions wrap a path in a
// look_cue and pass it to game_ui.show.look, reading the board and the hands but changing neither.
#define STEP(i, ms) {i, ms, -1, nullptr}
#define LAST(i, ms, as, nxt) {i, ms, as, nxt}

// Resting paths.
const aspath ani_none_loop[] = {LAST(5, 0, none, ani_none_loop)};
// A resting path names itself as next and so repeats. The pictures run 105, 106, 107, 106 and back
// to 105, 600 ms a round, with neither end shown twice in a row.
const aspath ani_wind_loop[] = {STEP(105, 150), STEP(106, 150), STEP(107, 150),
                                LAST(106, 150, wind, ani_wind_loop)};
const aspath ani_wood_loop[] = {STEP(82, 1200), LAST(83, 320, wood, ani_wood_loop)};
const aspath ani_rock_loop[] = {LAST(57, 0, rock, ani_rock_loop)};
const aspath ani_fire_loop[] = {STEP(13, 250), STEP(14, 250), LAST(15, 250, fire, ani_fire_loop)};
const aspath ani_water_loop[] = {STEP(96, 800), LAST(97, 800, water, ani_water_loop)};
const aspath ani_ice_loop[] = {LAST(22, 0, ice, ani_ice_loop)};
const aspath ani_metal_loop[] = {LAST(38, 0, metal, ani_metal_loop)};
// Up from 32 to 36 and back down to 33; 32 is left to the next round, which makes eight steps of
// 120 ms, 960 ms in all.
const aspath ani_ltning_loop[] = {STEP(32, 120), STEP(33, 120), STEP(34, 120), STEP(35, 120),
                                  STEP(36, 120), STEP(35, 120), STEP(34, 120),
                                  LAST(33, 120, ltning, ani_ltning_loop)};
const aspath ani_anti_loop[] = {STEP(0, 250), STEP(1, 250), STEP(2, 250),
                                LAST(3, 250, anti, ani_anti_loop)};
const aspath ani_morph_loop[] = {STEP(46, 160), STEP(47, 160), STEP(48, 160), STEP(49, 160),
                                 STEP(50, 160), STEP(49, 160), STEP(48, 160),
                                 LAST(47, 160, morph, ani_morph_loop)};
const aspath ani_xenon_loop[] = {LAST(110, 0, xenon, ani_xenon_loop)};
const aspath ani_wild_loop[] = {STEP(101, 250), STEP(102, 250), STEP(103, 250), STEP(104, 250),
                                STEP(103, 250), LAST(102, 250, wild, ani_wild_loop)};
// The last picture is held for 800 ms, so a round takes 5 x 250 + 800 = 2050 ms.
const aspath ani_cross_loop[] = {STEP(7, 250), STEP(8, 250), STEP(9, 250), STEP(10, 250),
                                 STEP(11, 250), LAST(12, 800, cross, ani_cross_loop)};
const aspath ani_skip_loop[] = {STEP(78, 250), STEP(79, 250), STEP(80, 250),
                                LAST(79, 250, skip, ani_skip_loop)};
const aspath ani_reverse_loop[] = {STEP(51, 250), STEP(52, 250), STEP(53, 250), STEP(54, 250),
                                   STEP(55, 250), LAST(56, 250, reverse, ani_reverse_loop)};
const aspath ani_schange_loop[] = {STEP(70, 310), STEP(71, 150), STEP(72, 310), STEP(73, 150),
                                   STEP(74, 310), STEP(75, 150), STEP(76, 310),
                                   LAST(77, 150, schange, ani_schange_loop)};
const aspath ani_bonus_loop[] = {LAST(6, 0, bonus, ani_bonus_loop)};

// Start paths: a card appearing on a square.
const aspath ani_wind_start[] = {STEP(108, 250), STEP(109, 250), LAST(107, 250, wind, ani_wind_loop)};
const aspath ani_wood_start[] = {STEP(93, 250), STEP(94, 250), LAST(95, 250, wood, ani_wood_loop)};
const aspath ani_rock_start[] = {STEP(67, 330), STEP(68, 330), LAST(69, 330, rock, ani_rock_loop)};
const aspath ani_fire_start[] = {STEP(19, 250), STEP(20, 250), LAST(21, 250, fire, ani_fire_loop)};
// Runs 100, 99, 98, the reverse of ani_expl_water, so the same three pictures serve for water
// coming and going.
const aspath ani_water_start[] = {STEP(100, 250), STEP(99, 250), LAST(98, 250, water, ani_water_loop)};
const aspath ani_ice_start[] = {STEP(26, 250), STEP(27, 250), LAST(28, 250, ice, ani_ice_loop)};
const aspath ani_metal_start[] = {STEP(39, 250), STEP(40, 250), STEP(41, 250),
                                  LAST(42, 250, metal, ani_metal_loop)};
// Ends as none and not as ltning: after 700 ms the empty resting path follows. ani_anti_start and
// ani_morph_start end this way too.
const aspath ani_ltning_start[] = {STEP(31, 100), STEP(32, 100), STEP(33, 100), STEP(34, 100),
                                   STEP(35, 100), STEP(36, 100), LAST(37, 100, none, ani_none_loop)};
const aspath ani_anti_start[] = {STEP(0, 150), STEP(1, 150), STEP(2, 150), STEP(3, 150),
                                 STEP(0, 150), STEP(1, 150), STEP(2, 150),
                                 LAST(3, 150, none, ani_none_loop)};
const aspath ani_morph_start[] = {STEP(46, 160), STEP(47, 160), STEP(48, 160), STEP(49, 160),
                                  LAST(50, 160, none, ani_none_loop)};
const aspath ani_xenon_start[] = {LAST(111, 300, xenon, ani_xenon_loop)};

// Transformations.
const aspath ani_drown_fire[] = {STEP(16, 250), STEP(17, 250), STEP(18, 250),
                                 LAST(19, 250, none, ani_none_loop)};
const aspath ani_melt_ice[] = {STEP(28, 250), STEP(29, 250), LAST(30, 250, water, ani_water_loop)};
const aspath ani_freeze_water[] = {STEP(30, 250), STEP(29, 250), LAST(28, 250, ice, ani_ice_loop)};
const aspath ani_crack_rock[] = {STEP(57, 500), STEP(58, 250), STEP(59, 250),
                                 LAST(60, 250, none, ani_none_loop)};
const aspath ani_freeze_rock[] = {STEP(61, 250), STEP(62, 250), STEP(63, 250), STEP(64, 250),
                                  STEP(65, 250), LAST(66, 250, none, ani_none_loop)};
const aspath ani_frost_tree[] = {STEP(88, 250), STEP(89, 250), STEP(90, 250), STEP(91, 250),
                                 LAST(92, 250, none, ani_none_loop)};
const aspath ani_burn_tree[] = {STEP(84, 250), STEP(85, 250), STEP(86, 250),
                                LAST(87, 250, fire, ani_fire_loop)};
const aspath ani_kill_wind[] = {STEP(107, 250), STEP(109, 250), STEP(107, 250), STEP(109, 250),
                                LAST(108, 250, none, ani_none_loop)};
// Goes on to ani_wood_start, not to the resting path: after 98, 99, 100 the tree appears with 93,
// 94, 95, so 1500 ms pass before ani_wood_loop.
const aspath ani_growtree_water[] = {STEP(98, 250), STEP(99, 250),
                                     LAST(100, 250, wood, ani_wood_start)};
const aspath ani_crack_ice[] = {STEP(23, 250), STEP(24, 250), LAST(25, 250, none, ani_none_loop)};
const aspath ani_rust_metal[] = {STEP(43, 250), STEP(44, 250), LAST(45, 250, none, ani_none_loop)};
// This and the next two show picture 112 for 800 ms and differ only in what is left: water here,
// then wind, then metal.
const aspath ani_elecrol[] = {LAST(112, 800, water, ani_water_loop)};
const aspath ani_relecrol[] = {LAST(112, 800, wind, ani_wind_loop)};
const aspath ani_shock_metal[] = {LAST(112, 800, metal, ani_metal_loop)};
const aspath ani_expl_water[] = {STEP(98, 250), STEP(99, 250), LAST(100, 250, none, ani_none_loop)};

// Indexed by card type, so the order has to follow the type numbering. A type added without an
// entry at the end would get a null path, which is still valid C++.
const aspath* const ani_loop_list[NUM_PTYP] = {
    ani_none_loop, ani_wind_loop, ani_wood_loop, ani_rock_loop, ani_fire_loop,
    ani_water_loop, ani_ice_loop, ani_metal_loop, ani_ltning_loop, ani_anti_loop,
    ani_morph_loop, ani_xenon_loop, ani_wild_loop, ani_cross_loop, ani_skip_loop,
    ani_reverse_loop, ani_schange_loop, ani_bonus_loop};

const aspath* const ani_start_list[xenon + 1] = {
    ani_none_loop, ani_wind_start, ani_wood_start, ani_rock_start, ani_fire_start,
    ani_water_start, ani_ice_start, ani_metal_start, ani_ltning_start, ani_anti_start,
    ani_morph_start, ani_xenon_start};

#define NO nullptr
// Rows are the acting card, columns the type it meets, in the order of ani_loop_list up to metal.
// Fire on ice finds ani_melt_ice, which ends as water; null means there is no path for the pair.
// The morph row uses the resting path, which repeats and does not end as another type by itself.
const aspath* const ani_matrix[ANI_ACT_ROWS][ANI_ON_COLS] = {
    /* none   */ {NO, NO, NO, NO, NO, NO, NO, NO},
    /* wind   */ {NO, NO, NO, NO, ani_drown_fire, ani_freeze_water, NO, NO},
    /* wood   */ {NO, ani_kill_wind, NO, NO, NO, ani_growtree_water, NO, NO},
    /* rock   */ {NO, NO, NO, NO, NO, ani_expl_water, NO, NO},
    /* fire   */ {NO, NO, ani_burn_tree, NO, NO, NO, ani_melt_ice, NO},
    /* water  */ {NO, NO, NO, NO, ani_drown_fire, NO, NO, ani_rust_metal},
    /* ice    */ {NO, NO, ani_frost_tree, ani_freeze_rock, NO, NO, NO, NO},
    /* metal  */ {NO, NO, NO, ani_crack_rock, NO, NO, ani_crack_ice, NO},
    /* ltning */ {NO, ani_elecrol, ani_burn_tree, ani_crack_rock, NO, ani_relecrol, ani_melt_ice,
                  ani_shock_metal},
    /* anti   */ {NO, ani_kill_wind, ani_frost_tree, ani_crack_rock, ani_drown_fire, ani_expl_water,
                  ani_crack_ice, ani_rust_metal},
    /* morph  */ {NO, ani_morph_loop, ani_morph_loop, ani_morph_loop, ani_morph_loop, ani_morph_loop,
                  ani_morph_loop, NO},
};
#undef NO

// Same index as ani_loop_list. The two -1 entries, for none and wild, mean no sound, as does the
// answer of put_sound_of for a type out of range.
const int put_sound_list[NUM_PTYP] = {-1, 15, 16, 11, 5, 14, 6, 8, 7, 2, 9, 17, -1, 4, 13, 10, 12, 3};

#define S_ {-1, 0}
// Laid out like ani_matrix, but the rows stop at ltning, so reaction_sound checks against its own
// row count. A path does not imply a sound: fire on ice has ani_melt_ice there and S_ here.
const sound_matrix_t sound_matrix[SND_ACT_ROWS][ANI_ON_COLS] = {
    /* none   */ {S_, S_, S_, S_, S_, S_, S_, S_},
    /* wind   */ {S_, S_, S_, S_, {5, 300}, {6, 300}, S_, S_},
    /* wood   */ {S_, {19, 300}, S_, S_, S_, {16, 600}, S_, S_},
    /* rock   */ {S_, S_, S_, S_, S_, {14, 300}, S_, S_},
    /* fire   */ {S_, S_, {5, 300}, S_, S_, S_, S_, S_},
    /* water  */ {S_, S_, S_, S_, {0, 300}, S_, S_, S_},
    /* ice    */ {S_, S_, {20, 300}, {18, 300}, S_, S_, S_, S_},
    /* metal  */ {S_, S_, S_, {18, 300}, S_, S_, {1, 300}, S_},
    /* ltning */ {S_, S_, {5, 300}, {18, 300}, S_, S_, S_, S_},
};
#undef S_

const aspath* start_path_of(int t)
{
    // Types above xenon, such as cross, get the empty resting path and not a null, unlike an
    // unknown type in loop_path_of.
    if (t >= 0 && t <= xenon) return ani_start_list[t];
    return ani_none_loop;
}

const aspath* loop_path_of(int t)
{
    if (t >= 0 && t < NUM_PTYP) return ani_loop_list[t];
    return nullptr;
}

const aspath* reaction_path(int a, int b)
{
    // Both indexes are checked, since the card types run on past the last row and column; such
    // pairs have no path.
    if (a < 0 || a >= ANI_ACT_ROWS || b < 0 || b >= ANI_ON_COLS) return nullptr;
    return ani_matrix[a][b];
}

sound_matrix_t reaction_sound(int a, int b)
{
    if (a < 0 || a >= SND_ACT_ROWS || b < 0 || b >= ANI_ON_COLS) return sound_matrix_t{-1, 0};
    return sound_matrix[a][b];
}

int put_sound_of(int t)
{
    if (t >= 0 && t < NUM_PTYP) return put_sound_list[t];
    return -1;
}

// The slot goes into the cue before the player, the reverse of the parameters' order.
void cue_card(int who, int slot, const aspath* p)
{
    look_cue c = {lp_card, slot, who, p, 0, -1, 0, 0};
    game_ui.show.look(c);
}

void cue_hands_traded(int a, int b)
{
    look_cue c = {lp_hands_traded, a, b, nullptr, 0, -1, 0, 0};
    game_ui.show.look(c);
}

// A nonzero start gives each square its appearing path, zero its resting one. Does nothing while
// there is no board.
void cue_board_looks(int start)
{
    if (!gameboard) return;
    for (int x = 0; x < numsq && x < MAX_NUMSQ; x++)
        for (int y = 0; y < numsq && y < MAX_NUMSQ; y++) {
            int t = gameboard->square(x, y).t;
            look_cue c = {lp_square, x, y, start ? start_path_of(t) : loop_path_of(t), 1, -1, 0, 0};
            game_ui.show.look(c);
        }
}

void cue_hand_looks()
{
    // Players count from 1 and hand slots from 0, so player[0] is left out.
    for (int p = 1; p <= numplayers && p <= MAX_PLAYERS; p++)
        for (int c = 0; c < piecesowned && c < MAX_HAND; c++) cue_card(p, c, loop_path_of(player[p].got[c].t));
}
