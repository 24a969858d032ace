// Helpers for tests of the rules: a board laid out square by square.
#ifndef RULES_FIXTURE_H
#define RULES_FIXTURE_H

#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <string>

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
    return a.t == b.t && a.w == b.w && a.m == b.m && a.frame == b.frame && a.time_chk == b.time_chk &&
           a.do_sound == b.do_sound && a.sound_time_chk == b.sound_time_chk && a.sound_vol == b.sound_vol;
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
        spot s = card(t, w, m);
        s.frame = start_path_of(t);
        s.do_sound = -1;
        b->set_spot(x, y, s);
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

#endif
