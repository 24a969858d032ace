// Animation paths of squares and cards, and the sound cues of reactions.
#ifndef ANIM_H
#define ANIM_H

#include "vorna.h"

// One step of an animation path. A path is a static array of steps read in
// order; the last step names the type it leaves showing (iam >= 0) and where
// to go on (next), every other step has iam -1 and next null.
struct aspath {
    int idx;             // picture: object number in the image datafile
    int ms;              // how long the step is held; 0 holds it for ever
    int iam;             // -1, or on the last step the type it ends as
    const aspath* next;  // on the last step: the step to continue with
};

struct sound_matrix_t {
    int sidx;   // sample number, -1 for none
    int timer;  // delay in ms
};

#define ANI_ACT_ROWS 11   // acting types none .. morph
#define ANI_ON_COLS 8     // types acted on none .. metal
#define SND_ACT_ROWS 9    // acting types none .. ltning

extern const aspath* const ani_loop_list[NUM_PTYP];
extern const aspath* const ani_start_list[xenon + 1];
extern const aspath* const ani_matrix[ANI_ACT_ROWS][ANI_ON_COLS];
extern const int put_sound_list[NUM_PTYP];
extern const sound_matrix_t sound_matrix[SND_ACT_ROWS][ANI_ON_COLS];

// The named paths.
extern const aspath ani_none_loop[], ani_wind_loop[], ani_wood_loop[], ani_rock_loop[],
    ani_fire_loop[], ani_water_loop[], ani_ice_loop[], ani_metal_loop[], ani_ltning_loop[],
    ani_anti_loop[], ani_morph_loop[], ani_xenon_loop[], ani_wild_loop[], ani_cross_loop[],
    ani_skip_loop[], ani_reverse_loop[], ani_schange_loop[], ani_bonus_loop[];
extern const aspath ani_wind_start[], ani_wood_start[], ani_rock_start[], ani_fire_start[],
    ani_water_start[], ani_ice_start[], ani_metal_start[], ani_ltning_start[],
    ani_anti_start[], ani_morph_start[], ani_xenon_start[];
extern const aspath ani_drown_fire[], ani_melt_ice[], ani_freeze_water[], ani_crack_rock[],
    ani_freeze_rock[], ani_frost_tree[], ani_burn_tree[], ani_kill_wind[],
    ani_growtree_water[], ani_crack_ice[], ani_rust_metal[], ani_elecrol[], ani_relecrol[],
    ani_shock_metal[], ani_expl_water[];

// Start path of a type that can be placed; the empty loop for anything else.
const aspath* start_path_of(int t);
// Resting path of any card type; null outside the table.
const aspath* loop_path_of(int t);
// Reaction path of acting type a on type b, null where there is none.
const aspath* reaction_path(int a, int b);
// Reaction sound of acting type a on type b; {-1, 0} where there is none.
sound_matrix_t reaction_sound(int a, int b);
// Placement sound of a card type, -1 for none.
int put_sound_of(int t);

// What the game's squares and cards show, told to the front end
// (game_ui.show.look) as they change.
// The card in slot `slot` of player who's hand starts path p.
void cue_card(int who, int slot, const aspath* p);
// Players a and b traded hands, each card with its look.
void cue_hands_traded(int a, int b);
// Every square in play of the game board starts its start path (start 1:
// the board is new) or its resting path, with no sound pending.
void cue_board_looks(int start);
// Every card of the hands in play starts its resting path.
void cue_hand_looks();

#endif
