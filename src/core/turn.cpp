// Turns: a human's or a computer player's move, carried out; the season
// card; the end of a game. What the players see and answer goes through
// game_ui.
#include <stdio.h>
#include <string.h>

#include "front.h"
#include "history.h"
#include "replay.h"
#include "say_line.h"
#include "settings.h"
#include "turn.h"
#include "vorna.h"

int between(int i, int lo, int hi)
{
    return lo <= i && i <= hi;
}

int game_result(char* msg, int size, int& tie)
{
    int best = 0, winner = 0;
    tie = 0;
    for (int c = 1; c <= numplayers; c++) {
        int total = player[c].p + player[c].otr;
        if (total == best) {
            tie = 1;
        } else if (total > best) {
            best = total;
            winner = c;
            tie = 0;
        }
    }
    if (tie)
        snprintf(msg, size, "tied game.");
    else
        snprintf(msg, size, "%.*s wins!", (int)sizeof player[winner].name - 1, player[winner].name);
    return winner;
}

void rank_players(int* order, int* place)
{
    auto total = [](int c) { return player[c].p + player[c].otr; };
    int n = numplayers < MAX_PLAYERS ? numplayers : MAX_PLAYERS;
    for (int i = 0; i < n; i++) order[i] = i + 1;
    // Insertion sort: stable, so equal totals keep player number order.
    for (int i = 1; i < n; i++) {
        int c = order[i], j = i - 1;
        while (j >= 0 && total(order[j]) < total(c)) {
            order[j + 1] = order[j];
            j--;
        }
        order[j + 1] = c;
    }
    for (int i = 0; i < n; i++)
        place[i] = i > 0 && total(order[i]) == total(order[i - 1]) ? place[i - 1] : i + 1;
}

// A turn's move: a computer player's, a replayed one or a human's.
static human_move try_turn()
{
    playertyp& pl = player[cplayer];

    if (pl.ai_func) {
        game_ui.wait.computer(ai_wait_timing);
        pl.ai_func(npc_move, gameboard, cplayer, pl.ai_var);
        return move_of(npc_move.play_card, npc_move.play_x, npc_move.play_y);
    }
    if (replaying_game()) return replay_move();
    return game_ui.ask.move();
}

int ask_element(int) { return game_ui.ask.element(); }
int element_only(int e) { return e < wind || e > metal ? (int)wind : e; }
static int ask_season(int) { return game_ui.ask.season(); }
static int season_only(int sc) { return sc < 0 || sc > 4 ? 0 : sc; }

// Carries out a card from the hand that goes on the board.
static void place_card(int x, int y, char* say)
{
    playertyp& pl = player[cplayer];
    spot& card = pl.got[choice];
    if (card.t == wild) {
        // A wild only ever becomes an element.
        int e = turn_answer(ra_wild, npc_move.wild_choice, ask_element, 0, element_only);
        card.t = (ptyp)e;
        say_line(say) << pl.name << " places a wild (" << piecestr[e] << ") at [" << x << "," << y << "].";
    } else {
        say_line(say) << pl.name << " places a " << piecestr[card.t] << " at [" << x << "," << y << "].";
    }
    gameboard->put_spot(card, x, y);
    game_ui.show.card_sound(card.t, x, y);
    drawcard((char)cplayer, (char)choice);
    nextplayer();
    gamelog->add(say);
}

// Carries out an action card; the same player moves again.
static void play_action(char* say)
{
    playertyp& pl = player[cplayer];
    int t = pl.got[choice].t;
    drawcard((char)cplayer, (char)choice);
    game_ui.show.hands();
    say_line(say) << pl.name << " plays a " << piecestr[t] << ".";
    switch (t) {
    case cross:
        actspecial(say);
        break;
    case skip:
        if (playdir == 1 || playdir == -1) playdir *= 2;
        break;
    case reverse:
        playdir = -playdir;
        break;
    case schange:
        doseasonchange(say);
        break;
    case bonus:
        pl.otr += 5;
        break;
    }
    game_ui.show.card_sound(t, numsq / 2, numsq / 2);
    gamelog->add(say);
}

static const char* const season_name[5] = {"", "spring", "summer", "fall", "winter"};

void doseasonchange(char* say)
{
    playertyp& pl = player[cplayer];
    int sc = turn_answer(ra_season, npc_move.season_choice, ask_season, 0, season_only);
    gameboard->season_change(sc);
    // The converted squares count at once: the hand rows, the cross card's
    // price list and the next computer player see the board as it now is.
    gameboard->rescore();
    if (!say) return;
    if (sc > 0)
        snprintf(say, SAY_SIZE, "%s changes the season to %s.", pl.name, season_name[sc]);
    else
        snprintf(say, SAY_SIZE, "%s forfits season change.", pl.name);
}

int enemy_at(int pos, int mover)
{
    int p = pos + 1;
    if (p >= mover) p++;
    return p;
}

void (*on_turn_complete)() = nullptr;

static void turn_complete()
{
    if (on_turn_complete && !replaying_game()) on_turn_complete();
}

// A human asked to take moves back (Ctrl+Z): back to before his last
// turn, with every turn since; in a game of humans only, or when another
// human's turn goes too, when every human agrees.
static void take_back()
{
    int from = undo_point(cplayer);
    if (from < 0) {
        game_ui.show.status("nothing to take back.");
        return;
    }
    if (undo_needs_agreement(from) &&
        !game_ui.ask.yes_no("does every player agree to take it back?"))
        return;
    char name[sizeof player[cplayer].name];
    snprintf(name, sizeof name, "%s", player[cplayer].name);
    int n = game_rec_done - from;
    char why[120];
    // From the game as it stood then; replayed from the seed only when
    // that was not kept.
    if (!undo_to(from, why, sizeof why) && !undo_from(from, why, sizeof why)) {
        game_ui.show.status(why);
        return;
    }
    char line[120];
    snprintf(line, sizeof line, "> undo: %s takes back %i move%s.", name, n, n == 1 ? "" : "s");
    game_ui.show.console(line);
    game_ui.life.begin();
    game_ui.show.status("your move was taken back.");
    turn_complete();
}

// A human asked to have what was taken back made again (Ctrl+Y, Shift+U).
static void make_again()
{
    char why[120];
    int before = game_rec_done;
    if (!redo(why, sizeof why)) {
        game_ui.show.status("nothing to make again.");
        return;
    }
    int n = game_rec_done - before;
    char line[80];
    snprintf(line, sizeof line, "> redo: %i move%s made again.", n, n == 1 ? "" : "s");
    game_ui.show.console(line);
    game_ui.life.begin();
    game_ui.show.status("the move was made again.");
    turn_complete();
}

int play_turn()
{
    char say[SAY_SIZE];
    history_turn_begins();
    human_move mv = try_turn();
    switch (mv.kind) {
    case mk_quit:
        return 0;
    case mk_take_back:
        take_back();
        return 1;
    case mk_make_again:
        make_again();
        return 1;
    case mk_play:
        break;
    }
    // A slot outside the hand is the first card.
    choice = mv.slot >= 0 && mv.slot < piecesowned ? mv.slot : 0;
    int x = mv.x, y = mv.y;
    int t = player[cplayer].got[choice].t;
    if (t > wild) x = y = -1;
    history_move_made();
    note_turn(choice, x, y);
    game_ui.show.move_begin();
    if (t <= wild)
        place_card(x, y, say);
    else
        play_action(say);
    game_ui.show.move_done(x, y);
    note_turn_done();
    turn_complete();
    return 1;
}

void playgame()
{
    tiredofplaying = 0;
    game_ui.show.console("playgame");
    game_ui.life.begin();

    while (!tiredofplaying && !gamedone) {
        if (!play_turn()) tiredofplaying = 1;
        game_ui.show.hands();
    }
    if (!gamedone) return;

    char msg[SAY_SIZE];
    int tie;
    int winner = game_result(msg, sizeof msg, tie);
    game_ui.life.over(msg, winner);
    game_ui.show.console(msg);
    tiredofplaying = !game_ui.life.again(msg);
}
