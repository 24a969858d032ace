// Taking moves back and doing them again, from copies of the game value.
#include "history.h"

#include <stdio.h>

#include <memory>
#include <vector>

#include "replay.h"
#include "vorna.h"

namespace {

// start[i]: the game at the start of turn i, or null when it is not kept.
std::vector<std::unique_ptr<game_state>> start;
// The games undo left, the latest last.
std::vector<std::unique_ptr<game_state>> redo_stack;

int keeping = 0;

// Starts not made yet: lazy_has[t] when make_start(t) gives turn t's.
std::vector<char> lazy_has;
std::function<game_state*(int)> make_start;

// Makes turn t's start if it is only promised.
void make_if_lazy(size_t t)
{
    if (t >= lazy_has.size() || !lazy_has[t]) return;
    lazy_has[t] = 0;
    if (t < start.size() && start[t]) return;
    std::unique_ptr<game_state> g(make_start(t));
    if (!g) return;
    if (start.size() <= t) start.resize(t + 1);
    start[t] = std::move(g);
}

}  // namespace

void history_keep(int on)
{
    keeping = on;
    if (!on) history_clear();
}

void history_clear()
{
    start.clear();
    redo_stack.clear();
    lazy_has.clear();
    make_start = nullptr;
}

void history_turn_begins()
{
    if (!keeping) return;
    const replay_state& rp = the_game.replay;
    size_t turn = rp.rec ? rp.turn : (size_t)game_rec_done;
    if (history_has((int)turn)) return;
    if (start.size() <= turn) start.resize(turn + 1);
    std::unique_ptr<game_state> g(new game_state(the_game));
    if (rp.rec) {
        // What the game will hold once the replay is over: the record up to
        // here, and no replay running.
        g->game_rec = *rp.rec;
        g->game_rec.turns.resize(turn);
        g->game_rec_done = (int)turn;
        g->replay = replay_state();
        g->tiredofplaying = 0;
    }
    start[turn] = std::move(g);
}

void history_move_made()
{
    if (the_game.replay.rec) return;
    size_t turn = (size_t)game_rec_done;
    if (start.size() > turn + 1) start.resize(turn + 1);
    if (lazy_has.size() > turn + 1) lazy_has.resize(turn + 1);
    redo_stack.clear();
}

int history_has(int turn)
{
    if (turn < 0) return 0;
    if ((size_t)turn < lazy_has.size() && lazy_has[turn]) return 1;
    return (size_t)turn < start.size() && start[turn];
}

const game_state* history_start(int turn)
{
    if (turn < 0) return nullptr;
    make_if_lazy((size_t)turn);
    return history_has(turn) ? start[turn].get() : nullptr;
}

void history_put_lazy(const std::vector<char>& has, std::function<game_state*(int turn)> make)
{
    lazy_has = has;
    make_start = std::move(make);
}

int undo_to(int from, char* why, int why_len)
{
    if (from >= 0) make_if_lazy((size_t)from);
    if (from < 0 || from >= game_rec_done || !history_has(from)) {
        if (why) snprintf(why, why_len, "nothing to take back");
        return 0;
    }
    redo_stack.emplace_back(new game_state(the_game));
    game_restore(*start[from]);
    return 1;
}

int redo(char* why, int why_len)
{
    if (redo_stack.empty()) {
        if (why) snprintf(why, why_len, "nothing to do again");
        return 0;
    }
    game_restore(*redo_stack.back());
    redo_stack.pop_back();
    return 1;
}

int can_redo()
{
    return !redo_stack.empty();
}
