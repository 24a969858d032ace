// The hint: the strongest kind's move for the human to move, thought out in
// a thread, then shown through the placement preview.
#include "hint.h"
#include "human_turn.h"

#include <stdio.h>

#include <atomic>
#include <thread>

#include "front.h"
#include "preview.h"
#include "replay.h"
#include "screen.h"
#include "vorna_ai.h"

namespace {

std::thread worker;
std::atomic<int> done{0};
int running = 0;
ai_move found;
BOARD* thinking_on = nullptr;
int for_player = 0;

void think(BOARD* b, int who)
{
    const ai_container& k = ai_list[ai_kind_at(NUM_AI_KINDS - 1)];
    // One level down: the search says nothing on the status line from here.
    ai_depth++;
    k.ai_func(found, b, who, k.ai_var);
    ai_depth--;
    done = 1;
}

void join()
{
    if (!running) return;
    gm_stop = 1;
    worker.join();
    gm_stop = 0;
    running = 0;
    delete thinking_on;
    thinking_on = nullptr;
}

}  // namespace

void hint_text(const ai_move& mv, char* out, int size)
{
    const spot& c = player[cplayer].got[mv.play_card];
    if (is_action_card(c.t)) {
        snprintf(out, size, "hint: play the %s.", piecestr[c.t]);
        return;
    }
    if (c.t == wild)
        snprintf(out, size, "hint: wild as %s on [%i,%i].", piecestr[mv.wild_choice], mv.play_x, mv.play_y);
    else if (c.m > 1)
        snprintf(out, size, "hint: %s x%i on [%i,%i].", piecestr[c.t], c.m, mv.play_x, mv.play_y);
    else
        snprintf(out, size, "hint: %s on [%i,%i].", piecestr[c.t], mv.play_x, mv.play_y);
}

int hint_start()
{
    if (running || !someone_watching() || replaying_game() || !gameboard || cplayer < 1 || cplayer > numplayers) return 0;
    if (player[cplayer].ai_func) return 0;
    preview_unpin();
    // The thread reads the player table, which stays as it is while the
    // human's turn waits, and a board of its own.
    thinking_on = gameboard->copy();
    for_player = cplayer;
    done = 0;
    gm_stop = 0;
    running = 1;
    worker = std::thread(think, thinking_on, cplayer);
    game_ui.show.status("thinking of a hint... (your move is still yours)");
    return 1;
}

int hint_thinking()
{
    return running && !done;
}

int hint_poll()
{
    if (!running || !done) return 0;
    join();
    if (for_player != cplayer || player[cplayer].ai_func) return 0;
    ai_move mv = found;
    if (mv.play_card < 0 || mv.play_card >= piecesowned) return 0;
    pick_card(mv.play_card);
    spot c = player[cplayer].got[mv.play_card];
    if (c.t == wild) c.t = (ptyp)mv.wild_choice;
    if (!is_action_card(c.t)) preview_pin(c, mv.play_x, mv.play_y);
    char text[SAY_SIZE / 2], note[SAY_SIZE];
    hint_text(mv, text, sizeof text);
    game_ui.show.status(text);
    snprintf(note, sizeof note, "%.25s asks for a %s", player[cplayer].name, text);
    gamelog->add(note);
    return 1;
}

void hint_cancel()
{
    join();
    preview_unpin();
}
