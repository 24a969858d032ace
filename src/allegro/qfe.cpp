// Settings: reading vorna.cfg at start-up, and the set-up dialogs.
#include <allegro.h>
#include <dumb.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "adime.h"
#include "dsound.h"
#include "frame.h"
#include "albgi.h"
#include "input.h"
#include "paths.h"
#include "qfe.h"
#include "seed.h"
#include "screen_sizes.h"
#include "settingsfile.h"
#include "screen.h"
#include "vorna.h"
#include "vorna_ai.h"

const char* const startupplayernames[7] = {"nobody",  "Brannock", "Fat Marmot", "Master Ree",
                                           "Velmog",  "Big Pim",  "Dr Q"};

static const char* const section = "main";

// data_dir as the settings have it, and the folder the data was found in
// (what data_dir holds after the settings are read). A found folder is not
// written back into the settings: an install that moves would break them.
static char data_dir_setting[MAX_DIR_LEN];
static char data_dir_found[MAX_DIR_LEN];

#ifndef VORNA_RELATIVE_DATA_DIR
#define VORNA_RELATIVE_DATA_DIR ""
#endif

// The style position each seat's set-up dialog opens with. The player record's
// ai_var holds it only until a seat is set up: then it becomes the variant
// the computer player is called with (Holes is position 3, variant 2), and a
// second game's dialog would open on the wrong style.
int player_style[MAX_PLAYERS + 1];

// Copies a text setting into a fixed-size field, cutting what does not fit.
static void read_text(const char* key, const char* def, char* dest, int size)
{
    const char* v = get_config_string(section, key, def);
    if (!v) v = def;
    int len = (int)strlen(v);
    if (len > size - 1) {
        printf("vorna.cfg: %s is longer than %i characters; it was cut.\n", key, size - 1);
        len = size - 1;
    }
    memcpy(dest, v, len);
    dest[len] = 0;
}

// Reads an integer in decimal, whatever its leading zeros ("08" is 8, not
// an octal mistake). Text that is no number gives the default, with a word.
static int read_decimal(const char* key, int def)
{
    const char* s = get_config_string(section, key, nullptr);
    if (!s) return def;
    const char* p = s;
    while (*p == ' ' || *p == '\t') p++;
    int neg = *p == '-';
    if (*p == '-' || *p == '+') p++;
    if (*p < '0' || *p > '9') {
        if (*s) printf("vorna.cfg: %s = %.40s is not a number; using %i.\n", key, s, def);
        return def;
    }
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; p++)
        if (v < 10000000000LL) v = v * 10 + (*p - '0');
    if (neg) v = -v;
    if (v > 2147483647LL) v = 2147483647LL;
    if (v < -2147483647LL) v = -2147483647LL;
    return (int)v;
}

// Reads a game's seed: a whole number from 1 to 4294967295, as the console
// prints it when a game starts; 0 or nothing deals from the clock. Anything
// else is said and the clock deals.
static unsigned read_seed(const char* key)
{
    const char* s = get_config_string(section, key, nullptr);
    if (!s) return 0;
    const char* p = s;
    while (*p == ' ' || *p == '\t') p++;
    size_t n = strcspn(p, " \t");
    if (n == 0 || (n == 1 && p[0] == '0' && !p[1 + strspn(p + 1, " \t")])) return 0;
    unsigned v;
    char why[120];
    if (parse_seed(s, 1, v, why, sizeof why)) return v;
    printf("vorna.cfg: %s = %.40s is not a seed (%s); the games are dealt from the clock.\n", key, s, why);
    return 0;
}

// Reads an integer and keeps it within lo..hi; out-of-range values become
// `fallback` (or the nearest bound when fallback is below lo).
static int read_int(const char* key, int def, int lo, int hi, int fallback)
{
    int v = read_decimal(key, def);
    if (v >= lo && v <= hi) return v;
    int fixed = fallback >= lo ? fallback : (v < lo ? lo : hi);
    printf("vorna.cfg: %s = %i is out of range %i..%i; using %i.\n", key, v, lo, hi, fixed);
    return fixed;
}

void getstartupvals()
{
    adime_callback = my_adime_callback;
    adime_prepare = dialog_looks;
    open_settings_file(the_paths().config_file.c_str());

    char key[20];
    for (int i = 0; i <= MAX_PLAYERS; i++) {
        snprintf(key, sizeof key, "player%i_name", i);
        read_text(key, startupplayernames[i], player[i].name, sizeof player[i].name);
        snprintf(key, sizeof key, "player%i_ai", i);
        player[i].ai_var = read_int(key, 0, 0, NUM_AI_KINDS - 1, 0);
        player_style[i] = player[i].ai_var;
    }

    numplayers = read_int("num_players", 2, 2, MAX_PLAYERS, -1);
    numsq = read_int("board_size", 6, 4, MAX_NUMSQ, -1);
    piecesowned = read_int("hand_size", 3, 3, MAX_HAND, -1);
    ai_test = read_decimal("ai_test", 0);
    ai_wait_timing = read_int("ai_wait_timing", 1800, 0, 60000, -1);
    fast_spinner = read_decimal("fast_spinner", 0) != 0;
    high_contrast = read_decimal("high_contrast", 0) != 0;
    config_seed = read_seed("seed");
    // Beside the settings in the portable mode; otherwise the data is
    // looked for where the game is installed.
    int portable = the_paths().mode == PATHS_PORTABLE;
    read_text("data_dir", portable ? "./" : "", data_dir_setting, sizeof data_dir_setting);
    std::string found = find_data_dir(data_dir_setting, program_dir(), VORNA_RELATIVE_DATA_DIR);
    // Found nowhere: the loaders name the folder the settings gave.
    if (found.empty()) found = data_dir_setting[0] ? data_dir_setting : "./";
    snprintf(data_dir, sizeof data_dir, "%s", found.c_str());
    snprintf(data_dir_found, sizeof data_dir_found, "%s", data_dir);
    std::string shots = portable ? "./" : the_paths().shots_dir + "/";
    read_text("scr_shot_dir", shots.c_str(), scr_shot_dir, sizeof scr_shot_dir);
    read_text("music_dir", "./", music_dir, sizeof music_dir);
    read_text("default_song", "main.it", songtab[0], MAX_SONG_LEN);
    read_text("title_song", "main.it", songtab[1], MAX_SONG_LEN);
    read_text("credits_song", "wasted.it", songtab[2], MAX_SONG_LEN);
    read_text("win_song", "win.it", songtab[3], MAX_SONG_LEN);
    read_text("lose_song", "lose.it", songtab[4], MAX_SONG_LEN);
    dumb_resampling_quality = read_int("music_resampling_quality", 2, 0, 2, -1);
    music_freq = read_int("music_freq", 44100, 8000, 96000, -1);
    music_buffer_size = read_int("music_buffer_size", 6144, 1000, 1000000, -1);
    enable_sound = read_decimal("enable_sound", 1) != 0;
    enable_music = read_decimal("enable_music", 1) != 0;
    sound_vol = read_int("sound_vol", 127, 0, 255, -1);
    music_vol = read_int("music_vol", 60, 0, 255, -1);
    // No size in the file: the first start fits the desktop.
    screen_size_in_file = get_config_string(section, "screen_w", nullptr) != nullptr;
    default_screen_w = read_decimal("screen_w", 640);
    default_screen_h = read_decimal("screen_h", 480);
    windowed_in_file = get_config_string(section, "windowed", nullptr) != nullptr;
    prefer_windowed = read_decimal("windowed", 0) != 0;

    printf("got startup values\n");
}

// ---------------------------------------------------------------------------
// The set-up dialogs.

const int mfreq_list[4] = {8000, 11025, 22050, 44100};

int board_size_index(int side)
{
    // Every side from 4 to the largest has an entry of its own.
    int bs = side - 4;
    if (bs < 0) bs = 0;
    if (bs > MAX_NUMSQ - 4) bs = MAX_NUMSQ - 4;
    return bs;
}

int screen_size_in_file = 1;
int windowed_in_file = 1;

int freq_index_of(int freq)
{
    if (freq >= 44100) return 3;
    if (freq >= 22050) return 2;
    if (freq >= 11025) return 1;
    return 0;
}

// Allegro's set_config_string deletes a key given an empty value; an empty
// directory means something, so an empty value leaves the key as it is.
static void write_text(const char* key, const char* value)
{
    if (value && value[0]) set_config_string(section, key, value);
}

int hand_size_shown(int hand)
{
    return hand < 3 ? 3 : hand > MAX_HAND ? MAX_HAND : hand;
}

void hand_size_apply(int shown)
{
    piecesowned = hand_size_shown(shown);
}

void name_after_dialog(const char* before, char* name, int size)
{
    // The name field edits printable ASCII only and shows a name up to its
    // first other character; a name left as shown keeps the rest.
    int shown = 0;
    while (shown < size - 1 && before[shown] >= 32 && before[shown] <= 126) shown++;
    if (!before[shown] || strlen(name) != (size_t)shown || strncmp(before, name, shown) != 0) return;
    snprintf(name, size, "%s", before);
}

void gamesetup_apply(int bs)
{
    numsq = board_size_index(bs + 4) + 4;
    write_text("data_dir", strcmp(data_dir, data_dir_found) ? data_dir : data_dir_setting);
    write_text("music_dir", music_dir);
    set_config_int(section, "num_players", numplayers);
    set_config_int(section, "board_size", numsq);
    set_config_int(section, "hand_size", piecesowned);
    set_config_int(section, "ai_test", ai_test);
}

void playersetup_apply(int pidx, int ps)
{
    if (pidx < 1 || pidx > MAX_PLAYERS) return;
    if (ps < 0 || ps >= NUM_AI_KINDS) ps = 0;
    char key[20];
    snprintf(key, sizeof key, "player%i_name", pidx);
    write_text(key, player[pidx].name);
    snprintf(key, sizeof key, "player%i_ai", pidx);
    set_config_int(section, key, ps);
    player_style[pidx] = ps;
    player[pidx].ai_func = ai_list[ps].ai_func;
    player[pidx].ai_var = ai_list[ps].ai_var;
}

void screen_writeback()
{
    set_config_int(section, "screen_w", default_screen_w);
    set_config_int(section, "screen_h", default_screen_h);
    set_config_int(section, "windowed", prefer_windowed ? 1 : 0);
}

void sound_options_writeback(int freq_index, int old_fi, int old_mbs)
{
    set_config_int(section, "music_resampling_quality", dumb_resampling_quality);
    if (freq_index != old_fi || music_buffer_size != old_mbs) {
        if (freq_index < 0 || freq_index > 3) freq_index = 3;
        music_freq = mfreq_list[freq_index];
        set_config_int(section, "music_freq", music_freq);
        set_config_int(section, "music_buffer_size", music_buffer_size);
        reset_music();
    }
    set_config_int(section, "ai_wait_timing", ai_wait_timing);
    set_config_int(section, "fast_spinner", fast_spinner ? 1 : 0);
    set_config_int(section, "high_contrast", high_contrast ? 1 : 0);
    set_config_int(section, "enable_sound", enable_sound ? 1 : 0);
    set_config_int(section, "enable_music", enable_music ? 1 : 0);
    set_config_int(section, "sound_vol", sound_vol);
    set_config_int(section, "music_vol", music_vol);
    save_settings();
}

void qfe_gamesetup()
{
    // A key that skipped the intro asks for nothing (not to quit, no help,
    // no screenshot).
    latch_forget_all(game_input);
    set_mood(1);
    initgamedlg();
    for (int i = 1; i <= numplayers; i++) initplayerdlg(i);
    save_settings();
}

void initgamedlg()
{
    int bs = board_size_index(numsq);
    int hs = hand_size_shown(piecesowned);
    adime_lowlevel_dialogf("Game Setup", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160,
                           "Players [2-6]:%pint[2,6]"
                           "Board Size:%list[,4 x 4 (Tiny);5 x 5 (Small);6 x 6 (Medium);"
                           "7 x 7 (Large);8 x 8 (Extra Large);9 x 9;10 x 10;11 x 11;12 x 12]"
                           "Hand Size:%pint[3,7]"
                           "Video/Sound:%button[Configure...]"
                           "%buttonrow[OK;CTRL+O;ENTER]",
                           &numplayers, &bs, &hs, sound_options_dlg, ok_adime);
    hand_size_apply(hs);
    gamesetup_apply(board_size_index(bs + 4));
}

void initplayerdlg(int pidx)
{
    if (pidx < 1 || pidx > MAX_PLAYERS) return;
    // The list shows the kinds from the weakest to the strongest.
    static const char* shown[NUM_AI_KINDS];
    for (int p = 0; p < NUM_AI_KINDS; p++) shown[p] = ai_name_list[ai_kind_at(p)];
    int ps = ai_position_of(player_style[pidx]);
    char before[sizeof player[pidx].name];
    memcpy(before, player[pidx].name, sizeof before);
    char ttl[50];
    snprintf(ttl, sizeof ttl, "Player %i Setup", pidx);
    adime_lowlevel_dialogf(ttl, ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 200,
                           "Name:%string[26]Player Style:%vlist[]%buttonrow[OK;CTRL+O;ENTER]",
                           player[pidx].name, &ps, (char**)shown, NUM_AI_KINDS, ok_adime);
    name_after_dialog(before, player[pidx].name, sizeof player[pidx].name);
    playersetup_apply(pidx, ai_kind_at(ps));
}

// Sets the screen mode chosen in Video/Sound Options, falling back to
// 640x480. Returns 1 when one of them is set; 0 when neither could be set and
// the mode the game was running in was set again (the game cannot go on
// without a screen, so failing that too ends the run).
static int change_screen_mode(int w, int h, int old_w, int old_h, int old_windowed)
{
    int ok = 1;
    default_screen_w = w;
    default_screen_h = h;
    if (set_screen_mode(prefer_windowed, default_screen_w, default_screen_h) != 0) {
        default_screen_w = 640;
        default_screen_h = 480;
        if (set_screen_mode(prefer_windowed, default_screen_w, default_screen_h) != 0) {
            allegro_message("Could not set video mode. Reason: %s\n", allegro_error);
            ok = 0;
            default_screen_w = old_w;
            default_screen_h = old_h;
            prefer_windowed = old_windowed;
            if (set_screen_mode(prefer_windowed, old_w, old_h) != 0) {
                set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
                allegro_message("Could not set video mode. Reason: %s\n", allegro_error);
                exit(1);
            }
        }
    }
    // Same size: the back buffer still fits; else rebuild it and the pictures.
    if (buffer && buffer->w == SCREEN_W && buffer->h == SCREEN_H)
        blit(buffer, screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
    else
        reinit_graphics();
    frame_reset();
    return ok;
}

int sound_options_dlg(DIALOG*)
{
    // The usual sizes up to the desktop's, with the size in use chosen.
    int desk_w = 0, desk_h = 0;
    if (get_desktop_resolution(&desk_w, &desk_h) != 0) desk_w = desk_h = 0;
    screen_size_list sizes = usual_sizes_upto(desk_w, desk_h, SCREEN_W, SCREEN_H);
    char entries[MAX_SCREEN_SIZES * 12];
    screen_size_entries(sizes, entries, sizeof entries);
    char format[1024];
    snprintf(format, sizeof format,
             "Graphics mode:%%list[,%s]"
             "Windowed:%%bool[]"
             "High Contrast:%%bool[]"
             "%%line[]"
             "AI Wait (ms):%%pint[0,5000]"
             "Fast Spinner:%%bool[]"
             "%%line[]"
             "SFX Volume [0-255]:%%pint[0,255]"
             "Allow SFX:%%bool[]"
             "Music Volume [0-255]:%%pint[0,255]"
             "Allow Music:%%bool[]"
             "%%line[]"
             "Advanced Sound:%%nothing[]"
             "Resample Quality: %%list[,Poor;Normal;High]"
             "Music Freq: %%list[,8000;11025;22050;44100]"
             "Music Buffer (bytes): %%pint[1000,1000000]",
             entries);
    int graphics_mode_index = screen_size_index(sizes, SCREEN_W, SCREEN_H);
    if (graphics_mode_index < 0) graphics_mode_index = 0;
    int old_gmx = graphics_mode_index;
    int old_windowed = prefer_windowed;
    int freq_index = freq_index_of(music_freq);
    int old_fi = freq_index;
    int old_mbs = music_buffer_size;
    int old_w = default_screen_w, old_h = default_screen_h;
    int old_contrast = high_contrast;

    dialog_escape_cancels++;  // Escape is this dialog's Cancel
    adime_dialogf("Video/Sound Options", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160, format,
                  &graphics_mode_index, &prefer_windowed, &high_contrast, &ai_wait_timing, &fast_spinner,
                  &sound_vol, &enable_sound, &music_vol, &enable_music,
                  &dumb_resampling_quality, &freq_index, &music_buffer_size);
    dialog_escape_cancels--;
    // The Escape that cancelled it asks nothing more of the game.
    latch_forget_key(game_input, KEY_ESC);

    if (graphics_mode_index < 0 || graphics_mode_index >= sizes.n) graphics_mode_index = old_gmx;
    if (graphics_mode_index != old_gmx || prefer_windowed != old_windowed) {
        if (change_screen_mode(sizes.w[graphics_mode_index], sizes.h[graphics_mode_index], old_w, old_h,
                               old_windowed))
            screen_writeback();
    } else if (high_contrast != old_contrast && buffer) {
        // The background picture comes back, or goes: the pictures anew.
        reinit_graphics();
        outstr(vornastr);
    }
    sound_options_writeback(freq_index, old_fi, old_mbs);

    show_mouse(screen);
    unscare_mouse();
    return ADIME_REDRAW;
}

int ok_adime(DIALOG*, int)
{
    return ADIME_CLOSE;
}

int dialog_escape_cancels = 0;

// Escape or the close button while a dialog is open: the quit question over
// the dialog. No puts the screen back as it was and the dialog goes on.
static void offer_quit_in_dialog()
{
    static int asking = 0;
    if (!someone_watching() || asking || !buffer) return;
    int esc = latch_take_key(game_input, KEY_ESC);
    if (dialog_escape_cancels) esc = 0;
    if (!esc && !want_to_quit) return;
    asking = 1;
    BITMAP* keep = create_bitmap(buffer->w, buffer->h);
    if (keep) blit(buffer, keep, 0, 0, 0, 0, buffer->w, buffer->h);
    scare_mouse();
    blit(screen, buffer, 0, 0, 0, 0, buffer->w, buffer->h);
    unscare_mouse();
    ask_quit(0);  // the dialog stays as it is behind the question
    scare_mouse();
    blit(buffer, screen, 0, 0, 0, 0, buffer->w, buffer->h);
    unscare_mouse();
    if (keep) {
        blit(keep, buffer, 0, 0, 0, 0, buffer->w, buffer->h);
        destroy_bitmap(keep);
    }
    show_mouse(screen);
    clear_keybuf();  // the answer's key is not for the dialog
    asking = 0;
}

void my_adime_callback(DIALOG*)
{
    check_sound();
    check_screen_shot();
    offer_quit_in_dialog();
    // Clicks on a dialog are the dialog's: none is left for the game.
    latch_forget_clicks(game_input);
}
