// The game in progress as a record of its decisions; replaying a record;
// taking moves back.
#include "replay.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "anim.h"
#include "front.h"
#include "history.h"
#include "vorna_ai.h"

// The replay in progress: its record, the turn to come and, within the turn
// being replayed, the answer to come. A failure is kept with its reason and
// ends the replayed game.
#define replaying (the_game.replay.rec)

int replaying_game()
{
    return replaying != nullptr;
}
#define replay_turn (the_game.replay.turn)      // index of the turn to come
#define replay_answer (the_game.replay.answer)  // answers of the current turn used so far
#define replay_failed (the_game.replay.failed)
#define replay_in_turn (the_game.replay.in_turn)  // 1 between a replayed turn's start and end
#define replay_why (the_game.replay.why)

static void fail(const char* fmt, ...)
{
    if (replay_failed) return;
    replay_failed = 1;
    char what[100];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(what, sizeof what, fmt, ap);
    va_end(ap);
    snprintf(replay_why, sizeof replay_why, "turn %i: %s", (int)replay_turn + (replay_in_turn ? 0 : 1), what);
    tiredofplaying = 1;  // the game loop stops at once
}

int seat_kind(int s)
{
    if (!player[s].ai_func) return 0;
    for (int k = 1; k < NUM_AI_KINDS; k++)
        if (ai_list[k].ai_func == player[s].ai_func && ai_list[k].ai_var == player[s].ai_var) return k;
    return 0;
}

// A new game's record: called by setupgame() once the seed is drawn.
void record_begin()
{
    if (replaying) return;
    history_clear();
    record_clear(game_rec);
    game_rec_done = 0;
    game_rec.seed = last_seed;
    game_rec.board = numsq;
    game_rec.hand = piecesowned;
    game_rec.nplayers = numplayers;
    for (int s = 1; s <= numplayers; s++) record_set_player(game_rec, s, seat_kind(s), player[s].name);
}

static const record_turn* current_turn()
{
    if (!replaying || replay_turn == 0 || replay_turn > replaying->turns.size()) return nullptr;
    return &replaying->turns[replay_turn - 1];
}

void note_turn(int slot, int x, int y)
{
    if (replaying) {
        // The turn about to be carried out is the recorded one (a human's
        // was taken from it; a computer player's must match it).
        if (replay_turn >= replaying->turns.size()) {
            fail("no such turn");
            return;
        }
        const record_turn& t = replaying->turns[replay_turn];
        replay_answer = 0;
        if (t.seat != cplayer)
            fail("seat %i moves, not seat %i", t.seat, cplayer);
        else if (t.slot != slot || t.x != x || t.y != y)
            fail("the computer player in seat %i plays otherwise", cplayer);
        replay_turn++;
        replay_in_turn = 1;
        return;
    }
    record_add_turn(game_rec, cplayer, slot, x, y);
}

void note_turn_done()
{
    if (replaying) {
        const record_turn* t = current_turn();
        if (t && replay_answer != t->nanswers)
            fail("%i answers recorded, %i asked for", t->nanswers, replay_answer);
        replay_in_turn = 0;
        return;
    }
    game_rec_done = (int)game_rec.turns.size();
}

human_move replay_move()
{
    if (replay_turn >= replaying->turns.size()) {
        fail("no such turn");
        return move_only(mk_quit);
    }
    const record_turn& t = replaying->turns[replay_turn];
    if (t.seat != cplayer) {
        fail("seat %i moves, not seat %i", t.seat, cplayer);
        return move_only(mk_quit);
    }
    if (t.slot < 0 || t.slot >= piecesowned) {
        fail("no card in slot %i", t.slot);
        return move_only(mk_quit);
    }
    int card = player[cplayer].got[t.slot].t;
    if (is_action_card(card) ? (t.x != -1 || t.y != -1)
                             : (t.x < 0 || t.y < 0 || t.x >= numsq || t.y >= numsq ||
                                gameboard->whatis(t.x, t.y) != none)) {
        fail("the card cannot go on square [%i,%i]", t.x, t.y);
        return move_only(mk_quit);
    }
    return move_of(t.slot, t.x, t.y);
}

int turn_answer(int what, int prepared, int (*ask)(int arg), int arg, int (*fix)(int v))
{
    int human = !player[cplayer].ai_func;
    if (!replaying) {
        int v = fix(human ? ask(arg) : prepared);
        record_add_answer(game_rec, what, v);
        return v;
    }
    const record_turn* t = current_turn();
    if (!t || replay_answer >= t->nanswers || t->a[replay_answer].what != what) {
        fail("the %s answer is not recorded", record_what_name(what));
        return fix(human ? 0 : prepared);
    }
    int recorded = t->a[replay_answer++].value;
    if (human) {
        if (fix(recorded) != recorded) fail("the %s answer %i cannot be given here", record_what_name(what), recorded);
        return fix(recorded);
    }
    int v = fix(prepared);
    if (v != recorded) fail("the computer player answers %i, not %i", v, recorded);
    return v;
}

int replay_game(const game_record& r, int turns, char* why, int why_len)
{
    if (turns < 0 || turns > (int)r.turns.size()) turns = (int)r.turns.size();
    // The record of the game goes on from what is replayed.
    game_record rec = r;
    rec.turns.resize(turns);

    free_game();
    numsq = rec.board;
    piecesowned = rec.hand;
    numplayers = rec.nplayers;
    for (int s = 1; s <= numplayers; s++) {
        int k = rec.kind[s];
        player[s].ai_func = ai_list[k].ai_func;
        player[s].ai_var = ai_list[k].ai_var;
    }

    history_clear();
    game_front shown = game_ui;
    game_ui = headless_front;  // no pauses, no marks, nothing drawn
    unsigned saved_seed = game_seed;
    FILE* saved_trace = ai_trace;
    ai_trace = nullptr;  // the moves were traced when they were made
    replaying = &rec;
    replay_turn = 0;
    replay_answer = 0;
    replay_failed = 0;
    replay_in_turn = 0;

    game_seed = rec.seed;
    setupgame();
    new_game_board();
    tiredofplaying = 0;
    while (!replay_failed && replay_turn < rec.turns.size()) {
        if (gamedone) {
            fail("the game was over before it");
            break;
        }
        play_turn();
    }

    replaying = nullptr;
    game_seed = saved_seed;
    ai_trace = saved_trace;
    game_ui = shown;
    tiredofplaying = 0;
    if (replay_failed) {
        if (why) snprintf(why, why_len, "%s", replay_why);
        free_game();
        return 0;
    }
    game_rec = rec;
    game_rec_done = turns;
    // Nothing was shown while it was played: the front end sees the game
    // as it now stands, at rest.
    cue_board_looks(0);
    cue_hand_looks();
    return 1;
}

int undo_point(int seat)
{
    for (int i = game_rec_done - 1; i >= 0; i--)
        if (game_rec.turns[i].seat == seat) return i;
    return -1;
}

int undo_needs_agreement(int from)
{
    int humans = 0;
    for (int s = 1; s <= numplayers; s++) humans += !player[s].ai_func;
    if (humans == numplayers) return 1;
    int seat = from >= 0 && from < game_rec_done ? game_rec.turns[from].seat : 0;
    for (int i = from; i < game_rec_done; i++) {
        int s = game_rec.turns[i].seat;
        if (s != seat && !player[s].ai_func) return 1;
    }
    return 0;
}

int undo_from(int from, char* why, int why_len)
{
    if (from < 0 || from >= game_rec_done) {
        if (why) snprintf(why, why_len, "nothing to take back");
        return 0;
    }
    game_record whole = game_rec;
    whole.turns.resize(game_rec_done);
    if (replay_game(whole, from, why, why_len)) return 1;
    // Cannot happen with the game's own record; the game goes on as it was.
    char again[120];
    replay_game(whole, game_rec_done, again, sizeof again);
    return 0;
}
