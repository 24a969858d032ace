// The settings file on disk: see settingsfile.h.
#include "settingsfile.h"
#include "plain_file.h"

#include <allegro.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::string settings_path;   // the file open_settings_file was given
std::string not_saved_why;   // set when saving would lose what the player had
std::string said_why;        // the last reason printed for not saving

// Length of the valid UTF-8 sequence at p (at most n bytes), or 0. Only
// the shortest forms of U+0000 to U+10FFFF, surrogates excluded.
int utf8_length(const unsigned char* p, size_t n)
{
    unsigned c = p[0];
    if (c < 0x80) return 1;
    int len;
    unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else
        return 0;
    if (n < (size_t)len) return 0;
    if (p[1] < lo || p[1] > hi) return 0;
    for (int i = 2; i < len; i++)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return len;
}

// Why the file cannot be written now, or "" if it can.
std::string cannot_write(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "it is a folder";
        if (access(path.c_str(), W_OK) != 0) return strerror(errno);
        return "";
    }
    if (errno != ENOENT) return strerror(errno);
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    if (access(dir.c_str(), W_OK | X_OK) != 0)
        return std::string("its folder cannot be written (") + strerror(errno) + ")";
    return "";
}

// Replaces the file with text through a new file beside it.
int rewrite(const std::string& path, const std::string& text, std::string* why)
{
    std::string fresh = path + ".new";
    FILE* f = fopen(fresh.c_str(), "wb");
    if (!f) {
        *why = strerror(errno);
        return 0;
    }
    size_t put = fwrite(text.data(), 1, text.size(), f);
    int bad = put != text.size() || fflush(f) != 0;
    int err = errno;
    if (fclose(f) != 0 && !bad) {
        bad = 1;
        err = errno;
    }
    if (bad || rename(fresh.c_str(), path.c_str()) != 0) {
        *why = strerror(bad ? err : errno);
        unlink(fresh.c_str());
        return 0;
    }
    return 1;
}

}  // namespace

int clean_settings_text(const unsigned char* bytes, size_t len, std::string* text)
{
    int mended = 0;
    text->clear();
    text->reserve(len + len / 8 + 1);
    size_t i = 0;
    if (len >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        mended |= MENDED_MARK;
        i = 3;
    }
    size_t line = 0;  // bytes in the current line so far
    int cutting = 0;  // dropping the rest of a long line
    while (i < len) {
        unsigned char c = bytes[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r') {
                mended |= MENDED_CR;
                if (i + 1 < len && bytes[i + 1] == '\n') i++;
            }
            text->push_back('\n');
            i++;
            line = 0;
            cutting = 0;
            continue;
        }
        if (c == 0) {
            mended |= MENDED_NUL;
            i++;
            continue;
        }
        char out[4];
        int out_len, in_len = utf8_length(bytes + i, len - i);
        if (in_len) {
            memcpy(out, bytes + i, in_len);
            out_len = in_len;
        } else {
            mended |= MENDED_NOT_UTF8;
            in_len = 1;
            if (c < 0xA0) {
                out[0] = '?';
                out_len = 1;
            } else {
                out[0] = (char)(0xC0 | (c >> 6));
                out[1] = (char)(0x80 | (c & 0x3F));
                out_len = 2;
            }
        }
        i += in_len;
        if (cutting) continue;
        if (line + out_len > SETTINGS_MAX_LINE) {
            mended |= MENDED_LONG_LINE;
            cutting = 1;
            continue;
        }
        text->append(out, out_len);
        line += out_len;
    }
    if (!text->empty() && text->back() != '\n') text->push_back('\n');
    return mended;
}

int open_settings_file(const char* name)
{
    settings_path = name;
    not_saved_why.clear();
    said_why.clear();

    // A pipe or a device in the file's place is refused, not waited on.
    char refused[120];
    FILE* f = fopen_plain(name, refused, sizeof refused);
    if (!f && errno == ENOENT) {
        // No settings yet: the defaults, and a new file at the first save.
        set_config_file(name);
        return 0;
    }
    std::vector<unsigned char> bytes;
    std::string why;
    if (!f) {
        why = refused;
    } else {
        bytes.resize(SETTINGS_MAX_BYTES + 1);
        size_t got = fread(bytes.data(), 1, bytes.size(), f);
        if (ferror(f))
            why = errno == EISDIR ? "it is a folder" : strerror(errno);
        else if (got > SETTINGS_MAX_BYTES)
            why = "it is larger than 1 MB";
        bytes.resize(got);
        fclose(f);
    }
    if (!why.empty()) {
        // Keep the file as it is: saving over it would lose what it holds.
        printf("%s: the settings are not read: %s; using the defaults.\n", name, why.c_str());
        not_saved_why = "the file could not be read";
        set_config_data("", 0);
        return 0;
    }

    std::string text;
    int mended = clean_settings_text(bytes.data(), bytes.size(), &text);
    if (text.size() == bytes.size() && memcmp(text.data(), bytes.data(), text.size()) == 0) {
        set_config_file(name);
        return 1;
    }
    if (mended) {
        std::string what;
        if (mended & MENDED_MARK) what += ", a byte-order mark";
        if (mended & MENDED_NOT_UTF8) what += ", characters that are not UTF-8 (read as Latin-1)";
        if (mended & MENDED_NUL) what += ", NUL bytes";
        if (mended & MENDED_LONG_LINE) what += ", lines longer than 255 bytes (cut)";
        printf("%s: mended%s.\n", name, what.c_str() + 1);
    }
    // A read-only file stays as it is; a link is followed to its file.
    std::string fail = cannot_write(name);
    char* real = realpath(name, nullptr);
    std::string target = real ? real : name;
    free(real);
    if (fail.empty() && rewrite(target, text, &fail)) {
        set_config_file(name);
    } else {
        printf("%s: the mended settings could not be written back: %s.\n", name, fail.c_str());
        not_saved_why = "the file could not be rewritten";
        set_config_data(text.c_str(), (int)text.size());
    }
    return 1;
}

int save_settings()
{
    if (settings_path.empty()) {
        flush_config_file();
        return 1;
    }
    std::string why = not_saved_why.empty() ? cannot_write(settings_path) : not_saved_why;
    if (why.empty()) {
        flush_config_file();
        said_why.clear();
        return 1;
    }
    if (why != said_why)
        printf("%s: the settings are not saved: %s.\n", settings_path.c_str(), why.c_str());
    said_why = why;
    return 0;
}
