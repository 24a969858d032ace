// The game's settings, as read from vorna.cfg at start-up (the readers are in
// allegro/qfe.cpp, the file itself in allegro/settingsfile.cpp). The core and
// vorna-arena read the few that change how a game is played out; the rest
// belong to the screen, the sound and the folders.
#ifndef SETTINGS_H
#define SETTINGS_H

#define CONFIG_FILE_NAME "vorna.cfg"
#define MAX_DIR_LEN 200
#define MAX_SONG_LEN 45

extern int ai_test;         // the unattended computer-player test mode
extern int ai_wait_timing;  // a computer player's pause before its move, ms
extern int fast_spinner;    // the cross card's wheel spins without pauses
extern char data_dir[MAX_DIR_LEN];
extern char scr_shot_dir[MAX_DIR_LEN];
extern char music_dir[MAX_DIR_LEN];
extern int music_freq;
extern int music_buffer_size;
extern int enable_sound;
extern int enable_music;
extern int sound_vol;
extern int music_vol;
extern int default_screen_w;
extern int default_screen_h;
extern int prefer_windowed;
extern int high_contrast;    // a plain dark background and stronger outlines

#endif
