// Settings file and the set-up dialogs.
#ifndef QFE_H
#define QFE_H

struct DIALOG;

#include "settings.h"

extern const char* const startupplayernames[7];
// The kind (index of ai_name_list) each seat's set-up dialog opens with:
// read from "player%i_ai", then the position last chosen for the seat.
extern int player_style[];

// Reads vorna.cfg into the settings (see settingsfile.h for how the file
// is read and saved).
void getstartupvals();

// The set-up dialogs.
void qfe_gamesetup();
void initgamedlg();
void initplayerdlg(int pidx);
int sound_options_dlg(DIALOG* d);
int ok_adime(DIALOG* d, int n);
void my_adime_callback(DIALOG* d);
// Above 0 while a dialog is open whose Cancel is Escape: Escape then does
// not ask to quit.
extern int dialog_escape_cancels;

// What the set-up dialogs show and write back, apart from the dialogs
// themselves. The writers use the open settings file, section "main".
int board_size_index(int side);         // position in the board size list
// 0 when vorna.cfg gave no window size: the first start fits the desktop.
extern int screen_size_in_file;
// 0 when vorna.cfg did not say whether the game runs in a window.
extern int windowed_in_file;
int freq_index_of(int freq);            // position in 8000, 11025, 22050, 44100
extern const int mfreq_list[4];
// The hand size the Game Setup dialog shows (3 to 6), and the hand size
// after it closed with `shown` (a hand of 7 from the file stays while 6 is
// left chosen).
int hand_size_shown(int hand);
void hand_size_apply(int shown);
// A player set-up dialog closed with `name`; `before` is the name it was
// opened with. A name the dialog could not show whole (letters beyond
// ASCII, as in "Zoë") and that was left as shown is kept whole.
void name_after_dialog(const char* before, char* name, int size);
// Game Setup closed: the board side comes from the list position bs (a side
// above 8 from the file stays while "Extra Large" is left chosen).
void gamesetup_apply(int bs);
// A player set-up dialog closed with kind ps (index of ai_name_list) for
// seat pidx.
void playersetup_apply(int pidx, int ps);
// Video/Sound Options closed: the sound keys, and the music settings when
// the frequency position or the buffer size changed; flushes the file.
void sound_options_writeback(int freq_index, int old_fi, int old_mbs);
// Video/Sound Options closed with a new screen mode set.
void screen_writeback();

// Sets a screen mode of w x h, in a window or full screen, and gives the
// window its title, close button and background running (startup.cpp).
// Returns 0 on success, as set_gfx_mode does.
int set_screen_mode(int windowed, int w, int h);

#endif
