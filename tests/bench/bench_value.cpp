// The game as one value: taking a move back at the end of a big game (a
// copy of the game, against replaying it from its seed), and what a turn's
// save costs the turn and the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "front.h"
#include "history.h"
#include "replay.h"
#include "resume_ahead.h"
#include "savegame.h"
#include "settings.h"
#include "vorna.h"
#include "vorna_ai.h"

namespace {

// The end of a 12x12 game of six seats, hands of 7, five Masters: played
// once, its turns' starts kept.
struct big_game {
    game_state end;
    int last_turn_of_seat1 = -1;
    big_game()
    {
        fflush(stdout);
        int saved = dup(1), null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        int test = ai_test;
        ai_test = 1;
        game_front shown = game_ui;
        game_ui = headless_front;
        history_keep(1);
        numplayers = 6;
        numsq = 12;
        piecesowned = 7;
        const int kinds[6] = {4, 5, 5, 5, 5, 5};  // Mega-X, five Masters
        for (int s = 1; s <= 6; s++) {
            snprintf(player[s].name, sizeof player[s].name, "%s%d", ai_name_list[kinds[s - 1]], s);
            player[s].ai_func = ai_list[kinds[s - 1]].ai_func;
            player[s].ai_var = ai_list[kinds[s - 1]].ai_var;
        }
        game_seed = 2026;
        setupgame();
        game_seed = 0;
        new_game_board();
        // All but the last turn: the game is not over.
        while (empty_left() > 1 && play_turn()) {
        }
        end = the_game;
        last_turn_of_seat1 = undo_point(1);
        game_ui = shown;
        ai_test = test;
        fflush(stdout);
        dup2(saved, 1);
        close(saved);
        close(null);
    }
    static int empty_left() { return gameboard->empty_squares(); }
};

big_game& the_big_game()
{
    static big_game g;
    return g;
}

// Ctrl+Z at the end of the big game: back to the start of seat 1's last
// turn (the redo that puts the game back is not counted).
void BM_Undo(benchmark::State& state)
{
    big_game& g = the_big_game();
    game_restore(g.end);
    char why[120];
    for (auto _ : state) {
        if (!undo_to(g.last_turn_of_seat1, why, sizeof why)) state.SkipWithError(why);
        benchmark::DoNotOptimize(the_game.cplayer);
        state.PauseTiming();
        redo(why, sizeof why);
        state.ResumeTiming();
    }
    state.counters["turns"] = g.end.game_rec_done;
}
BENCHMARK(BM_Undo)->Unit(benchmark::kMicrosecond);

// The same undo as it was done before: the game replayed from its seed to
// that turn, every computer player asked again.
void BM_UndoByReplay(benchmark::State& state)
{
    big_game& g = the_big_game();
    game_record whole = g.end.game_rec;
    char why[120];
    for (auto _ : state) {
        if (!replay_game(whole, g.last_turn_of_seat1, why, sizeof why)) state.SkipWithError(why);
        benchmark::DoNotOptimize(the_game.cplayer);
    }
    game_restore(g.end);
}
BENCHMARK(BM_UndoByReplay)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a turn pays for its save: the record handed to the writer.
void BM_SaveTurn(benchmark::State& state)
{
    big_game& g = the_big_game();
    game_restore(g.end);
    std::string path = "bench_vorna.sav";
    const char* was = save_file_name;
    save_file_name = path.c_str();
    for (auto _ : state) save_game_soon();
    char why[200];
    save_game_now(why, sizeof why);  // the last one written
    save_file_name = was;
    unlink(path.c_str());
    state.counters["turns"] = g.end.game_rec_done;
}
BENCHMARK(BM_SaveTurn)->Unit(benchmark::kMicrosecond);

// What the writer does with it: the record written beside the program
// (a temporary file flushed to the disk, renamed over the save).
void BM_SaveTurnWrite(benchmark::State& state)
{
    big_game& g = the_big_game();
    game_record r = g.end.game_rec;
    r.turns.resize(g.end.game_rec_done);
    char why[200];
    for (auto _ : state)
        if (!record_save("bench_vorna.sav", r, why, sizeof why)) state.SkipWithError(why);
    unlink("bench_vorna.sav");
}
BENCHMARK(BM_SaveTurnWrite)->Unit(benchmark::kMicrosecond);

// "yes" to "resume the last game?" at the end of the big game: the game
// worked out ahead (while the intro and the question showed) is taken from
// the child that worked it out, with the starts of its turns, and put in
// place. The child's own work is not counted.
void BM_Resume(benchmark::State& state)
{
    big_game& g = the_big_game();
    game_record r = g.end.game_rec;
    r.turns.resize(g.end.game_rec_done);
    r.signature = built_rules_signature();
    char why[200];
    for (auto _ : state) {
        state.PauseTiming();
        free_game();
        if (!resume_ahead_start(r, resume_saved_game) || !resume_ahead_ready(-1)) state.SkipWithError("no child");
        state.ResumeTiming();
        if (take_saved_game(r, why, sizeof why) != 1) state.SkipWithError(why);
        benchmark::DoNotOptimize(the_game.cplayer);
    }
    state.counters["turns"] = g.end.game_rec_done;
    game_restore(g.end);
}
BENCHMARK(BM_Resume)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same resume worked out after "yes": the game played again from its
// seed, every computer player asked again (what the child does).
void BM_ResumeByReplay(benchmark::State& state)
{
    big_game& g = the_big_game();
    game_record r = g.end.game_rec;
    r.turns.resize(g.end.game_rec_done);
    r.signature = built_rules_signature();
    char why[200];
    for (auto _ : state) {
        if (!resume_saved_game(r, why, sizeof why)) state.SkipWithError(why);
        benchmark::DoNotOptimize(the_game.cplayer);
    }
    game_restore(g.end);
}
BENCHMARK(BM_ResumeByReplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
