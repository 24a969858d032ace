// Vorna: shared game types, globals and the functions of the main game module.
#ifndef VORNA_H
#define VORNA_H

#include <stdio.h>

// ---------------------------------------------------------------------------
// Card types. The numeric values matter: code compares types by range and
// indexes tables by type.
//   0          empty square
//   1..6       natural cards (can carry a multiplier, fill a new board, come out of morph)
//   7          metal
//   8..12      special board cards
//   13..17     action cards, played from the hand, never placed
enum ptyp {
    none = 0,
    wind, wood, rock, fire, water, ice,
    metal,
    ltning, anti, morph, xenon, wild,
    cross, skip, reverse, schange, bonus
};

#define NUM_PTYP 18
#define NUM_BOARD_TYPES 13   // none .. wild: the types that can stand on a square

// 1 for the action cards (cross .. bonus).
inline int is_action_card(int t) { return (unsigned)(t - cross) <= 4u; }
// 1 for a card that goes on the board (none .. wild).
inline int is_board_card(int t) { return t >= 0 && t <= wild; }

// Outcomes of the cross card.
enum crosstyp {
    ct_none = 0, ct_random, ct_one_xenon, ct_x2, ct_new_hand, ct_swap_cards,
    ct_gamble12, ct_three_wilds, ct_all_xenon, ct_clear, ct_gamble18,
    ct_two_lightnigs, ct_x3, ct_plus_two, ct_plus_five, ct_plus_ten,
    ct_double_or_nothing
};

struct aspath;  // one step of an animation path (anim.h)

// One board square, or one card in a hand. Copied by value. How it looks
// and sounds is the front end's (told through game_ui.show.look).
struct spot {
    ptyp t;  // card type; none for an empty square
    int w;   // owner: player number, 0 for nobody
    int m;   // points multiplier
};

extern const spot emptysq;
extern const char* const piecestr[NUM_PTYP];
extern const int card_points[NUM_PTYP];
// activitym[acting][acted on] = what the square acted on becomes.
extern const ptyp activitym[NUM_BOARD_TYPES][NUM_BOARD_TYPES];

#define MAX_NUMSQ 12
#define MAX_PLAYERS 6
#define MAX_HAND 7

// ---------------------------------------------------------------------------
// A trial board's journal: each square a change touches, saved once before
// its first change, and the running account as it stood, so that a tried
// move can be taken back without copying the board again (trial_journal.cpp).
struct trial_journal;

// Owns a board's journal. A copied or assigned board starts without one:
// a journal speaks of the squares of the board that began it.
struct journal_ref {
    trial_journal* j = nullptr;
    journal_ref() = default;
    journal_ref(const journal_ref&) {}
    journal_ref& operator=(const journal_ref&);
    ~journal_ref();
};

// ---------------------------------------------------------------------------
// The board. The game board is made by the constructor; trial boards for the
// computer players are made by copy() and never touch the player table,
// gamedone or the game board.
class BOARD {
    spot board[MAX_NUMSQ][MAX_NUMSQ];  // [x][y], x the column, y the row
    int lmap[MAX_NUMSQ][MAX_NUMSQ];    // lightning reach map, scratch
    int scores[MAX_PLAYERS + 1];       // totals after the last rescoring
    int trial;                         // 1 on a copy made by copy()
    int keep_morph;                    // 1: morph squares stay morph (preview)

    // Running account of the squares in play, kept up to date by every
    // change of a square so that rescoring need not visit the whole board:
    // board points by owner, empty squares, morph squares, and the side of
    // the board they were counted for.
    int pts[MAX_PLAYERS + 1];
    int nempty;
    int nmorph;
    int counted_side;

    journal_ref jr;  // on a trial board between begin_trial() and end_trial()

    // Saves square s in the journal before its first change since the last
    // undo; a no-op without a journal.
    void touch(const spot& s)
    {
        if (jr.j) journal_touch(s);
    }
    void journal_touch(const spot& s);
    void account(const spot& s, int sign);
    void setsq(spot& s, ptyp t, int w);
    void recount();
    int react(spot& actor, spot& to, int vol);
    void change(const spot& actor, spot& to, int vol);
    // Tells the front end how square s looks from now on, when this is the
    // game board: path p started (null: unchanged), and with sound 1 its
    // pending sound replaced.
    void cue(const spot& s, const aspath* p, int sound, int sample, int delay, int vol);
    // 1 on the game board, the only board shown: what happens on any other
    // is not looked at, so its looks and sounds are not worked out.
    int shown() const;

    int push(int t1, int t2, int x, int y, int ox, int oy);
    int affectaround(int x, int y, int ox, int oy, int aff);
    void actoncard(int x, int y);
    void lightning_mark(int x, int y);
    void lightning_actoncard(int x, int y);
    void recalcscores();

public:
    BOARD* copy();
    inline spot get_spot(int x, int y, int& off_board);
    inline int whatis(int x, int y);
    int put_spot(spot card, int x, int y);
    void save_scores(int* sk);
    void clear_of(int remove);
    void season_change(int sc);
    // Rescoring for callers that change a board other than by placing a
    // card (the search applies a season to a trial copy, then rescores it).
    void rescore() { recalcscores(); }
    int is_trial() const { return trial; }
    // On a trial board: rescoring leaves morph squares as they are instead
    // of drawing their random elements, so that trying a move there takes
    // nothing from the game's random stream (the placement preview).
    void keep_morph_squares() { if (trial) keep_morph = 1; }
    // Trying moves on one trial board: after begin_trial(), undo_trial()
    // takes the board back to where it stood at begin_trial() or at the
    // last undo, squares, totals and all. end_trial() drops the journal.
    // Only a trial board keeps a journal (begin_trial returns 0 elsewhere).
    int begin_trial();
    void undo_trial();
    void end_trial();
    int in_trial() const { return jr.j != nullptr; }
    // Empty squares in play, as of the last change of a square.
    int empty_squares();
    // Sets a square as given, with no reaction and no rescoring; for laying
    // out positions (tests, tools). Returns 0 off the board.
    int set_spot(int x, int y, spot s);
    // Square (x, y) as it stands (0 <= x, y < MAX_NUMSQ) and the totals of
    // the last rescoring, for comparing games.
    const spot& square(int x, int y) const { return board[x][y]; }
    void totals(int* sk) const
    {
        for (int c = 0; c <= MAX_PLAYERS; c++) sk[c] = scores[c];
    }
    explicit BOARD(int do_init);
};

// ---------------------------------------------------------------------------
// The game log: the 33 latest messages, newest first. It keeps its lines
// in place, so a copy is a plain copy.
#define GAMELOG_LINES 33
#define GAMELOG_LINE_SIZE 200  // bytes of a kept line, its NUL included
class GAMELOG {
public:
    // glog[i]: line i, or null when fewer lines were logged.
    struct lines {
        char text[GAMELOG_LINES][GAMELOG_LINE_SIZE];  // a ring: line 0 is text[first]
        int n;
        int first;
        const char* operator[](int i) const
        {
            return i >= 0 && i < n ? text[(first + i) % GAMELOG_LINES] : nullptr;
        }
    } glog;

    GAMELOG();
    void add(const char* s);
};

// ---------------------------------------------------------------------------
// Players and computer players.

// A computer player's whole turn, prepared in advance.
struct ai_move {
    int play_card;      // hand slot to play
    int play_x;         // target square, -1 for none
    int play_y;
    int cross_choice;   // cross menu entry to buy (1 spins)
    int wild_choice;    // element a wild card becomes, 1..7
    int gamble_choice;  // stake for double or nothing
    int season_choice;  // 0 no change, 1 spring .. 4 winter
    int worst_enemy;    // opponent to fill with xenon
    int hate_element;   // element to clear from the board, 1..7
    int swap_with;      // opponent to swap hands with
};

typedef void (*ai_func_t)(ai_move& move, BOARD* brd, int cplayer, int ai_var);

struct ai_container {
    ai_func_t ai_func;  // null for a human
    int ai_var;
};

struct playertyp {
    char name[26];
    ai_func_t ai_func;       // null for a human
    int ai_var;
    void* ai_user_data;      // unused by our computer players
    int ai_user_data_size;
    int k;                   // unused
    int p;                   // board points, rebuilt at every rescoring
    int otr;                 // other points (bonus, cross, gambles); may be negative
    spot got[MAX_HAND];      // the hand
};

// The game in progress: player, numplayers, numsq, piecesowned, cplayer,
// playdir, choice, gamedone and the rest are fields of the one game value.
#include "core/game_state.h"

extern unsigned game_seed;  // seed of the next game; 0 seeds it from the clock
extern unsigned config_seed;  // `seed` from vorna.cfg: replays that game; 0 seeds from the clock

// Square reads are inline: the computer players make them by the thousand.
inline spot BOARD::get_spot(int x, int y, int& off_board)
{
    if ((unsigned)x >= (unsigned)numsq || (unsigned)y >= (unsigned)numsq) {
        off_board = 1;
        return emptysq;
    }
    off_board = 0;
    return board[x][y];
}

inline int BOARD::whatis(int x, int y)
{
    if ((unsigned)x >= (unsigned)numsq || (unsigned)y >= (unsigned)numsq) return none;
    return board[x][y].t;
}

void setupgame();
void drawcard(char who, char which);
void givecards(char num, ptyp what, char who);
void nextplayer();

// ---------------------------------------------------------------------------
// The game in progress.
extern BOARD* gameboard;   // the game's board while a game is on, else null
inline int BOARD::shown() const { return this == gameboard; }
extern GAMELOG* gamelog;   // the game's log while a game is on, else null

// Ends the game in progress: no board, no log.
void free_game();

// ---------------------------------------------------------------------------
// Turns.
// Size of the buffer a move's log line is written into.
#define SAY_SIZE 200

int between(int i, int lo, int hi);
// One turn played out. Returns 0 when the player stopped playing.
int play_turn();
void playgame();

// Cross card, gambles, prompts.
void actspecial(char* say);
void doseasonchange(char* say);


#endif
