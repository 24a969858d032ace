// Whole seeded games played headless, with seat 1 a scripted human if
// wanted, for the tests of the game record, replay and undo.
#ifndef REPLAY_FIXTURE_H
#define REPLAY_FIXTURE_H

#include <stdio.h>
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai_fixture.h"
#include "front.h"
#include "replay.h"
#include "settings.h"
#include "vorna_ai.h"

// The scripted human's answers.
inline int human_element() { return fire; }
inline int human_season() { return 2; }
inline int human_option(int count) { return count > 1 ? 1 : 0; }  // a spin when he can pay
inline int human_enemy() { return 2; }
inline int human_stake(int max_bet) { return max_bet / 2; }
inline int human_agrees(const char*) { return 1; }

// The scripted human's move: asked for each of his turns. It returns 1 with
// the card in `choice` and the square in (x, y), or 0 (stop playing), 2
// (take back) or 3 (make again) instead of a move.
extern std::function<int(int& x, int& y)> human_plays;
inline human_move call_human_move()
{
    int x = -1, y = -1;
    switch (human_plays(x, y)) {
    case 1: return move_of(choice, x, y);
    case 2: return move_only(mk_take_back);
    case 3: return move_only(mk_make_again);
    default: return move_only(mk_quit);
    }
}

// Plays the card in `wanted` slot order: the first slot holding a card of
// type `prefer` (none: any), on the first empty square.
inline int plain_move(int prefer, int& x, int& y)
{
    int slot = 0;
    for (int c = 0; c < piecesowned; c++)
        if (prefer != none && player[cplayer].got[c].t == prefer) {
            slot = c;
            break;
        }
    choice = slot;
    x = y = -1;
    if (is_action_card(player[cplayer].got[slot].t)) return 1;
    for (int i = 0; i < numsq * numsq; i++)
        if (gameboard->whatis(i % numsq, i / numsq) == none) {
            x = i % numsq;
            y = i / numsq;
            return 1;
        }
    return 0;
}

// The headless front end with the scripted human's answers.
inline game_front scripted_human_front()
{
    game_front f = headless_front;
    f.ask.move = call_human_move;
    f.ask.element = human_element;
    f.ask.season = human_season;
    f.ask.option = human_option;
    f.ask.enemy = human_enemy;
    f.ask.stake = human_stake;
    f.ask.yes_no = human_agrees;
    f.life.again = human_agrees;  // another game, yes
    f.show.console = record_console;
    return f;
}

// A table of `kinds` (ai_list indexes, 0 the scripted human) on a board of
// side `side`, hands of `hand`, dealt from `seed`: played until it ends or
// the human stops.
inline void play_seeded(const std::vector<int>& kinds, int side, int hand, unsigned seed)
{
    free_game();
    ai_trace = nullptr;
    game_ui = scripted_human_front();
    numplayers = (int)kinds.size();
    numsq = side;
    piecesowned = hand;
    for (int s = 1; s <= numplayers; s++) {
        int k = kinds[s - 1];
        snprintf(player[s].name, sizeof player[s].name, "%s%i", ai_name_list[k], s);
        player[s].ai_func = ai_list[k].ai_func;
        player[s].ai_var = ai_list[k].ai_var;
    }
    game_seed = seed;
    setupgame();
    game_seed = 0;
    new_game_board();
    playgame();
}

// Everything a replay or an undo must bring back: board, hands, totals,
// turn, the log lines.
// (Making a board would touch the players' points: a Position is only ever
// taken from the game board.)
struct Position {
    std::shared_ptr<GameState> state;
    std::vector<std::string> log;
    static Position now()
    {
        Position p;
        p.state = std::make_shared<GameState>(gameboard);
        for (int i = GAMELOG_LINES - 1; i >= 0; i--)
            if (gamelog->glog[i]) p.log.push_back(gamelog->glog[i]);
        return p;
    }
    bool operator==(const Position& o) const
    {
        return state && o.state && *state == *o.state && log == o.log;
    }
};

// The next few draws of the random stream (taken from it).
inline std::vector<int> next_draws()
{
    std::vector<int> v;
    for (int i = 0; i < 4; i++) v.push_back(rand());
    return v;
}

#endif
