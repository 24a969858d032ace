// Where the player's files live, and where the game's data is found.
#include "paths.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings.h"

// Decides at start-up which folders hold the settings, the saved game and the results, and looks
// for the folder with the pictures. read_paths_env gathers the environment into a paths_env,
// choose_paths turns that into a player_paths, and paths_init keeps the result in current, makes
// folders and may copy old files. state_file and user_data_file build names from current, so they
// name files in the current folder until paths_init has run. data_file goes by the data_dir
// setting instead, which nothing here assigns.
#define SAVE_NAME "vorna.sav"
// Left in the state folder once the old files were looked at.
#define COPIED_MARK "copied-from-old-place"

// Until paths_init: everything in the current folder, as the tools and
// tests that read the settings expect.
static player_paths portable_paths()
{
    player_paths p;
    p.mode = PATHS_PORTABLE;
    p.config_file = CONFIG_FILE_NAME;
    p.config_dir = p.state_dir = p.data_dir = p.shots_dir = ".";
    return p;
}

static player_paths current = portable_paths();
static std::string prog_dir = ".";

// A dir of "." gives the bare name, so a portable save is vorna.sav and not ./vorna.sav; a dir
// ending in a slash, such as the root, gets no second one.
std::string path_join(const std::string& dir, const char* name)
{
    if (dir.empty() || dir == ".") return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

static int is_file(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

static int exists_at_all(const std::string& path)
{
    // lstat does not follow links, so a link to a missing file also counts as present and is not
    // taken for a free name.
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// An XDG variable counts only when it holds an absolute path.
static std::string base_dir(const std::string& var, const std::string& home, const char* fallback)
{
    // With the variable unset and a home of /home/u, the state folder's base becomes
    // /home/u/.local/state; a relative value such as state is passed over in the same way.
    if (!var.empty() && var[0] == '/') return var;
    return path_join(home.empty() ? "/" : home, fallback);
}

player_paths choose_paths(const paths_env& env)
{
    player_paths p;
    std::string state = path_join(base_dir(env.xdg_state_home, env.home, ".local/state"), PROGRAM_DIR_NAME);
    std::string data = path_join(base_dir(env.xdg_data_home, env.home, ".local/share"), PROGRAM_DIR_NAME);
    std::string config = path_join(base_dir(env.xdg_config_home, env.home, ".config"), PROGRAM_DIR_NAME);
    p.state_dir = state;
    p.data_dir = data;
    p.shots_dir = path_join(data, "screenshots");
    p.config_dir = config;
    p.config_file = path_join(config, CONFIG_FILE_NAME);
    p.mode = PATHS_XDG;
    // The option is looked at first, so a vorna.cfg in the starting folder does not switch to the
    // portable mode when --config is given.
    if (!env.config_option.empty()) {
        p.mode = PATHS_CONFIG_OPTION;
        p.config_file = env.config_option;
        size_t slash = p.config_file.rfind('/');
        // conf/my.cfg gives conf, my.cfg gives the current folder, and /my.cfg gives the root,
        // where cutting at the slash would leave an empty name.
        p.config_dir = slash == std::string::npos ? "." : slash == 0 ? "/" : p.config_file.substr(0, slash);
    } else if (exists_at_all(path_join(env.start_dir, CONFIG_FILE_NAME))) {
        // Everything beside the settings, named as before: relative to the
        // starting folder.
        p = portable_paths();
    }
    return p;
}

static std::string getenv_str(const char* name)
{
    const char* s = getenv(name);
    return s ? s : "";
}

paths_env read_paths_env(const char* argv0, const char* config_option)
{
    paths_env env;
    env.home = getenv_str("HOME");
    if (env.home.empty()) {
        struct passwd* pw = getpwuid(getuid());
        if (pw && pw->pw_dir) env.home = pw->pw_dir;
    }
    env.xdg_config_home = getenv_str("XDG_CONFIG_HOME");
    env.xdg_state_home = getenv_str("XDG_STATE_HOME");
    env.xdg_data_home = getenv_str("XDG_DATA_HOME");
    char buf[PATH_MAX];
    env.start_dir = getcwd(buf, sizeof buf) ? buf : ".";
    // readlink adds no closing zero, so one byte of buf is kept for it. start_dir already has its
    // own copy of what getcwd left there.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string exe;
    if (n > 0) {
        buf[n] = 0;
        exe = buf;
    } else if (argv0 && strchr(argv0, '/')) {
        exe = realpath(argv0, buf) ? buf : argv0;
    }
    size_t slash = exe.rfind('/');
    env.program_dir = slash == std::string::npos ? "." : slash == 0 ? "/" : exe.substr(0, slash);
    if (config_option) env.config_option = config_option;
    return env;
}

int make_player_dir(const std::string& dir, const char* what_is_lost)
{
    std::string why;
    // Each prefix ending before a slash is made in turn: /a/b tries /a, then /a/b. Starting at 1
    // skips the empty prefix before a leading slash.
    for (size_t i = 1; i <= dir.size() && why.empty(); i++) {
        if (i < dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        // EEXIST is also what a plain file of that name gives, so the checks below still have to
        // find out whether dir is a folder.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) why = strerror(errno);
    }
    struct stat st;
    if (why.empty()) {
        if (stat(dir.c_str(), &st) != 0)
            why = strerror(errno);
        else if (!S_ISDIR(st.st_mode))
            why = "it is not a folder";
        else if (access(dir.c_str(), W_OK | X_OK) != 0)
            why = strerror(errno);
    }
    if (why.empty()) return 1;
    printf("The folder %s cannot be used (%s); %s.\n", dir.c_str(), why.c_str(), what_is_lost);
    return 0;
}

// Copies from to to, which must not exist yet. Returns 1 when copied.
static int copy_new_file(const std::string& from, const std::string& to)
{
    FILE* in = fopen(from.c_str(), "rb");
    if (!in) return 0;
    // O_EXCL makes the open fail if the name has appeared since the caller looked, so an existing
    // file is not truncated.
    int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out) {
        if (fd >= 0) close(fd);
        fclose(in);
        return 0;
    }
    char buf[8192];
    size_t n;
    int ok = 1;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0)
        if (fwrite(buf, 1, n, out) != n) ok = 0;
    if (ferror(in)) ok = 0;
    fclose(in);
    // Buffered bytes may reach the file only here, so a full disk can show first at fclose; the
    // partial copy is then removed.
    if (fclose(out) != 0) ok = 0;
    if (!ok) unlink(to.c_str());
    return ok;
}

int migrate_old_files(const player_paths& p, const std::string& old_dir)
{
    if (p.mode != PATHS_XDG) return 0;
    std::string mark = path_join(p.state_dir, COPIED_MARK);
    if (exists_at_all(mark)) return 0;
    struct {
        const char* name;
        std::string to;
    } files[] = {{CONFIG_FILE_NAME, p.config_file}, {SAVE_NAME, path_join(p.state_dir, SAVE_NAME)}};
    int found = 0, copied = 0;
    std::string names;
    for (auto& f : files) {
        std::string from = path_join(old_dir, f.name);
        if (!is_file(from)) continue;
        found++;
        if (exists_at_all(f.to) || !copy_new_file(from, f.to)) continue;
        copied++;
        names += names.empty() ? "" : " and ";
        names += f.name;
    }
    // With nothing found no mark is left, so old files that turn up later can still be copied at
    // another start.
    if (!found) return 0;
    FILE* m = fopen(mark.c_str(), "w");
    if (m) {
        fprintf(m, "%s\n", old_dir.c_str());
        fclose(m);
    }
    if (copied)
        printf("Copied %s from %s to where the game now keeps them (the old files are left as they are).\n",
               names.c_str(), old_dir.c_str());
    return copied;
}

void paths_init(const paths_env& env)
{
    current = choose_paths(env);
    prog_dir = env.program_dir.empty() ? "." : env.program_dir;
    if (current.mode == PATHS_PORTABLE) return;
    if (current.mode == PATHS_XDG)
        make_player_dir(current.config_dir, "the settings will not be kept");
    int state_ok = make_player_dir(current.state_dir, "a game left in the middle will not be kept");
    // The mark has to go into the state folder, so without a usable one nothing is copied.
    if (current.mode == PATHS_XDG && state_ok && env.program_dir != env.start_dir)
        migrate_old_files(current, prog_dir);
}

const player_paths& the_paths()
{
    return current;
}

const std::string& program_dir()
{
    return prog_dir;
}

std::string state_file(const char* name)
{
    return path_join(current.state_dir.empty() ? "." : current.state_dir, name);
}

std::string user_data_file(const char* name)
{
    return path_join(current.data_dir.empty() ? "." : current.data_dir, name);
}

std::string data_file(const char* name)
{
    if (!data_dir[0] || !strcmp(data_dir, ".") || !strcmp(data_dir, "./")) return name;
    return path_join(data_dir, name);
}

static int holds_data(const std::string& dir)
{
    return is_file(path_join(dir, "vorna2.dat")) || is_file(path_join(dir, "vorna2j.dat"));
}

std::string find_data_dir(const std::string& setting, const std::string& prog, const char* relative)
{
    if (!setting.empty() && holds_data(setting)) return setting;
    std::string found;
    std::string installed;
    if (relative && *relative) installed = relative[0] == '/' ? relative : path_join(prog, relative);
    // The program's folder wins over the installed one when both hold the pictures, and either
    // vorna2.dat or vorna2j.dat is enough.
    if (holds_data(prog))
        found = prog;
    else if (!installed.empty() && holds_data(installed))
        found = installed;
    // The old default ("./") is passed over quietly.
    if (!found.empty() && !setting.empty() && setting != "./" && setting != ".")
        printf("data_dir = %s holds no vorna2.dat; the data is read from %s.\n", setting.c_str(),
               found.c_str());
    return found;
}
