// What one game frame costs to draw into the back buffer: the board, the
// hand rows and the log, on screens from 640 x 480 to 3840 x 2160 with the
// game's own pictures; drawn whole, and drawn as the game draws while it
// waits; beside a copy of the whole back buffer of the same size.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "screen.h"
#include "albgi.h"
#include "fonts.h"
#include "frame.h"
#include "draw.h"
#include "graphics.h"
#include "anim.h"
#include "front.h"
#include "square_looks.h"
#include "vorna.h"

namespace {

// Loads the pictures and fits them as a game of `side` squares, 6 players
// and 6-card hands would. Returns 0 when there are no pictures to load.
int ready_pictures(int side, int W, int H)
{
    static int allegro_up = 0;
    if (!allegro_up) {
        if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 0;
        set_color_depth(32);
        set_color_conversion(COLORCONV_TOTAL);
        fixup_datafile(font_data);
        albgi_init();
        allegro_up = 1;
    }
    drop_shown_pictures();
    if (sprites) unload_datafile(sprites);
    sprites = load_datafile(VORNA_GAME_DIR "/vorna2.dat");
    if (!sprites) return 0;
    vorna_play_arrow = (BITMAP*)sprites[4].dat;
    BITMAP* bg = (BITMAP*)sprites[81].dat;
    vorna_splash = create_bitmap(W, H);
    stretch_blit(bg, vorna_splash, 0, 0, bg->w, bg->h, 0, 0, W, H);
    destroy_bitmap(bg);
    sprites[81].dat = vorna_splash;

    numsq = side;
    numplayers = 6;
    piecesowned = 6;
    if (buffer && (buffer->w != W || buffer->h != H)) {
        destroy_bitmap(buffer);
        buffer = nullptr;
    }
    if (!buffer) buffer = create_bitmap(W, H);
    check_scale();
    blit(vorna_splash, buffer, 0, 0, 0, 0, W, H);
    return 1;
}

// The squares of a new board b start their animations, as the game's do.
void show_new_board(const BOARD& b)
{
    for (int x = 0; x < numsq; x++)
        for (int y = 0; y < numsq; y++)
            take_look(look_cue{lp_square, x, y, start_path_of(b.square(x, y).t), 1, -1, 0, 0});
}

// The pictures for a board of the benchmark's side, players with full
// hands, and a log of 40 lines; 0 (the benchmark skipped) without the art.
int ready_game(benchmark::State& state, GAMELOG& log)
{
    int side = (int)state.range(0);
    if (!ready_pictures(side, (int)state.range(1), (int)state.range(2))) {
        state.SkipWithError("no vorna2.dat in the game directory: build the art first");
        return 0;
    }
    srand(7);
    game_ui.show.look = take_look;  // the deals show as the game's do
    for (int i = 1; i <= numplayers; i++) {
        snprintf(player[i].name, sizeof player[i].name, "Player %d", i);
        for (int c = 0; c < piecesowned; c++) drawcard((char)i, (char)c);
    }
    cplayer = 3;
    choice = 2;
    char say[80];
    for (int i = 0; i < 40; i++) {
        snprintf(say, sizeof say, "Player %d places a wood at [%d,%d].", i % 6 + 1, i % side,
                 i / side);
        log.add(say);
    }
    return 1;
}

// Everything drawn whole, as every frame once did.
void BM_DrawFrame(benchmark::State& state)
{
    GAMELOG log;
    if (!ready_game(state, log)) return;
    BOARD board(1);
    show_new_board(board);
    for (auto _ : state) {
        ms_count = ms_count + 10;
        draw_board(board);
        drawplayershand();
        draw_log(log);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFrame)
    ->Args({6, 640, 480})
    ->Args({12, 640, 480})
    ->Args({6, 1920, 1080})
    ->Args({12, 1920, 1080})
    ->Args({6, 3840, 2160})
    ->Args({12, 3840, 2160})
    ->Unit(benchmark::kMicrosecond);

// The whole back buffer copied to another bitmap of its size: what showing
// a frame whole costs at least, to set the frames above against.
void BM_WholeScreenBlit(benchmark::State& state)
{
    int w = (int)state.range(0), h = (int)state.range(1);
    BITMAP* from = create_bitmap_ex(32, w, h);
    BITMAP* to = create_bitmap_ex(32, w, h);
    clear_to_color(from, makecol32(10, 20, 30));
    for (auto _ : state) {
        blit(from, to, 0, 0, 0, 0, w, h);
        benchmark::ClobberMemory();
    }
    destroy_bitmap(from);
    destroy_bitmap(to);
}
BENCHMARK(BM_WholeScreenBlit)->Args({640, 480})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// Frames of the game waiting for a click, each 10 ms after the last one:
// draw_game_screen draws only the squares and cards whose animation step
// is due (on average over the frames). With `shown`, what changed in the
// back buffer is also found and copied to a screen (here a bitmap of its
// own), as the game's frame step does.
void waiting_frames(benchmark::State& state, int shown)
{
    GAMELOG log;
    if (!ready_game(state, log)) return;
    BOARD board(1);
    show_new_board(board);
    gameboard = &board;
    gamelog = &log;
    BITMAP* shown_on = shown ? create_bitmap(buffer->w, buffer->h) : nullptr;
    screen = shown_on;
    frame_reset();
    for (auto _ : state) {
        ms_count = ms_count + 10;
        draw_game_screen();
        if (shown) frame_show();
        frame_done();
        benchmark::ClobberMemory();
    }
    screen = nullptr;
    if (shown_on) destroy_bitmap(shown_on);
    gameboard = nullptr;
    gamelog = nullptr;
}

void BM_WaitingFrame(benchmark::State& state)
{
    waiting_frames(state, 0);
}
BENCHMARK(BM_WaitingFrame)
    ->Args({6, 640, 480})
    ->Args({12, 640, 480})
    ->Args({12, 1920, 1080})
    ->Unit(benchmark::kMicrosecond);

// The same frames drawn and shown. A second of waiting is a hundred of them.
void BM_WaitingFrameShown(benchmark::State& state)
{
    waiting_frames(state, 1);
}
BENCHMARK(BM_WaitingFrameShown)
    ->Args({6, 640, 480})
    ->Args({6, 1920, 1080})
    ->Args({12, 1920, 1080})
    ->Args({6, 3840, 2160})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
