// Where the player's files go, the copy of the old files, where the data
// is found, and the command line of vorna.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "options.h"
#include "paths.h"
#include "temp_folder.h"

namespace {

// Tries out the rules for the player's files in throwaway folders: which folders are chosen, the
// one-time copy of old files, the making of folders, and the search for the game data. Folder
// names and settings are passed in as values through paths_env or as arguments, so the tests do
// not depend on the environment of whoever runs them. The Migration fixture first calls
// choose_paths and makes the chosen folders, and its tests then run migrate_old_files on them. The
// command line test stands apart and needs only an argument list.
struct TempDir : TempFolder {
    TempDir() : TempFolder("paths") {}
};

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line runs. It replaces old content and does not create missing folders.
void write(const std::string& file, const std::string& text)
{
    std::ofstream(file) << text;
}

// A missing file reads as an empty string, so absence has to be tested with exists.
std::string read(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// True for folders as well as files.
bool exists(const std::string& p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

TEST(Paths, FoldersForEachWayOfStarting)
{
    TempDir start, portable;
    // This file is all that sets the portable folder apart from start, which stays empty.
    write(portable / "vorna.cfg", "[main]\n");
    struct Case {
        const char* what;
        // HOME comes first, then the XDG folders for config, state and data; the starting folder
        // is fifth and the --config value last. An empty string means not set.
        paths_env env;
        int mode;
        const char* config_file;
        const char* state_dir;
        const char* shots_dir;
    } cases[] = {
        {"defaults under HOME",
         {"/home/p", "", "", "", start.path(), "/usr/games", ""},
         PATHS_XDG, "/home/p/.config/vorna/vorna.cfg", "/home/p/.local/state/vorna",
         "/home/p/.local/share/vorna/screenshots"},
        {"the XDG variables",
         {"/home/p", "/c", "/s", "/d", start.path(), "/usr/games", ""},
         PATHS_XDG, "/c/vorna/vorna.cfg", "/s/vorna", "/d/vorna/screenshots"},
        {"relative XDG variables are ignored",
         {"/home/p", "rel", "./s", "d", start.path(), "/usr/games", ""},
         PATHS_XDG, "/home/p/.config/vorna/vorna.cfg", "/home/p/.local/state/vorna",
         "/home/p/.local/share/vorna/screenshots"},
        {"a vorna.cfg in the starting folder",
         {"/home/p", "/c", "/s", "/d", portable.path(), "/usr/games", ""},
         PATHS_PORTABLE, "vorna.cfg", ".", "."},
        {"--config wins over the portable mode",
         {"/home/p", "/c", "/s", "/d", portable.path(), "/usr/games", "/x/my.cfg"},
         PATHS_CONFIG_OPTION, "/x/my.cfg", "/s/vorna", "/d/vorna/screenshots"},
    };
    for (const Case& c : cases) {
        // The portable mode overrides even XDG variables that are set. --config moves only the
        // settings file: saves and screenshots still go to the XDG folders.
        player_paths p = choose_paths(c.env);
        EXPECT_EQ(p.mode, c.mode) << c.what;
        EXPECT_EQ(p.config_file, c.config_file) << c.what;
        EXPECT_EQ(p.state_dir, c.state_dir) << c.what;
        EXPECT_EQ(p.shots_dir, c.shots_dir) << c.what;
    }
}

struct Migration : ::testing::Test {
    TempDir home, old_place;
    player_paths p;
    void SetUp() override
    {
        // home is also the starting folder. It holds no vorna.cfg, so the mode is not portable,
        // and the old files the tests write into old_place do not change that.
        paths_env env{home.path(), "", "", "", home.path(), old_place.path(), ""};
        p = choose_paths(env);
        ASSERT_EQ(p.mode, PATHS_XDG);
        // Both folders must exist before a test writes new settings into them, since write() makes
        // no folders.
        ASSERT_TRUE(make_player_dir(p.config_dir, "x"));
        ASSERT_TRUE(make_player_dir(p.state_dir, "x"));
    }
    std::string saved() const { return path_join(p.state_dir, "vorna.sav"); }
};

TEST_F(Migration, OldFilesAreCopiedOnceAndLeftInPlace)
{
    write(old_place / "vorna.cfg", "[main]\nnum_players = 3\n");
    write(old_place / "vorna.sav", "old game");
    // The result is the number of files copied, here the settings and the save.
    EXPECT_EQ(migrate_old_files(p, old_place.path()), 2);
    EXPECT_EQ(read(p.config_file), "[main]\nnum_players = 3\n");
    EXPECT_EQ(read(saved()), "old game");
    EXPECT_EQ(read(old_place / "vorna.cfg"), "[main]\nnum_players = 3\n");
    EXPECT_TRUE(exists(old_place / "vorna.sav"));

    // The player plays on; the game finished removes the save. The old
    // save is not brought back, the new settings are not overwritten.
    write(p.config_file, "[main]\nnum_players = 4\n");
    unlink(saved().c_str());
    // A missing save is not enough reason to copy again: after the first copy it means that the
    // game was finished. Otherwise each start would bring the old game back.
    EXPECT_EQ(migrate_old_files(p, old_place.path()), 0);
    EXPECT_EQ(read(p.config_file), "[main]\nnum_players = 4\n");
    EXPECT_FALSE(exists(saved()));
}

TEST_F(Migration, FilesAlreadyThereAreNeverOverwritten)
{
    write(old_place / "vorna.cfg", "old");
    write(old_place / "vorna.sav", "old game");
    write(p.config_file, "new");
    // Each file is judged on its own: the settings are there and stay, the save is missing and is
    // copied, so the count is 1.
    EXPECT_EQ(migrate_old_files(p, old_place.path()), 1);
    EXPECT_EQ(read(p.config_file), "new");
    EXPECT_EQ(read(saved()), "old game");
}

TEST_F(Migration, NothingOldNothingDone)
{
    // A run that finds nothing must not use up the one-time copy, or the old file written below
    // would never be taken.
    EXPECT_EQ(migrate_old_files(p, old_place.path()), 0);
    EXPECT_FALSE(exists(p.config_file));
    // A later old file (a build copied in) is still taken.
    write(old_place / "vorna.cfg", "old");
    EXPECT_EQ(migrate_old_files(p, old_place.path()), 1);
}

TEST(Paths, FoldersThatCannotBeMadeAreSaid)
{
    TempDir t;
    write(t / "file", "x");
    EXPECT_TRUE(make_player_dir(t / "a/b/c", "x"));
    EXPECT_TRUE(exists(t / "a/b/c"));
    // Two ways to fail: a plain file stands where a parent folder is needed, and then where the
    // folder itself should be.
    EXPECT_FALSE(make_player_dir(t / "file/sub", "nothing is kept"));
    EXPECT_FALSE(make_player_dir(t / "file", "nothing is kept"));
    // Permission bits do not stop root, for whom the folder would be made and the check would
    // fail.
    if (geteuid() != 0) {
        chmod((t / "a").c_str(), 0500);
        EXPECT_FALSE(make_player_dir(t / "a/new", "nothing is kept"));
        // Write permission is given back so that what lies inside the folder can be deleted again.
        chmod((t / "a").c_str(), 0700);
    }
}

TEST(Paths, DataIsLookedForInOrder)
{
    TempDir setting, prog, installed, empty;
    write(setting / "vorna2.dat", "x");
    write(prog / "vorna2.dat", "x");
    mkdir((prog / "share").c_str(), 0700);
    mkdir((prog / "share/vorna").c_str(), 0700);
    write(prog / "share/vorna/vorna2.dat", "x");
    // vorna2j.dat alone is enough to mark a data folder; the other folders have vorna2.dat.
    write(installed / "vorna2j.dat", "x");
    // The setting wins although the program's folder has data too. When it names a folder without
    // data, or is empty, the search goes on to the program's folder.
    EXPECT_EQ(find_data_dir(setting.path(), prog.path(), "share/vorna"), setting.path());
    EXPECT_EQ(find_data_dir(empty.path(), prog.path(), "share/vorna"), prog.path());
    EXPECT_EQ(find_data_dir("", prog.path(), "share/vorna"), prog.path());
    // substr(5) drops the leading "/tmp/", so this relies on the test folders lying directly in
    // /tmp.
    std::string up = "../" + installed.path().substr(5);  // from one folder in /tmp to another
    // The relative path is joined to the program's folder as it stands; the ".." is not resolved
    // in the answer.
    EXPECT_EQ(find_data_dir("", empty.path(), up.c_str()), empty.path() + "/" + up);
    // With its own data gone, the program's folder is passed over and share/vorna below it is
    // next.
    unlink((prog / "vorna2.dat").c_str());
    EXPECT_EQ(find_data_dir("", prog.path(), "share/vorna"), prog.path() + "/share/vorna");
    EXPECT_EQ(find_data_dir("", empty.path(), "share/vorna"), "");
}

TEST(Options, CommandLines)
{
    struct Case {
        std::vector<const char*> args;
        // rc is 0 for a good command line and 2 for a bad one. windowed is -1 when neither option
        // is given, and of two that conflict the last one wins.
        int rc, help, version, windowed;
        const char* config;
    } cases[] = {
        {{}, 0, 0, 0, -1, nullptr},
        {{"--help"}, 0, 1, 0, -1, nullptr},
        {{"--version"}, 0, 0, 1, -1, nullptr},
        {{"--windowed"}, 0, 0, 0, 1, nullptr},
        {{"--windowed", "--fullscreen"}, 0, 0, 0, 0, nullptr},
        {{"--config", "a.cfg"}, 0, 0, 0, -1, "a.cfg"},
        {{"--config=b.cfg", "--windowed"}, 0, 0, 0, 1, "b.cfg"},
        {{"--config"}, 2, 0, 0, -1, nullptr},
        {{"--config="}, 2, 0, 0, -1, nullptr},
        {{"--bogus"}, 2, 0, 0, -1, nullptr},
        {{"game.cfg"}, 2, 0, 0, -1, nullptr},
    };
    for (const Case& c : cases) {
        // Unlike the argv of main, this list has no null after its last entry, so the parser has
        // to stop by the count.
        std::vector<char*> argv{(char*)"vorna"};
        for (const char* a : c.args) argv.push_back((char*)a);
        vorna_options o;
        char why[200] = "";
        int rc = parse_vorna_options((int)argv.size(), argv.data(), o, why, sizeof why);
        std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(rc, c.rc) << what;
        if (rc) {
            // A refusal must come with a reason on a single line; the options themselves are not
            // looked at in that case.
            EXPECT_NE(why[0], 0) << what;
            EXPECT_EQ(std::string(why).find('\n'), std::string::npos) << what;
            continue;
        }
        EXPECT_EQ(o.help, c.help) << what;
        EXPECT_EQ(o.version, c.version) << what;
        EXPECT_EQ(o.windowed, c.windowed) << what;
        EXPECT_STREQ(o.config ? o.config : "", c.config ? c.config : "") << what;
    }
}

}  // namespace
