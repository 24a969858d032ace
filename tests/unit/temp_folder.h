// A private temporary folder for a test: made fresh under /tmp, with HOME
// and the XDG folders pointing into it (so nothing a test does reaches the
// player's own files), optionally the current folder too, and removed with
// all it holds when the test is done (read-only folders included).
//
//     TempFolder tmp("record");          // /tmp/vorna_record_XXXXXX
//     ASSERT_TRUE(tmp.ok());
//     write(tmp / "vorna.sav", ...);
//
// A test fixture holds one as a member; InTempFolder is a fixture that
// holds one and works inside it.
#ifndef TEMP_FOLDER_H
#define TEMP_FOLDER_H

#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

class TempFolder {
public:
    explicit TempFolder(const char* tag = "test")
    {
        std::string tmpl = std::string("/tmp/vorna_") + tag + "_XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back(0);
        if (mkdtemp(buf.data())) path_ = buf.data();
        std::string home = path_ + "/home";
        set_env("HOME", home);
        set_env("XDG_CONFIG_HOME", home + "/.config");
        set_env("XDG_STATE_HOME", home + "/.local/state");
        set_env("XDG_DATA_HOME", home + "/.local/share");
    }
    ~TempFolder()
    {
        if (!old_cwd_.empty() && chdir(old_cwd_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << old_cwd_;
        for (auto it = old_env_.rbegin(); it != old_env_.rend(); ++it) {
            if (it->second.first)
                setenv(it->first.c_str(), it->second.second.c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
        if (!path_.empty()) remove_all(path_, true);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    const char* c_str() const { return path_.c_str(); }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Makes the folder the current one (the old one comes back with the
    // folder's end). Returns 1 on success.
    int enter()
    {
        char buf[4096];
        if (!getcwd(buf, sizeof buf)) return 0;
        if (old_cwd_.empty()) old_cwd_ = buf;
        return chdir(path_.c_str()) == 0;
    }

    // Removes everything in the folder, leaving it empty.
    void empty() const
    {
        if (!path_.empty()) remove_all(path_, false);
    }

private:
    void set_env(const char* name, const std::string& value)
    {
        const char* old = getenv(name);
        old_env_.push_back({name, {old != nullptr, old ? old : ""}});
        setenv(name, value.c_str(), 1);
    }

    static void remove_all(const std::string& top, bool and_itself)
    {
        // Folders made read-only by a test are opened up first, then every
        // entry goes, deepest first.
        nftw(top.c_str(), [](const char* p, const struct stat* st, int kind, FTW*) {
                 if (kind == FTW_D || kind == FTW_DNR) chmod(p, (st->st_mode & 07777) | S_IRWXU);
                 return 0;
             }, 16, FTW_PHYS);
        static const std::string* skip;
        skip = and_itself ? nullptr : &top;
        nftw(top.c_str(), [](const char* p, const struct stat*, int kind, FTW*) {
                 if (skip && *skip == p) return 0;
                 if (kind == FTW_DP) rmdir(p); else unlink(p);
                 return 0;
             }, 16, FTW_PHYS | FTW_DEPTH);
    }

    std::string path_;
    std::string old_cwd_;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> old_env_;
};

// A fixture whose tests run inside a fresh TempFolder `tmp` (also named
// `dir`), their current folder for the length of the test.
class InTempFolder : public ::testing::Test {
protected:
    explicit InTempFolder(const char* tag = "test") : tmp(tag), dir(tmp.path()) {}
    void SetUp() override
    {
        ASSERT_TRUE(tmp.ok());
        ASSERT_TRUE(tmp.enter());
    }
    TempFolder tmp;
    std::string dir;
};

#endif
