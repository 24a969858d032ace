// The cross card on the game's screen: the option list, the stake dialog,
// the status line and the pauses it plays out with.
#include <allegro.h>

#include "adime.h"
#include "cross.h"
#include "qfe.h"

static int ask_option(int count)
{
    int pos = 0;
    adime_lowlevel_dialogf("wacha want?", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 240,
                           "%vlist[]%buttonrow[OK;CTRL+O;ENTER]", &pos, (char**)cross_menu, count,
                           ok_adime);
    return pos;
}

static int ask_stake(int max_bet)
{
    char edit[80];
    stake_format(edit, sizeof edit, max_bet);
    int stake = 0;
    adime_lowlevel_dialogf("How much do you want to bet?", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE,
                           200, edit, &stake, ok_adime);
    return stake;
}

// The background anew, and the game drawn over it at once, so that no part
// of a dialog or of the wheel stays behind. The status line keeps its text.
static void clear_screen()
{
    BITMAP* status = nullptr;
    if (buffer) {
        status = create_bitmap(buffer->w, top);
        if (status) blit(buffer, status, 0, 0, 0, 0, buffer->w, top);
    }
    clearscr();
    draw_game_screen();
    if (status) {
        blit(status, buffer, 0, 0, 0, 0, status->w, status->h);
        destroy_bitmap(status);
    }
}

static void show_frame()
{
    blinkmouse();
}

cross_front cross_ui = {
    ask_option, pick_enemy, getelechoice, ask_stake,
    clear_screen, outstr, show_frame, game_rest, game_rest_nodraw,
    wheel_open, wheel_needle, wheel_close,
};
