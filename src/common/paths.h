// Where the player's files live, and where the game's data is found.
//
// Normally the player's files follow the XDG base directories:
//   settings         $XDG_CONFIG_HOME/vorna/vorna.cfg  (~/.config)
//   saved game etc.  $XDG_STATE_HOME/vorna/            (~/.local/state)
//   results, shots   $XDG_DATA_HOME/vorna/             (~/.local/share)
// A vorna.cfg in the folder the game is started from keeps everything
// beside it (the portable mode), and `--config FILE` names the settings
// file while the other files stay in the XDG folders.
#ifndef PATHS_H
#define PATHS_H

#include <string>

#define PROGRAM_DIR_NAME "vorna"

enum { PATHS_XDG = 0, PATHS_PORTABLE = 1, PATHS_CONFIG_OPTION = 2 };

// What the choice of folders is made from: the environment as read at
// start-up (empty strings for unset variables).
struct paths_env {
    std::string home;
    std::string xdg_config_home;
    std::string xdg_state_home;
    std::string xdg_data_home;
    std::string start_dir;    // the folder the game was started from
    std::string program_dir;  // the folder the program file is in
    std::string config_option;  // --config FILE, or empty
};

struct player_paths {
    int mode;                 // PATHS_*
    std::string config_file;  // the settings file
    std::string config_dir;   // its folder ("." in the portable mode)
    std::string state_dir;    // the saved game and the records of past games
    std::string data_dir;     // the test mode's results, screenshots
    std::string shots_dir;    // where F12 screenshots go by default
};

// The folders for env: pure, no file is looked at but the portable mode's
// vorna.cfg in env.start_dir.
player_paths choose_paths(const paths_env& env);

// Reads the environment (HOME falls back to the password database), the
// starting folder and the program's folder (from argv0 when /proc does not
// tell).
paths_env read_paths_env(const char* argv0, const char* config_option);

// Chooses the folders for env, makes the settings' and the state's folders
// and copies the old files once (see migrate_old_files). Call once at
// start-up; the accessors below answer from then on.
void paths_init(const paths_env& env);
const player_paths& the_paths();
// The folder of the program file, without a trailing '/'.
const std::string& program_dir();

// "<dir>/<name>".
std::string path_join(const std::string& dir, const char* name);
// A file of the state folder (the saved game, the record of past games).
std::string state_file(const char* name);
// A file of the data folder (the test mode's results).
std::string user_data_file(const char* name);

// Makes dir and its missing parents (mode 0700). Returns 1 when dir is
// then a folder the game can write into; otherwise 0 with one console
// line that names the folder, the reason and `what_is_lost`.
int make_player_dir(const std::string& dir, const char* what_is_lost);

// The files that used to be kept beside the program (vorna.cfg, vorna.sav)
// are copied into the XDG folders once: a file already there is never
// overwritten, the old ones stay as they are, and a mark in the state
// folder stops a second copy. Says on one console line what was copied.
// Returns the number of files copied.
int migrate_old_files(const player_paths& p, const std::string& old_dir);

// The folder the game's data (vorna2.dat, sounds.dat, the songs) is read
// from: `setting` (data_dir from the settings) when it holds the pictures,
// else the program's folder, else `relative` taken from the program's
// folder (the installed layout). Says on the console when the data is
// read from elsewhere than a folder the setting named. An empty result when
// none holds them.
// A file of the game's data: "<data_dir>/<name>", or name alone when the
// data is read from the starting folder.
std::string data_file(const char* name);

std::string find_data_dir(const std::string& setting, const std::string& prog_dir,
                          const char* relative);

#endif
