// Files the player may replace by a pipe (FIFO), a folder, a device or a
// link to nowhere: every reader refuses them with a reason at once, and
// never waits on a pipe that nobody writes.
#include <allegro.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "datcheck.h"
#include "musiccheck.h"
#include "plain_file.h"
#include "record.h"
#include "settingsfile.h"
#include "temp_folder.h"

namespace {

class PlainFile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
    void SetUp() override
    {
        ASSERT_TRUE(tmp.ok());
        // A reader that waits on a pipe ends the test instead of hanging it.
        signal(SIGALRM, [](int) {
            static const char said[] = "a reader waited on a pipe\n";
            ssize_t ignored = write(2, said, sizeof said - 1);
            (void)ignored;
            _exit(3);
        });
    }
    void TearDown() override { alarm(0); }
    TempFolder tmp{"plain"};
    std::string dir = tmp.path();
};

TEST_F(PlainFile, EveryReaderRefusesWhatIsNotAPlainFileAtOnce)
{
    struct Kind {
        const char* name;
        std::function<int(const std::string&)> make;
        const char* reason;
    } kinds[] = {
        {"a pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }, "pipe (FIFO)"},
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700); }, "folder"},
        {"a link to a pipe", [this](const std::string& p) {
             return mkfifo((dir + "/fifo").c_str(), 0600) | symlink("fifo", p.c_str());
         }, "pipe (FIFO)"},
        {"a link to nowhere", [](const std::string& p) { return symlink("gone", p.c_str()); }, "not there"},
        {"a device", [](const std::string& p) { return symlink("/dev/zero", p.c_str()); }, "device"},
    };
    struct Reader {
        const char* name;
        std::function<std::string(const std::string&)> read;  // what it said; "" if it read the file
    } readers[] = {
        {"fopen_plain", [](const std::string& p) {
             char why[120] = "";
             FILE* f = fopen_plain(p.c_str(), why, sizeof why);
             if (f) fclose(f);
             return f ? std::string() : std::string(why);
         }},
        {"the game record", [](const std::string& p) {
             game_record r;
             char why[200] = "";
             return record_load(p.c_str(), r, why, sizeof why) ? std::string() : std::string(why);
         }},
        {"a datafile", [](const std::string& p) {
             datobj_info info[4];
             char why[200] = "";
             return datafile_check_objects(p.c_str(), info, 4, why, sizeof why) >= 0 ? std::string()
                                                                                   : std::string(why);
         }},
        {"the settings", [](const std::string& p) {
             testing::internal::CaptureStdout();
             open_settings_file(p.c_str());
             return testing::internal::GetCapturedStdout();
         }},
    };
    for (const Kind& k : kinds) {
        for (const Reader& r : readers) {
            SCOPED_TRACE(std::string(k.name) + " read as " + r.name);
            std::string path = dir + "/file";
            tmp.empty();
            ASSERT_EQ(k.make(path), 0);
            alarm(10);
            std::string said = r.read(path);
            alarm(0);
            // The settings reader takes a missing file (a link to nowhere)
            // as no settings yet, as ever.
            if (std::string(r.name) == "the settings" && std::string(k.name) == "a link to nowhere") continue;
            EXPECT_NE(said.find(k.reason), std::string::npos) << said;
        }
        // Songs are refused as unreadable, with nothing read.
        std::string path = dir + "/song.it";
        tmp.empty();
        ASSERT_EQ(k.make(path), 0);
        std::vector<unsigned char> data;
        alarm(10);
        EXPECT_EQ(read_music_file(path.c_str(), data), 0) << k.name;
        alarm(0);
        EXPECT_TRUE(data.empty());
    }
}

}  // namespace
