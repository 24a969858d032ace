// Settings: reading vorna.cfg at start-up.
#include <allegro.h>
#include <dumb.h>
#include <stdio.h>
#include <string.h>

#include "dsound.h"
#include "qfe.h"
#include "vorna.h"

// Holds the settings with built-in defaults and overwrites them when getstartupvals reads the
// configuration file. Text passes through read_text, which cuts it to its field, and bounded
// numbers through read_int, which replaces what lies outside the range; both report a correction
// on the console and carry on. Besides the variables here, the run fills the player names and
// ai_var, the board and hand sizes, the song table and DUMB's resampling quality.
int ai_test = 0;
int ai_wait_timing = 1800;
int fast_spinner = 0;
char data_dir[MAX_DIR_LEN] = "./";
char scr_shot_dir[MAX_DIR_LEN] = "./";
char music_dir[MAX_DIR_LEN] = "./";
int music_freq = 44100;
int music_buffer_size = 6144;
int enable_sound = 1;
int enable_music = 1;
int sound_vol = 127;
int music_vol = 60;
int default_screen_w = 640;
int default_screen_h = 480;
int prefer_windowed = 0;

// Default names indexed by player number, from 0 up to MAX_PLAYERS (6); a larger MAX_PLAYERS needs
// more entries here.
const char* const startupplayernames[7] = {"nobody",  "Brannock", "Fat Marmot", "Master Ree",
                                           "Velmog",  "Big Pim",  "Dr Q"};

static const char* const section = "main";

// Copies a text setting into a fixed-size field, cutting what does not fit.
static void read_text(const char* key, const char* def, char* dest, int size)
{
    const char* v = get_config_string(section, key, def);
    if (!v) v = def;
    int len = (int)strlen(v);
    // One byte is kept for the closing NUL: a 200-byte directory field holds 199 characters.
    if (len > size - 1) {
        printf("vorna.cfg: %s is longer than %i characters; it was cut.\n", key, size - 1);
        len = size - 1;
    }
    memcpy(dest, v, len);
    dest[len] = 0;
}

// Reads an integer and keeps it within lo..hi; out-of-range values become
// `fallback` (or the nearest bound when fallback is below lo).
static int read_int(const char* key, int def, int lo, int hi, int fallback)
{
    int v = get_config_int(section, key, def);
    if (v >= lo && v <= hi) return v;
    // A fallback below lo, such as -1, asks for the nearest bound: board_size 20 in 4..12 gives
    // 12, and 2 gives 4. Callers must keep the fallback at or below hi.
    int fixed = fallback >= lo ? fallback : (v < lo ? lo : hi);
    printf("vorna.cfg: %s = %i is out of range %i..%i; using %i.\n", key, v, lo, hi, fixed);
    return fixed;
}

void getstartupvals()
{
    // Comes first, because the reads below take their values from the file chosen here.
    set_config_file(CONFIG_FILE_NAME);

    char key[20];
    for (int i = 0; i <= MAX_PLAYERS; i++) {
        snprintf(key, sizeof key, "player%i_name", i);
        read_text(key, startupplayernames[i], player[i].name, sizeof player[i].name);
        snprintf(key, sizeof key, "player%i_ai", i);
        // The fallback 0 is not below lo, so a 9 here becomes 0, not 4.
        player[i].ai_var = read_int(key, 0, 0, 4, 0);
    }

    numplayers = read_int("num_players", 2, 2, MAX_PLAYERS, -1);
    // The upper limits are the dimensions of the board and hand arrays, so loops up to these sizes
    // stay inside them.
    numsq = read_int("board_size", 6, 4, MAX_NUMSQ, -1);
    piecesowned = read_int("hand_size", 3, 3, MAX_HAND, -1);
    ai_test = get_config_int(section, "ai_test", 0);
    ai_wait_timing = read_int("ai_wait_timing", 1800, 0, 60000, -1);
    fast_spinner = get_config_int(section, "fast_spinner", 0) != 0;
    read_text("data_dir", "./", data_dir, sizeof data_dir);
    read_text("scr_shot_dir", "./", scr_shot_dir, sizeof scr_shot_dir);
    read_text("music_dir", "./", music_dir, sizeof music_dir);
    read_text("default_song", "main.it", songtab[0], MAX_SONG_LEN);
    read_text("title_song", "main.it", songtab[1], MAX_SONG_LEN);
    read_text("credits_song", "wasted.it", songtab[2], MAX_SONG_LEN);
    read_text("win_song", "win.it", songtab[3], MAX_SONG_LEN);
    read_text("lose_song", "lose.it", songtab[4], MAX_SONG_LEN);
    dumb_resampling_quality = read_int("music_resampling_quality", 2, 0, 2, -1);
    music_freq = read_int("music_freq", 44100, 8000, 96000, -1);
    music_buffer_size = read_int("music_buffer_size", 6144, 1000, 1000000, -1);
    enable_sound = get_config_int(section, "enable_sound", 1) != 0;
    enable_music = get_config_int(section, "enable_music", 1) != 0;
    sound_vol = read_int("sound_vol", 127, 0, 255, -1);
    music_vol = read_int("music_vol", 60, 0, 255, -1);
    default_screen_w = get_config_int(section, "screen_w", 640);
    default_screen_h = get_config_int(section, "screen_h", 480);
    prefer_windowed = get_config_int(section, "windowed", 0) != 0;

    printf("got startup values\n");
}
