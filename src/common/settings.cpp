// The game's settings and their defaults.
#include "settings.h"

// Gives the settings the values they hold until other code assigns them; each folder array has
// room for 199 characters and the closing zero.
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
int high_contrast = 0;
