// Sound effects and music: the samples of sounds.dat, played from the side
// of the board they happen on, and one song at a time chosen by the mood of
// the program (title, game, win, lose).
#include <aldumb.h>
#include <allegro.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "datcheck.h"
#include "datload.h"
#include "dsound.h"
#include "musiccheck.h"
#include "qfe.h"
#include "screen.h"
#include "vorna.h"

char songtab[5][MAX_SONG_LEN] = {"main.it", "main.it", "wasted.it", "win.it", "lose.it"};

DATAFILE* sounds = nullptr;
int cur_mood = 0;
int next_mood = 0;
int was_playing_song = 0;
int midi_player = 0;
int my_dumb_song_over = 0;
int old_music_volume = 0;

static MIDI* the_song = nullptr;
static DUH* the_song_duh = nullptr;
static AL_DUH_PLAYER* dumb_player = nullptr;

static void dumb_exit_at_end()
{
    dumb_exit();
}

void init_sound()
{
    set_volume_per_voice(0);
    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0) {
        enable_music = 0;
        enable_sound = 0;
        allegro_message("Error initialising sound system\n%s\n", allegro_error);
        return;
    }
    if (digi_card == DIGI_NONE) {
        // The search ended on the silent driver: no sound card or server.
        // That is a normal machine for this game (and its unattended test
        // mode), so it is said on the console, not in a box to click away.
        remove_sound();
        enable_music = 0;
        enable_sound = 0;
        printf("Error initialising sound system\nNo sound card or sound server was found; "
               "continuing without sound.\n");
        return;
    }
    printf("Sound Detected...\n");
    atexit(dumb_exit_at_end);
    dumb_register_stdfiles();
    dumb_it_max_to_mix = 128;
    load_sounds();
}

// A sample file of another make: said in a box, effects off.
static void wrong_sample_set(const char* path, int count)
{
    allegro_message("Sound file \"%s\" apears to belong to be the wrong version.\n"
                    "Count = %i (should be %i) Continuing without sounds.\n",
                    path, count - 1, NUM_SAMPLES);
    enable_sound = 0;
}

int load_sounds()
{
    char path[MAX_DIR_LEN];
    if (snprintf(path, sizeof path, "%s/sounds.dat", data_dir) >= (int)sizeof path) {
        printf("The sound folder \"%s\" is too long a name; continuing without sounds.\n", data_dir);
        enable_sound = 0;
        return 0;
    }
    // The library's loader is not safe on a cut or forged file: the file's
    // structure is checked first, and its objects counted.
    char why[200];
    datobj_info info[NUM_SAMPLES + 1];
    std::vector<unsigned char> plain;
    int count = datafile_check_plain(path, info, NUM_SAMPLES + 1, plain, why, sizeof why);
    if (count < 0) {
        printf("\"%s\": %s.\n", path, why);
        printf("Unable to open \"%s\" continuing without sounds.\n", path);
        enable_sound = 0;
        return 0;
    }
    if (count - 1 != NUM_SAMPLES) {
        wrong_sample_set(path, count);
        return 0;
    }
    for (int i = 0; i < NUM_SAMPLES; i++)
        if (info[i].type != DATCHECK_SAMPLE) {
            printf("\"%s\": object %i is not a sample.\n", path, i);
            wrong_sample_set(path, count);
            return 0;
        }
    sounds = load_checked_datafile(path, plain);
    if (!sounds) {
        printf("Unable to open \"%s\" continuing without sounds.\n", path);
        enable_sound = 0;
        return 0;
    }
    count = 0;
    while (sounds[count].type != DAT_END) count++;
    if (count - 1 != NUM_SAMPLES) {
        unload_datafile(sounds);
        sounds = nullptr;
        wrong_sample_set(path, count);
        return 0;
    }
    printf("Sounds loaded from \"%s\".\n", path);
    // Effects stay as the settings have them: switched off, they stay off.
    if (!music_dir[0]) printf("No music dir. Continuing without custom music.\n");
    return 1;
}

int sound_pan(int x)
{
    int half = numsq / 2;
    return (int)floor(127 + 180.0 * (x - half) / (double)numsq);
}

void do_sound(int idx, int x, int, int amp)
{
    if (idx < 0 || idx >= NUM_SAMPLES || !enable_sound || !sounds || !someone_watching()) return;
    play_sample((SAMPLE*)sounds[idx].dat, amp, sound_pan(x), 1000, 0);
}

void set_mood(int mood)
{
    // The unattended test mode plays its games in silence.
    if (music_vol == 0 || !enable_music || !someone_watching()) return;
    if (mood == cur_mood && was_playing_song == 1) return;
    printf("set_mood %i\n", mood);
    int slot = (mood == 5 || mood < 0 || mood > 5) ? 0 : mood;
    char path[MAX_DIR_LEN];
    if (!song_path(path, sizeof path, slot) || !load_song(path)) {
        if (song_path(path, sizeof path, 0)) load_song(path);
    }
    next_mood = cur_mood = mood;
}

int song_path(char* path, int size, int slot)
{
    if (snprintf(path, size, "%s/%s", data_dir, songtab[slot]) < size) return 1;
    printf("unable to load music file(%s/%s): the name is too long.\n", data_dir, songtab[slot]);
    return 0;
}

static void stop_song()
{
    if (dumb_player) al_stop_duh(dumb_player);
    dumb_player = nullptr;
    if (the_song_duh) unload_duh(the_song_duh);
    the_song_duh = nullptr;
    if (the_song) {
        stop_midi();
        destroy_midi(the_song);
    }
    the_song = nullptr;
    midi_player = 0;
}

// A module from checked bytes: the first loader, in the game's order, whose
// format the bytes pass.
DUH* read_module(const unsigned char* data, size_t size)
{
    static const int order[4] = {mus_xm, mus_it, mus_s3m, mus_mod};
    for (int fmt : order) {
        if (!music_file_ok(fmt, data, size)) continue;
        DUMBFILE* f = dumbfile_open_memory((const char*)data, (long)size);
        if (!f) return nullptr;
        DUH* duh = nullptr;
        switch (fmt) {
        case mus_xm: duh = dumb_read_xm(f); break;
        case mus_it: duh = dumb_read_it(f); break;
        case mus_s3m: duh = dumb_read_s3m(f); break;
        default: duh = dumb_read_mod(f); break;
        }
        dumbfile_close(f);
        if (duh) return duh;
    }
    return nullptr;
}

int load_song(const char* name)
{
    stop_song();
    std::vector<unsigned char> data;
    int readable = read_music_file(name, data);

    if (readable && midi_file_ok(data.data(), data.size())) {
        MIDI* m = load_midi(name);
        if (m) {
            printf("load midi(%s).\n", name);
            play_midi(m, 0);
            the_song = m;
            midi_player = 1;
            return 1;
        }
    }
    DUH* duh = readable ? read_module(data.data(), data.size()) : nullptr;
    if (!duh) {
        printf("unable to load music file(%s).\n", name);
        return 0;
    }
    printf("load Xm(%s).\n", name);
    AL_DUH_PLAYER* dp = al_start_duh(duh, 1, 0, music_vol / 255.0f, music_buffer_size, music_freq);
    if (dp) {
        DUMB_IT_SIGRENDERER* itsr = duh_get_it_sigrenderer(al_duh_get_sigrenderer(dp));
        if (itsr) {
            dumb_it_set_loop_callback(itsr, my_endsong_callback, nullptr);
            dumb_it_set_xm_speed_zero_callback(itsr, my_endsong_callback, nullptr);
        }
        my_dumb_song_over = 0;
    }
    dumb_player = dp;
    the_song_duh = duh;
    midi_player = 0;
    return 1;
}

int my_endsong_callback(void*)
{
    my_dumb_song_over = 1;
    printf("song died!\n");
    return 0;
}

void reset_music()
{
    int mood = cur_mood;
    cur_mood = -1;
    set_mood(mood);
}

int music_playing()
{
    return the_song || the_song_duh;
}

int music_player_running()
{
    return dumb_player || the_song;
}

void check_sound()
{
    int v = enable_music ? music_vol : 0;
    if (v != old_music_volume) {
        if (dumb_player) al_duh_set_volume(dumb_player, v / 255.0f);
        set_volume(255, v);
        printf("volume change %i => %i.\n", old_music_volume, v);
        old_music_volume = v;
    }
    int ended = 0;
    if (midi_player && the_song && midi_pos < 0) ended = 1;
    if (dumb_player && v != 0 && (al_poll_duh(dumb_player) || my_dumb_song_over)) ended = 1;
    if (!ended) {
        was_playing_song = 1;
        return;
    }
    // A song that ends again at once is not reloaded again, nor announced
    // on every frame, until a song has been seen playing.
    if (was_playing_song == 1) {
        printf("song ended!\n");
        was_playing_song = 0;
        set_mood(next_mood);
    }
}

void stop_music()
{
    stop_song();
}
