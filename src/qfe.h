// Settings file and the set-up dialogs.
#ifndef QFE_H
#define QFE_H

struct DIALOG;

#define CONFIG_FILE_NAME "vorna.cfg"
#define MAX_DIR_LEN 200
#define MAX_SONG_LEN 45

extern int ai_test;
extern int ai_wait_timing;
extern int fast_spinner;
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

extern const char* const startupplayernames[7];

// Reads vorna.cfg (or the file set with set_config_file) into the settings.
void getstartupvals();

// The set-up dialogs.
void qfe_gamesetup();
void initgamedlg();
void initplayerdlg(int pidx);
int sound_options_dlg(DIALOG* d);
int ok_adime(DIALOG* d, int n);
void my_adime_callback(DIALOG* d);

#endif
