// Helpers for tests of the rules: a board laid out square by square.
#ifndef RULES_FIXTURE_H
#define RULES_FIXTURE_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "anim.h"
#include "front.h"
#include "vorna.h"

inline spot card(ptyp t, int w, int m = 1)
{
    spot s = emptysq;
    s.t = t;
    s.w = w;
    s.m = m;
    return s;
}

// Field by field: a spot has padding, which memcmp would compare too.
inline bool same_spot(const spot& a, const spot& b)
{
    return a.t == b.t && a.w == b.w && a.m == b.m;
}

// Starts a small known game from a fresh game value: `n` players on a
// side of `side`, hands of three, no board yet, no points, player 1 to
// move. The random stream goes on where it was.
inline void reset_game(int side = 6, int n = 2)
{
    game_restore(game_state());
    numsq = side;
    numplayers = n;
}

// A board with no random squares: built with do_init 0.
inline BOARD* empty_board()
{
    return new BOARD(0);
}

// A board laid out square by square with set(), then rescored with done().
struct Layout {
    BOARD* b;
    explicit Layout(int side = 6, int n = 2) { reset_game(side, n); b = empty_board(); }
    ~Layout() { delete b; }
    void set(ptyp t, int w, int x, int y, int m = 1)
    {
        b->set_spot(x, y, card(t, w, m));
    }
    void done() { b->rescore(); }
    int put(ptyp t, int w, int x, int y, int m = 1) { return b->put_spot(card(t, w, m), x, y); }
    int t(int x, int y) { return b->whatis(x, y); }
    spot at(int x, int y)
    {
        int off;
        return b->get_spot(x, y, off);
    }
};

// The game's console in the tests: the lines the game wrote there since
// the last clear, each with its line end, for a front end whose console is
// record_console.
inline std::string& console_text()
{
    static std::string text;
    return text;
}
inline void record_console(const char* line)
{
    console_text() += line;
    console_text() += '\n';
}

// The console recorded for as long as it lives, from empty.
struct ConsoleCapture {
    void (*saved)(const char*) = game_ui.show.console;
    ConsoleCapture()
    {
        console_text().clear();
        game_ui.show.console = record_console;
    }
    ~ConsoleCapture() { game_ui.show.console = saved; }
    std::string text() const { return console_text(); }
};

// What the game told the front end about how its squares and cards look,
// recorded for as long as it lives. With a board given, that board is the
// game board meanwhile (only the game board tells its looks).
struct LookCapture {
    // A square's or card's look as the cues since the capture began left
    // it: the last path started, the last sound cued (delay relative to
    // the cue), and how many cues it had.
    struct look {
        const aspath* path = nullptr;
        int sample = -1, delay = 0, vol = 0, sounds = 0;
        int cues = 0;
    };
    static std::vector<look_cue>& cues()
    {
        static std::vector<look_cue> list;
        return list;
    }
    static void record(const look_cue& c) { cues().push_back(c); }

    void (*saved)(const look_cue&) = game_ui.show.look;
    BOARD* saved_board = gameboard;
    BOARD* live;
    explicit LookCapture(BOARD* b = nullptr) : live(b)
    {
        cues().clear();
        game_ui.show.look = record;
        if (live) gameboard = live;
    }
    ~LookCapture()
    {
        game_ui.show.look = saved;
        if (live) gameboard = saved_board;
    }
    look at(look_place place, int x, int y) const
    {
        look l;
        for (const look_cue& c : cues()) {
            if (c.place != place || c.x != x || c.y != y) continue;
            l.cues++;
            if (c.path) l.path = c.path;
            if (c.sound) {
                l.sample = c.sample;
                l.delay = c.delay;
                l.vol = c.vol;
                l.sounds++;
            }
        }
        return l;
    }
    look square(int x, int y) const { return at(lp_square, x, y); }
    look card(int who, int slot) const { return at(lp_card, slot, who); }
};

#endif
