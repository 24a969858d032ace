// Reading vorna.cfg: defaults, values and values the game cannot hold.
#include <allegro.h>
#include <dumb.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "screen.h"
#include "ai_fixture.h"
#include "dsound.h"
#include "qfe.h"
#include "settingsfile.h"
#include "temp_folder.h"
#include "vorna.h"

namespace {

// Fixture for tests that read and write vorna.cfg by its relative name inside a temporary folder.
// A test writes the file, calls read_settings(), and then checks the game's global variables and
// the text that was printed.
class Settings : public InTempFolder {
protected:
    Settings() : InTempFolder("settings") {}
    // Done once for the whole suite. SYSTEM_NONE gives the library's configuration routines
    // without a screen or input devices.
    static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
    // Allegro keeps a current configuration file between calls. This detaches it from the file of
    // the test that just ended.
    void TearDown() override { set_config_file("/dev/null"); }
    // Puts the [main] header in front, so the body holds just the key lines. Tests that care about
    // the header or about exact bytes use write_raw.
    void write_cfg(const std::string& body)
    {
        FILE* f = fopen("vorna.cfg", "w");
        ASSERT_NE(f, nullptr);
        fputs("[main]\n", f);
        fputs(body.c_str(), f);
        fclose(f);
    }
    // Writes by length and in binary mode, so NUL bytes and foreign line ends reach the file
    // unchanged. fputs would stop at the first NUL.
    void write_raw(const std::string& bytes)
    {
        FILE* f = fopen("vorna.cfg", "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
    // Runs getstartupvals and returns what it printed.
    std::string read_settings()
    {
        // The reader reports adjusted values on stdout, so its text is part of the result and is
        // returned for the tests to search.
        testing::internal::CaptureStdout();
        getstartupvals();
        return testing::internal::GetCapturedStdout();
    }
};

// No file is written here, so all values checked below come from the program itself.
TEST_F(Settings, MissingFileGivesEveryDefault)
{
    std::string out = read_settings();
    EXPECT_NE(out.find("got startup values"), std::string::npos);
    // Slot 0 is not a seat that plays, but it has a name of its own, so the seats begin at index
    // 1.
    const char* names[7] = {"nobody", "Brannock", "Fat Marmot", "Master Ree", "Velmog", "Big Pim", "Dr Q"};
    for (int i = 0; i < 7; i++) {
        EXPECT_STREQ(player[i].name, names[i]);
        EXPECT_EQ(player[i].ai_var, 0);
    }
    EXPECT_EQ(numplayers, 2);
    EXPECT_EQ(numsq, 6);
    EXPECT_EQ(piecesowned, 3);
    EXPECT_EQ(ai_test, 0);
    EXPECT_EQ(ai_wait_timing, 1800);
    EXPECT_EQ(fast_spinner, 0);
    EXPECT_STREQ(data_dir, "./");
    EXPECT_STREQ(scr_shot_dir, "./");
    EXPECT_STREQ(music_dir, "./");
    EXPECT_STREQ(songtab[0], "main.it");
    EXPECT_STREQ(songtab[1], "main.it");
    EXPECT_STREQ(songtab[2], "wasted.it");
    EXPECT_STREQ(songtab[3], "win.it");
    EXPECT_STREQ(songtab[4], "lose.it");
    EXPECT_EQ(dumb_resampling_quality, 2);
    EXPECT_EQ(music_freq, 44100);
    EXPECT_EQ(music_buffer_size, 6144);
    EXPECT_EQ(enable_sound, 1);
    EXPECT_EQ(enable_music, 1);
    EXPECT_EQ(sound_vol, 127);
    EXPECT_EQ(music_vol, 60);
    EXPECT_EQ(default_screen_w, 640);
    EXPECT_EQ(default_screen_h, 480);
    EXPECT_EQ(prefer_windowed, 0);
    EXPECT_EQ(out.find("vorna.cfg:"), std::string::npos);  // nothing adjusted
}

TEST_F(Settings, ValuesAreReadIntoTheirVariables)
{
    // Values that differ from the defaults, so a key that was not read would show up as its
    // default. The name has exactly 25 characters, the longest that is kept.
    write_cfg(
        "player3_name = Abcdefghijklmnopqrstuvwxy\n"
        "player3_ai = 4\n"
        "num_players = 5\nboard_size = 7\nhand_size = 6\nai_test = 1\n"
        "ai_wait_timing = 250\nfast_spinner = 7\n"
        "data_dir = /usr/share/vorna\nscr_shot_dir = shots/\nmusic_dir = music\n"
        "win_song = hooray.xm\nmusic_resampling_quality = 0\nmusic_freq = 30000\n"
        "music_buffer_size = 4096\nenable_sound = 0\nenable_music = 0\n"
        "sound_vol = 10\nmusic_vol = 0\nscreen_w = 800\nscreen_h = 600\nwindowed = 1\n");
    std::string out = read_settings();
    EXPECT_STREQ(player[3].name, "Abcdefghijklmnopqrstuvwxy");  // 25 characters: taken whole
    EXPECT_EQ(player[3].ai_var, 4);
    // The style is held in two places, and both have to follow the file.
    EXPECT_EQ(player_style[3], 4);
    EXPECT_EQ(numplayers, 5);
    EXPECT_EQ(numsq, 7);
    EXPECT_EQ(piecesowned, 6);
    EXPECT_EQ(ai_test, 1);
    EXPECT_EQ(ai_wait_timing, 250);
    // A switch, not a number: the 7 in the file is stored as 1.
    EXPECT_EQ(fast_spinner, 1);
    // Folder names are stored as written; no slash is added at the end.
    EXPECT_STREQ(data_dir, "/usr/share/vorna");
    EXPECT_STREQ(scr_shot_dir, "shots/");
    EXPECT_STREQ(music_dir, "music");
    EXPECT_STREQ(songtab[3], "hooray.xm");
    EXPECT_EQ(dumb_resampling_quality, 0);
    EXPECT_EQ(music_freq, 30000);
    EXPECT_EQ(music_buffer_size, 4096);
    EXPECT_EQ(enable_sound, 0);
    EXPECT_EQ(enable_music, 0);
    EXPECT_EQ(sound_vol, 10);
    EXPECT_EQ(music_vol, 0);
    EXPECT_EQ(default_screen_w, 800);
    EXPECT_EQ(default_screen_h, 600);
    EXPECT_EQ(prefer_windowed, 1);
    // All these values are within range, so no line about an adjustment may appear.
    EXPECT_EQ(out.find("vorna.cfg:"), std::string::npos);
}

TEST_F(Settings, StylesOfEveryPlayerKindAreKeptAndOnlyThose)
{
    // "Master", "Rookie" and "Grandmaster" came after "Mega-X": their
    // numbers are 5, 6 and 7.
    write_cfg("player1_ai = 5\nplayer2_ai = 6\nplayer4_ai = 7\nplayer3_ai = 8\n");
    std::string out = read_settings();
    EXPECT_EQ(player[1].ai_var, 5);
    EXPECT_EQ(player[2].ai_var, 6);
    EXPECT_EQ(player[4].ai_var, 7);
    // 8 is the first number after the known kinds. It falls back to 0 and is not lowered to 7.
    EXPECT_EQ(player[3].ai_var, 0);
    EXPECT_NE(out.find("vorna.cfg: player3_ai "), std::string::npos) << out;
    EXPECT_STREQ(ai_name_list[5], "Master");
    EXPECT_STREQ(ai_name_list[6], "Rookie");
}

TEST_F(Settings, ValuesTheGameCannotHoldAreAdjustedWithOneLineEach)
{
    // Each text is longer than its variable can hold: 25 characters for a name, 199 for a folder
    // and 44 for a song.
    std::string long_name(40, 'n');
    std::string long_dir(300, 'd');
    std::string long_song(60, 's');
    write_cfg("player2_name = " + long_name + "\nplayer5_ai = 9\nplayer6_ai = -1\n" +
              "num_players = 9\nboard_size = 20\nhand_size = 1\n" + "data_dir = " + long_dir +
              "\n" + "lose_song = " + long_song + "\n");
    std::string out = read_settings();
    EXPECT_EQ(strlen(player[2].name), 25u);
    EXPECT_EQ(std::string(player[2].name), long_name.substr(0, 25));
    // Styles outside the list become 0 on both sides, while the counts below move to their nearest
    // limit: 9 players to 6, side 20 to 12, hand 1 to 3.
    EXPECT_EQ(player[5].ai_var, 0);
    EXPECT_EQ(player[6].ai_var, 0);
    EXPECT_EQ(numplayers, 6);
    EXPECT_EQ(numsq, 12);
    EXPECT_EQ(piecesowned, 3);
    // Two cuts meet here. The line is first cut to 255 bytes, which leaves 244 letters after
    // "data_dir = ", and the value is then cut to 199.
    EXPECT_EQ(strlen(data_dir), 199u);
    EXPECT_EQ(strlen(songtab[4]), 44u);

    const char* keys[] = {"player2_name", "player5_ai", "player6_ai", "num_players", "board_size",
                          "hand_size",    "data_dir",   "lose_song"};
    int lines = 0;
    for (const char* k : keys) {
        // The space after the key makes the tag match the whole key name, not the beginning of a
        // longer one.
        std::string tag = std::string("vorna.cfg: ") + k + " ";
        size_t at = out.find(tag);
        EXPECT_NE(at, std::string::npos) << k;
        // Searches on from just behind the first hit, so a second line for the same key fails the
        // test.
        EXPECT_EQ(out.find(tag, at + 1), std::string::npos) << k << " reported twice";
    }
    // Counting all line ends also catches a message about something the list of keys does not
    // name.
    for (char ch : out) lines += ch == '\n';
    // One per adjusted key, one for the 300-byte line the reader could not
    // take whole, then "got startup values".
    EXPECT_NE(out.find("vorna.cfg: mended lines longer than 255 bytes (cut)."), std::string::npos) << out;
    // Eight adjusted keys, one line about the mended file and the closing line make 10.
    EXPECT_EQ(lines, 8 + 1 + 1);
}

TEST_F(Settings, SmallValuesAreRaisedToTheLeastTheGameOffers)
{
    // Two values lie below their range and two above: players 0 becomes 2, side 3 becomes 4, hand
    // 8 becomes 7 and volume 400 becomes 255.
    write_cfg("num_players = 0\nboard_size = 3\nhand_size = 8\nmusic_vol = 400\n");
    read_settings();
    EXPECT_EQ(numplayers, 2);
    EXPECT_EQ(numsq, 4);
    EXPECT_EQ(piecesowned, 7);
    EXPECT_EQ(music_vol, 255);
}

}  // namespace

// ---------------------------------------------------------------------------
// Damaged and foreign settings files.

namespace {

// Runs getstartupvals in a child process and reports whether it finished
// within `seconds` (a hang is killed and reported, not waited out).
bool finishes_within(int seconds)
{
    // Text still in the buffer would be copied into the child by fork and could then be written
    // twice.
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        // The child's messages are dropped. The test reads them in a second, direct call once it
        // is known to come back.
        dup2(devnull, 1);
        getstartupvals();
        // _exit ends the child without running the exit handlers it inherited, among them the one
        // Allegro registered, and without flushing the test program's buffers.
        _exit(0);
    }
    // Polls every 10 ms, so 100 rounds make about one second; 20 seconds are 2000 rounds.
    for (int waited = 0; waited < seconds * 100; waited++) {
        int status;
        // A child ended by a signal has not exited normally, so a crash gives false just as a hang
        // does.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    // Collects the killed child, so it does not remain as a zombie.
    waitpid(pid, nullptr, 0);
    return false;
}

// Taking the literal as an array keeps its full length N, with NUL bytes inside it; N - 1 leaves
// out the closing one. Through a plain pointer the string would end at the first NUL.
template <size_t N>
std::string with_nuls(const char (&s)[N])
{
    return std::string(s, N - 1);
}

std::string random_bytes(size_t n, unsigned seed)
{
    std::string s(n, 0);
    for (size_t i = 0; i < n; i++) {
        // A small generator of its own, so a given seed produces the same bytes with any C
        // library. The unsigned arithmetic wraps round by definition.
        seed = seed * 1103515245u + 12345u;
        s[i] = (char)(seed >> 16);
    }
    return s;
}

}  // namespace

TEST_F(Settings, DamagedFilesAreReadWithoutHangOrLoss)
{
    // Far longer than any line the reader accepts. The board_size after it must still be found.
    std::string long_line = "player1_name = " + std::string(100000, 'x') + "\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* player1;  // expected name of seat 1, or null for any
        int board;            // expected board_size, or 0 for any
        const char* said;     // a piece of the console output, or null for none
    };
    // A letter that is not valid UTF-8 is taken as Latin-1 where that gives one: byte fd becomes
    // c3 bd, while the five 80 bytes after it become question marks. The cases with random bytes
    // expect no particular name, only that reading ends and the values stay in range.
    const Case cases[] = {
        {"six-byte lead", std::string("[main]\nplayer1_name = \xfd\x80\x80\x80\x80\x80\nboard_size = 5\n"),
         "\xc3\xbd?????", 5, "not UTF-8"},
        {"Latin-1 name", "[main]\nplayer1_name = Zo\xeb\nboard_size = 5\n", "Zo\xc3\xab", 5, "Latin-1"},
        {"UTF-8 name", "[main]\nplayer1_name = Zo\xc3\xab\nboard_size = 5\n", "Zo\xc3\xab", 5, nullptr},
        {"byte-order mark", "\xef\xbb\xbf[main]\nplayer1_name = Ann\nboard_size = 5\n", "Ann", 5,
         "byte-order mark"},
        {"CR LF", "[main]\r\nplayer1_name = Ann\r\nboard_size = 5\r\n", "Ann", 5, nullptr},
        {"old Mac line ends", "[main]\rplayer1_name = Ann\rboard_size = 5\r", "Ann", 5, nullptr},
        {"NUL bytes", with_nuls("[main]\nplayer1_name = A\0nn\nboard_\0size = 5\n"), "Ann", 5, "NUL"},
        {"huge line", "[main]\n" + long_line + "board_size = 5\n", "xxxxxxxxxxxxxxxxxxxxxxxxx", 5, "cut"},
        {"no end of line", "[main]\nboard_size = 5", "Brannock", 5, nullptr},
        {"surrogate and overlong", "[main]\nplayer1_name = a\xed\xa0\x80\xc0\xaf\nboard_size = 5\n", nullptr, 5,
         "not UTF-8"},
        {"random bytes", random_bytes(65536, 7), nullptr, 0, nullptr},
        {"random bytes then settings", random_bytes(4000, 11) + "\n[main]\nboard_size = 5\n", nullptr, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_raw(c.bytes);
        // Tried in a child process first, so a hang or crash fails this one test and does not take
        // the whole program down. Only then is the same file read directly.
        ASSERT_TRUE(finishes_within(20)) << "reading the settings hangs or crashes";
        write_raw(c.bytes);  // the reader mends the file it reads
        std::string out = read_settings();
        if (c.player1) { EXPECT_STREQ(player[1].name, c.player1); }
        if (c.board) { EXPECT_EQ(numsq, c.board); }
        if (c.said) { EXPECT_NE(out.find(c.said), std::string::npos) << out; }
        // Holds for any input, random bytes included: other code may rely on these ranges for its
        // array sizes.
        EXPECT_TRUE(numsq >= 4 && numsq <= MAX_NUMSQ && piecesowned >= 3 && piecesowned <= MAX_HAND);
        // What is written back is what was read, in one section.
        gamesetup_apply(board_size_index(numsq));
        playersetup_apply(1, 0);
        // Saving must work on a file that was damaged when read, so the round trip is done for
        // each of the cases.
        save_settings();
        std::string saved = read_file("vorna.cfg");
        // First and last position are the same when the header does not occur a second time.
        EXPECT_EQ(saved.find("[main]"), saved.rfind("[main]")) << "a second section";
        // Reads the saved file afresh. The name and side must come back unchanged, also where the
        // first reading had to mend them.
        std::string again = read_settings();
        if (c.player1) { EXPECT_STREQ(player[1].name, c.player1) << "after saving"; }
        if (c.board) { EXPECT_EQ(numsq, c.board) << "after saving"; }
    }
}

TEST_F(Settings, NumbersAreDecimal)
{
    // Leading zeros must not switch to octal, where 08 would stop at 0 and 010 would mean 8. The
    // expected values are 8, 5 and 10.
    write_cfg("board_size = 08\nhand_size = 005\nai_wait_timing = 010\nsound_vol = 0x10\n"
              "num_players = three\nenable_sound = 08\n");
    std::string out = read_settings();
    EXPECT_EQ(numsq, 8);
    EXPECT_EQ(piecesowned, 5);
    EXPECT_EQ(ai_wait_timing, 10);
    EXPECT_EQ(sound_vol, 0);  // "0" then letters, as the reader always took trailing text
    // Text that does not begin with a number gives the default, not 0, and says so.
    EXPECT_EQ(numplayers, 2);
    EXPECT_NE(out.find("num_players = three is not a number; using 2"), std::string::npos) << out;
    // 08 is a number other than zero, so the switch is on.
    EXPECT_EQ(enable_sound, 1);
}

// A settings file that cannot be read or written: the defaults, one line
// saying why, and the file left as it was.
TEST_F(Settings, UnreadableOrUnwritableSettingsAreSaidOnce)
{
    // Each case prepares a vorna.cfg or a folder that causes trouble, and names the words expected
    // when reading and when saving. The preparing functions capture nothing, so they fit a plain
    // function pointer.
    struct Case {
        const char* name;
        void (*make)();
        const char* read_said;  // null: read without a word
        const char* save_said;
        bool needs_non_root;
    };
    const Case cases[] = {
        {"a folder named vorna.cfg", [] { mkdir("vorna.cfg", 0755); }, "not read: it is a folder",
         "not saved", false},
        {"larger than 1 MB",
         [] {
             FILE* f = fopen("vorna.cfg", "w");
             fputs("[main]\nboard_size = 5\n", f);
             // 70000 lines of 17 bytes are 1190000 bytes, clearly above 1 MB. The valid settings
             // at the top must not be used for saving over the file.
             for (int i = 0; i < 70000; i++) fputs("# a comment line\n", f);
             fclose(f);
         },
         "not read: it is larger than 1 MB", "not saved", false},
        {"unreadable file",
         [] {
             FILE* f = fopen("vorna.cfg", "w");
             fputs("[main]\nboard_size = 5\n", f);
             fclose(f);
             // Mode 0200 lets the owner write but not read. Saving is still refused, since it
             // would replace contents that could not be read.
             chmod("vorna.cfg", 0200);
         },
         "not read: Permission denied", "not saved", true},
        {"read-only folder, no file", [] { chmod(".", 0555); }, nullptr, "not saved: its folder cannot be written",
         true},
        {"read-only file",
         [] {
             FILE* f = fopen("vorna.cfg", "w");
             fputs("[main]\nboard_size = 5\n", f);
             fclose(f);
             // Readable but not writable: the settings are read without a word, and the complaint
             // comes only when they are saved.
             chmod("vorna.cfg", 0444);
         },
         nullptr, "not saved: Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needs_non_root && geteuid() == 0) continue;  // root reads and writes them all
        // Runs after the check for root, so a skipped case leaves nothing behind that would have
        // to be removed.
        c.make();
        struct stat before;
        stat("vorna.cfg", &before);
        std::string out = read_settings();
        if (c.read_said)
            EXPECT_NE(out.find(c.read_said), std::string::npos) << out;
        else
            EXPECT_EQ(out.find("not read"), std::string::npos) << out;
        // A new capture for the saving part, so its messages are kept apart from those of the
        // reading.
        testing::internal::CaptureStdout();
        gamesetup_apply(board_size_index(numsq));
        EXPECT_EQ(save_settings(), 0);
        // Saved twice on purpose: both calls return 0, and the message may appear only once in the
        // captured text.
        EXPECT_EQ(save_settings(), 0);
        std::string saved = testing::internal::GetCapturedStdout();
        size_t at = saved.find(c.save_said);
        EXPECT_NE(at, std::string::npos) << saved;
        EXPECT_EQ(saved.find("not saved", at + 1), std::string::npos) << "said twice: " << saved;
        struct stat after;
        stat("vorna.cfg", &after);
        EXPECT_EQ(after.st_size, before.st_size) << "the file was changed";
        // The folder comes first, since removing an entry needs write permission on it. After that
        // rmdir handles the folder case and unlink the file cases; the call that does not fit
        // simply fails.
        chmod(".", 0755);
        chmod("vorna.cfg", 0644);
        rmdir("vorna.cfg");
        unlink("vorna.cfg");
    }
}

TEST_F(Settings, HandOfSevenFromTheFileSurvivesTheSetupDialog)
{
    // 8 is one above the largest hand, so the file itself leads to a hand of 7, which the dialog
    // then has to show.
    write_cfg("hand_size = 8\n");
    std::string out = read_settings();
    EXPECT_EQ(piecesowned, 7);
    EXPECT_NE(out.find("hand_size = 8 is out of range 3..7; using 7"), std::string::npos) << out;

    struct {
        // The hand in use, the size picked in the dialog, and the hand expected afterwards. Equal
        // first and second numbers stand for a dialog confirmed without a change.
        int hand, chosen, after;
    } cases[] = {{7, 7, 7}, {7, 6, 6}, {7, 3, 3}, {5, 7, 7}, {6, 6, 6}, {3, 4, 4}};
    for (auto c : cases) {
        piecesowned = c.hand;
        // If the dialog showed another size than the one in use, confirming it untouched would
        // change the hand.
        EXPECT_EQ(hand_size_shown(c.hand), c.hand) << "the dialog shows the hand the game uses";
        hand_size_apply(c.chosen);
        EXPECT_EQ(piecesowned, c.after) << c.hand << " shown, " << c.chosen << " chosen";
    }
}

TEST(PlayerDialog, NamesBeyondAsciiSurviveTheDialogWhenLeftAlone)
{
    struct {
        const char* before;  // the name read from the file
        const char* after;   // what the dialog gave back
        const char* kept;
    } cases[] = {
        {"Zo\xc3\xab", "Zo", "Zo\xc3\xab"},            // left as shown
        {"Zo\xc3\xab", "Zoe", "Zoe"},                   // edited
        {"Zo\xc3\xab", "", ""},                         // cleared
        {"\xc3\x89mile", "", "\xc3\x89mile"},           // shown empty, left empty
        {"Ann", "Ann", "Ann"},
        {"Ann", "Bob", "Bob"},
    };
    for (auto c : cases) {
        // 25 bytes and the closing NUL, the size of a player's name.
        char name[26];
        snprintf(name, sizeof name, "%s", c.after);
        // Works on the buffer in place: it holds the dialog's text before the call and the name to
        // keep after it. The dialog shows a name up to its first letter beyond ASCII, so "Zo" for
        // the first case and nothing at all for the fourth; text equal to that counts as untouched
        // and the old name returns.
        name_after_dialog(c.before, name, sizeof name);
        EXPECT_STREQ(name, c.kept) << c.before << " -> " << c.after;
    }
}

// A file that needs mending is rewritten where it is: through a link to its
// file, and not at all when it is read-only (its settings are still read).
TEST_F(Settings, MendedFileIsRewrittenOnlyWhereThePlayerCanWrite)
{
    // The byte-order mark is what makes the reader mend this file; the setting after it is valid.
    const std::string marked = "\xef\xbb\xbf[main]\nboard_size = 5\n";
    FILE* f = fopen("real.cfg", "wb");
    fputs(marked.c_str(), f);
    fclose(f);
    ASSERT_EQ(symlink("real.cfg", "vorna.cfg"), 0);
    read_settings();
    EXPECT_EQ(numsq, 5);
    struct stat st;
    // lstat looks at the link itself. stat would follow it and could not tell whether the link is
    // still there.
    ASSERT_EQ(lstat("vorna.cfg", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    // The mark is gone from the file behind the link, so the mending went through the link.
    EXPECT_EQ(read_file("real.cfg"), "[main]\nboard_size = 5\n");
    // Both names are removed, so that write_raw below creates an ordinary file and does not write
    // through the link.
    unlink("vorna.cfg");
    unlink("real.cfg");

    if (geteuid() == 0) return;  // root writes read-only files
    write_raw(marked);
    chmod("vorna.cfg", 0444);
    std::string out = read_settings();
    EXPECT_EQ(numsq, 5);
    // The settings count even though the mending could not be stored; the player is told about it.
    EXPECT_NE(out.find("could not be written back"), std::string::npos) << out;
    EXPECT_EQ(read_file("vorna.cfg"), marked) << "a read-only file was changed";
    // Saving meets the same read-only file and must report it as well, without an error code.
    testing::internal::CaptureStdout();
    EXPECT_EQ(save_settings(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("not saved"), std::string::npos);
    chmod("vorna.cfg", 0644);
}

// The library's reader writes past its buffer on some lines of 256 bytes
// and more (a line of 128 two-byte letters does it): cleaned text never
// holds one, and cuts a line only between letters.
TEST(SettingsText, LinesAreCutBetweenLettersToWhatTheReaderTakes)
{
    std::string e = "\xc3\xa9";  // é
    std::string e128, e200;
    // 128 letters of two bytes are 256 bytes, one more than a line may have; 200 letters are 400.
    for (int i = 0; i < 128; i++) e128 += e;
    for (int i = 0; i < 200; i++) e200 += e;
    struct {
        std::string in;
        // For two-byte letters the limit of 255 falls inside a letter, so the cut comes at 254.
        // The 254 letters x with an é behind them also end at 254, while plain ASCII may fill all
        // 255.
        size_t longest;  // bytes of the longest line after cleaning
        int mended;
    } cases[] = {
        {e128 + "\n", 254, MENDED_LONG_LINE},
        {e200 + "\n" + e128, 254, MENDED_LONG_LINE},
        {std::string(255, 'x') + "\n", 255, 0},
        {std::string(254, 'x') + e, 254, MENDED_LONG_LINE},
        {std::string(100000, 'x'), 255, MENDED_LONG_LINE},
        {"a = b\r\n", 5, MENDED_CR},
    };
    for (auto& c : cases) {
        std::string out;
        // The result tells what was mended. It is compared exactly below, so a text that needed
        // nothing must give 0.
        int m = clean_settings_text((const unsigned char*)c.in.data(), c.in.size(), &out);
        size_t longest = 0, start = 0;
        // Measures up to each line end. Text behind the last one would be missed, which is why the
        // result is also required to end with a newline.
        for (size_t at = out.find('\n'); at != std::string::npos; start = at + 1, at = out.find('\n', start))
            longest = std::max(longest, at - start);
        EXPECT_EQ(longest, c.longest) << c.in.substr(0, 20);
        EXPECT_EQ(m, c.mended) << c.in.substr(0, 20);
        EXPECT_EQ(out.back(), '\n');
    }
}

// `seed` in vorna.cfg deals every game from that seed, as printed when a
// game starts; a value that is no seed is said and the clock is used.
TEST_F(Settings, SeedFromTheFileStartsTheGameFromIt)
{
    // 4294967295 is the largest unsigned 32-bit number and is accepted; one more is refused, not
    // wrapped to 0. A seed of 0 means no seed, the same as a missing line, and is not complained
    // about.
    struct {
        const char* line;
        unsigned seed;
        const char* said;
    } cases[] = {
        {"seed = 403\n", 403, nullptr},
        {"seed = 4294967295\n", 4294967295u, nullptr},
        {"seed = 0\n", 0, nullptr},
        {"", 0, nullptr},
        {"seed = 4294967296\n", 0, "seed = 4294967296 is not a seed"},
        {"seed = -3\n", 0, "seed = -3 is not a seed"},
        {"seed = 12abc\n", 0, "seed = 12abc is not a seed"},
        {"seed = 99999999999999999999999\n", 0, "is not a seed"},
    };
    // The variable would override the file, so a value from the caller's environment has to go
    // before the first deal.
    unsetenv("VORNA_SEED");
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        write_cfg(c.line);
        std::string out = read_settings();
        EXPECT_EQ(config_seed, c.seed);
        if (c.said) { EXPECT_NE(out.find(c.said), std::string::npos) << out; }
        else { EXPECT_EQ(out.find("not a seed"), std::string::npos) << out; }
    }

    // The same seed deals the same hands; VORNA_SEED is stronger than the file.
    write_cfg("seed = 77\nnum_players = 3\n");
    read_settings();
    // Sets up a game and returns the printed text followed by one letter per card dealt, player by
    // player. Comparing two results thus compares both the seed printed and the hands.
    auto deal = [] {
        ConsoleCapture console;
        setupgame();
        std::string printed = console.text();
        std::string hands;
        for (int p = 1; p <= numplayers; p++)
            for (int s = 0; s < piecesowned; s++) hands += (char)('a' + player[p].got[s].t);
        return printed + hands;
    };
    std::string first = deal();
    EXPECT_NE(first.find("seed 77\n"), std::string::npos) << first;
    // Dealing again must start over from the file's seed, not carry on with the random stream of
    // the first deal.
    EXPECT_EQ(deal(), first);
    setenv("VORNA_SEED", "78", 1);
    std::string from_env = deal();
    // Removed before the check, so the variable does not outlast this step.
    unsetenv("VORNA_SEED");
    EXPECT_NE(from_env.find("seed 78\n"), std::string::npos) << from_env;

    // VORNA_SEED takes the same seeds: anything else is said and not used
    // (the file's seed deals), never wrapped round to another seed.
    struct {
        const char* env;
        unsigned seed;
    } env_cases[] = {
        {"4294967295", 4294967295u}, {"1", 1}, {" 5", 5}, {"5 ", 5},
        {"0", 77}, {"4294967296", 77}, {"8589934593", 77}, {"-1", 77}, {"+5", 77}, {"5x", 77}, {"0x10", 77},
    };
    for (auto& c : env_cases) {
        SCOPED_TRACE(c.env);
        setenv("VORNA_SEED", c.env, 1);
        std::string out = deal();
        EXPECT_NE(out.find("seed " + std::to_string(c.seed) + "\n"), std::string::npos) << out;
        EXPECT_EQ(last_seed, c.seed);
        // No accepted case uses 77, so that seed marks a refused value, and the message must
        // appear exactly then. Unlike in the file, a 0 is reported here.
        EXPECT_EQ(out.find("is not a seed") != std::string::npos, c.seed == 77) << out;
    }
    unsetenv("VORNA_SEED");
    // Both sources are global and would otherwise fix the seed for tests that run later.
    config_seed = 0;
}
