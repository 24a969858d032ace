// Sound effects and music.
#ifndef DSOUND_H
#define DSOUND_H

#include "qfe.h"

#include <stddef.h>

struct DATAFILE;
struct DUH;

#define NUM_SAMPLES 21  // sounds.dat: samples 0 to 20, then one more object

extern char songtab[5][MAX_SONG_LEN];
extern DATAFILE* sounds;       // the samples; null when effects are off
extern int cur_mood;           // mood of the song last loaded; -1 forces a reload
extern int next_mood;          // mood reloaded when the song ends
extern int was_playing_song;   // 1 once a song has been seen playing
extern int midi_player;        // 1 when the song is a MIDI song
extern int my_dumb_song_over;  // set by the module's loop callback
extern int old_music_volume;   // the music volume last applied

// Installs the sound drivers and loads the samples (once, at start-up).
void init_sound();
// Loads "<data_dir>/sounds.dat" into `sounds`; 0 (effects off) when it is
// missing or not the game's sample set.
int load_sounds();
// Plays sample idx at volume amp, from the side of board column x.
void do_sound(int idx, int x, int y, int amp);
// Pan of a sound at board column x: left edge 37, centre 127.
int sound_pan(int x);
// Switches the music to the song of a mood: 1 title, 3 win, 4 lose, 5 game.
void set_mood(int mood);
// "<data_dir>/<song of the slot>" into path; 0 when it does not fit.
int song_path(char* path, int size, int slot);
// Loads and starts a song (MIDI, XM, IT, S3M or MOD); 1 when loaded.
int load_song(const char* name);
int my_endsong_callback(void* data);
// Reloads the current mood's song from its start.
void reset_music();
// Once a frame: feeds the music, applies volume changes, restarts a song
// that has ended.
void check_sound();
// The module in the bytes, read by the first loader (XM, IT, S3M, MOD)
// whose structure check the bytes pass; null when none does.
DUH* read_module(const unsigned char* data, size_t size);
// 1 while a song is loaded; 1 while it has a running player.
int music_playing();
int music_player_running();
// Stops and frees the song.
void stop_music();

#endif
