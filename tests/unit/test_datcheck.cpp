// The datafile check: the game's own datafiles pass, damaged ones are
// rejected with a reason before the library's loader sees them, and what
// passes loads.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "screen.h"
#include "datafile_fixture.h"
#include "datload.h"
#include "graphics.h"
#include "temp_folder.h"
#include "vorna2dat.h"

namespace {

// Exercises the datafile checker with byte buffers built or damaged in memory, with the game's own
// files and with temporary files, then compares its verdicts and descriptions with what Allegro
// loads. The rejection tests need only the checker, so they run without the library, while tests
// that load or unpack through Allegro use a fixture that installs it first. A checked file's plain
// bytes are also handed to the loader, to show that they give the same objects as the file and
// that later changes on disk have no effect. The last test edits the checked descriptions of the
// pictures and asks whether the layout can still use them.
const std::string game_dir = VORNA_GAME_DIR;

// Runs the in-memory check and returns its result, the number of objects or -1. With the default
// null info and max of 0 a caller gets only that result and, if asked for, the reason.
int check(const bytes_t& b, std::string* why = nullptr, datobj_info* info = nullptr, int max = 0)
{
    char buf[200];
    int n = datafile_check_memory(b.data(), (long)b.size(), info, max, buf, sizeof buf);
    if (why) *why = buf;
    return n;
}

// LZSS data that stores every byte as a literal: a flag byte of eight ones
// before each group of eight bytes.
bytes_t pack_literally(const bytes_t& in)
{
    // Nothing is made smaller: 10 bytes become 12, a flag, eight bytes, a second flag and the last
    // two. The final flag is 0xFF even when fewer than eight bytes follow it.
    bytes_t out;
    for (size_t i = 0; i < in.size(); i++) {
        if (i % 8 == 0) out.push_back(0xFF);
        out.push_back(in[i]);
    }
    return out;
}

// A datafile whose only object is stored packed, claiming `size` unpacked
// bytes.
bytes_t packed_object_file(const fix_object& o, long size)
{
    // The claimed size is written as given, apart from the real length of the data, so a caller
    // can build an honest file or one that promises more than it unpacks to.
    bytes_t packed = pack_literally(o.data);
    bytes_t b = {'s', 'l', 'h', '.', 'A', 'L', 'L', '.'};
    put32(b, 1);
    put32(b, o.type);
    put32(b, (long)packed.size());
    // In this format a negative unpacked size marks an object that is packed on its own; a
    // positive one would make the loader take the LZSS data as the object itself.
    put32(b, -size);
    b.insert(b.end(), packed.begin(), packed.end());
    return b;
}

// SYSTEM_NONE starts the library without a window or input, which is enough for packfiles, memory
// bitmaps and samples. It is done once, before the first test of the fixture.
struct Allegro : public ::testing::Test {
    static void SetUpTestSuite() { install_allegro(SYSTEM_NONE, &errno, atexit); }
};

TEST(DatafileCheck, AcceptsTheGamesOwnDatafiles)
{
    datobj_info info[VORNA2DAT_COUNT];
    std::string why;
    bytes_t pics = fix_read(game_dir + "/vorna2.dat");
    ASSERT_FALSE(pics.empty());
    // Asserted rather than expected, because the lines below read every entry of info, and those
    // are filled only when the check succeeds.
    ASSERT_EQ(check(pics, &why, info, VORNA2DAT_COUNT), VORNA2DAT_COUNT) << why;
    for (int i = 0; i < VORNA2DAT_COUNT; i++) EXPECT_EQ(info[i].type, DATCHECK_BITMAP) << i;
    EXPECT_EQ(info[EMPTY].w, 240);
    EXPECT_EQ(info[EMPTY].bits, 32);
    EXPECT_EQ(check(fix_unpacked(pics)), VORNA2DAT_COUNT) << "stored plainly";

    // The sounds file holds 21 samples followed by one plain data object, so the last entry is
    // looked at apart from the loop.
    datobj_info s[22];
    char buf[200];
    ASSERT_EQ(datafile_check_objects((game_dir + "/sounds.dat").c_str(), s, 22, buf, sizeof buf), 22)
        << buf;
    for (int i = 0; i < 21; i++) {
        EXPECT_EQ(s[i].type, DATCHECK_SAMPLE) << i;
        EXPECT_GT(s[i].samp_len, 0) << i;
    }
    EXPECT_EQ(s[21].type, DATCHECK_DATA);
}

TEST_F(Allegro, UnpacksAsTheLibraryDoes)
{
    std::string path = game_dir + "/vorna2.dat";
    PACKFILE* f = pack_fopen(path.c_str(), F_READ_PACKED);
    ASSERT_NE(f, nullptr);
    bytes_t theirs;
    // An int, so that EOF stays distinct from a data byte of 0xFF.
    int c;
    while ((c = pack_getc(f)) != EOF) theirs.push_back((unsigned char)c);
    pack_fclose(f);
    bytes_t ours = fix_unpacked(fix_read(path));
    // Opening with F_READ_PACKED consumes the file's four-byte mark, so the library's stream
    // starts after it, while fix_unpacked keeps a mark in front. Asserting the sizes first also
    // keeps the memcmp inside both buffers.
    ASSERT_EQ(ours.size(), theirs.size() + 4);
    EXPECT_TRUE(memcmp(ours.data() + 4, theirs.data(), theirs.size()) == 0);
}

TEST(DatafileCheck, RejectsDamagedFilesWithAReason)
{
    const bytes_t good = fix_datafile({fix_picture(4, 3), fix_sample(16, 10), fix_raw(DATCHECK_DATA, "hi")});
    ASSERT_EQ(check(good), 3);
    // Byte offsets in the good file: two four-byte marks, the count at 8, then the first object's
    // type at 12, its packed and unpacked sizes at 16 and 20, and its data at 24. They hold only
    // while no property stands before the first object.
    const size_t count_at = 8, first_type = 12, first_sizes = 16, first_data = 24;

    struct Case {
        const char* name;
        bytes_t bytes;
        const char* reason;  // a piece of the reason given
    };
    std::vector<Case> cases;
    // Each case starts from a fresh copy of the good file, so damage does not add up from one case
    // to the next.
    auto damaged = [&](const char* name, auto change, const char* reason) {
        bytes_t b = good;
        change(b);
        cases.push_back({name, b, reason});
    };
    auto file = [&](const char* name, const std::vector<fix_object>& objs, const char* reason) {
        cases.push_back({name, fix_datafile(objs), reason});
    };
    cases.push_back({"empty", {}, "too short"});
    cases.push_back({"foreign", bytes_t(100, 'x'), "not a datafile"});
    damaged("no ALL. mark", [](bytes_t& b) { b[6] = 'X'; }, "ALL.");
    damaged("count of -1", [&](bytes_t& b) { set32(b, count_at, -1); }, "claims -1 objects");
    // Twelve bytes are just the two marks and the count, so not one of the 113 objects has even a
    // header.
    damaged("count of 113 and the file ends", [&](bytes_t& b) { set32(b, count_at, 113); b.resize(12); },
            "claims 113 objects");
    damaged("count larger than the objects", [&](bytes_t& b) { set32(b, count_at, 4); }, "ends early");
    damaged("packed size past the end", [&](bytes_t& b) { set32(b, first_sizes, 1 << 30); }, "claims");
    damaged("negative packed size", [&](bytes_t& b) { set32(b, first_sizes, -6); }, "claims");
    // A positive unpacked size means the object is stored plainly, so both sizes must be equal; 7
    // is less than the picture's header and pixels take.
    damaged("sizes disagree", [&](bytes_t& b) { set32(b, first_sizes + 4, 7); }, "differ");
    damaged("packed object that cannot unpack", [&](bytes_t& b) { set32(b, first_sizes + 4, -1000); },
            "unpacks");
    // This is -2147483648, spelled so that no literal exceeds the 32-bit range. Turned positive it
    // is one more than a signed 32-bit number can hold.
    damaged("huge unpacked size", [&](bytes_t& b) { set32(b, first_sizes + 4, -2147483647L - 1); },
            "unpack to");
    // A property is the word "prop", a four-letter name, a length and its text, and stands before
    // the object it belongs to. This one claims 1048576 bytes, far more than the file has.
    damaged("property past the end", [&](bytes_t& b) {
        bytes_t p = {'p', 'r', 'o', 'p', 'N', 'A', 'M', 'E'};
        put32(p, 1 << 20);
        b.insert(b.begin() + first_type, p.begin(), p.end());
    }, "property");
    // Width and height are 16-bit numbers at offsets 2 and 4 of the picture's data, high byte
    // first: 30000 is stored as 0x75, 0x30.
    damaged("picture 30000 x 30000", [&](bytes_t& b) { b[first_data + 2] = 30000 >> 8; b[first_data + 3] = 30000 & 255;
                                                      b[first_data + 4] = 30000 >> 8; b[first_data + 5] = 30000 & 255; },
            "30000 x 30000");
    // 0xFFFB read as a signed 16-bit number is -5. The product of the two sides is a positive 25,
    // so looking at the pixel count alone would hide the sign.
    damaged("picture -5 x -5", [&](bytes_t& b) { b[first_data + 2] = b[first_data + 4] = 0xFF;
                                                b[first_data + 3] = b[first_data + 5] = 0xFB; }, "-5 x -5");
    damaged("picture depth 7", [&](bytes_t& b) { b[first_data + 1] = 7; }, "depth of 7");
    damaged("wrong object type", [&](bytes_t& b) { memcpy(&b[first_type], "FONT", 4); }, "FONT");
    // -1 is DAT_END, which ends the array of a loaded datafile; an object of that type would hide
    // those after it from code that walks the list.
    damaged("end-of-list type", [&](bytes_t& b) { set32(b, first_type, -1); }, "list's end");
    // Only the last byte is missing, so the check has to count the pixel data exactly.
    fix_object short_pic = fix_picture(9, 9);
    short_pic.data.pop_back();
    file("picture short of its pixels", {short_pic}, "9 x 9");
    file("picture 0 x 4", {fix_picture(0, 4)}, "0 x 4");
    file("picture header cut", {fix_raw(DATCHECK_BITMAP, "abc")}, "header");
    file("sample of 12 bits", {fix_sample(12, 0)}, "12 bits");
    file("sample header cut", {fix_raw(DATCHECK_SAMPLE, "abc")}, "header");
    auto long_sample = fix_sample(8, 10);
    // The frame count sits at offset 4 of a sample's data; the ten frames really there stay as
    // they are.
    set32(long_sample.data, 4, 1000);
    file("sample longer than its data", {long_sample}, "1000 frames");
    auto minus_sample = fix_sample(16, 10);
    set32(minus_sample.data, 4, -3);
    file("sample of negative length", {minus_sample}, "length -3");
    // A nested datafile starts directly with its count, without the marks. This one claims five
    // objects and then ends.
    bytes_t nested_data;
    put32(nested_data, 5);
    file("nested datafile claiming too much", {fix_object{DATCHECK_FILE, nested_data, ""}}, "nested");
    file("palette cut short", {fix_raw(DATCHECK_ID('P', 'A', 'L', ' '), "rgb")}, "palette");
    // The LZSS data itself is sound here but yields five bytes fewer than the header claims.
    fix_object pic = fix_picture(3, 3);
    cases.push_back({"packed picture unpacking short", packed_object_file(pic, (long)pic.data.size() + 5),
                     "unpacks"});

    // A case passes only if the reason fits the damage, so a file refused for some other cause
    // still fails the test. The reason must also stay on one line.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(check(c.bytes, &why), -1) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
        EXPECT_EQ(why.find('\n'), std::string::npos) << c.name;
    }
}

// Cut anywhere short of its end, a datafile is rejected: packed (the game's
// pictures) or plain (the sounds).
TEST(DatafileCheck, RejectsEveryCut)
{
    bytes_t pics = fix_read(game_dir + "/vorna2.dat");
    // Guarantees that the fixed cuts up to 1000 lie inside the file and really shorten it.
    ASSERT_GT(pics.size(), 2000u);
    for (size_t cut : {(size_t)12, (size_t)100, (size_t)1000, pics.size() / 2, pics.size() - 1}) {
        bytes_t b(pics.begin(), pics.begin() + cut);
        EXPECT_EQ(check(b), -1) << "vorna2.dat cut to " << cut;
    }
    bytes_t sounds = fix_read(game_dir + "/sounds.dat");
    ASSERT_GT(sounds.size(), 1000u);
    // Spreads the cuts evenly, starting with an empty file. For 100000 bytes the step is 1031,
    // which gives 97 cuts; the added 1 keeps the step above zero.
    for (size_t cut = 0; cut < sounds.size(); cut += sounds.size() / 97 + 1) {
        bytes_t b(sounds.begin(), sounds.begin() + cut);
        EXPECT_EQ(check(b), -1) << "sounds.dat cut to " << cut;
    }
}

TEST(DatafileCheck, NamesFilesItCannotRead)
{
    char why[200];
    EXPECT_EQ(datafile_check("/nonexistent/vorna2.dat", why, sizeof why), -1);
    EXPECT_NE(strstr(why, "No such file"), nullptr) << why;
    // A directory exists but holds no readable bytes, so this failure differs from that of a
    // missing path.
    EXPECT_EQ(datafile_check(game_dir.c_str(), why, sizeof why), -1);
    EXPECT_NE(strstr(why, "cannot read"), nullptr) << why;
    EXPECT_EQ(datafile_check("/nonexistent", nullptr, 0), -1) << "no buffer for the reason";
}

// Whatever the check accepts, the library loads as the check described it.
TEST_F(Allegro, WhatPassesLoads)
{
    fix_object named = fix_picture(5, 2, 24);
    named.name = "FIVE";
    fix_object packed = fix_picture(3, 7, 16);
    // A negative depth marks a 32-bit picture with an alpha channel, and negative sample bits mark
    // stereo. The list also covers an empty sample and an unknown type without data, both of which
    // must pass.
    std::vector<fix_object> objs = {fix_picture(2, 3, 8), fix_picture(4, 1, -32), named, fix_sample(-16, 6),
                                    fix_sample(8, 0), fix_raw(DATCHECK_DATA, "info"),
                                    fix_raw(DATCHECK_ID('X', 'Y', 'Z', ' '), "")};
    bytes_t b = fix_datafile(objs);
    TempFolder tmp("datcheck");
    const std::string file = tmp / "test.dat";
    const char* path = file.c_str();
    struct {
        bytes_t bytes;
        int count;
    } files[] = {{b, (int)objs.size()}, {packed_object_file(packed, (long)packed.data.size()), 1}};
    for (auto& f : files) {
        fix_write(path, f.bytes);
        datobj_info info[8];
        char why[200];
        ASSERT_EQ(datafile_check_objects(path, info, 8, why, sizeof why), f.count) << why;
        // Allegro may convert pictures to the current colour depth while loading, so the depth is
        // set first and only width and height are compared below.
        set_color_depth(32);
        DATAFILE* d = load_datafile(path);
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < f.count; i++) {
            EXPECT_EQ(d[i].type, info[i].type) << i;
            if (info[i].type == DATCHECK_BITMAP) {
                EXPECT_EQ(((BITMAP*)d[i].dat)->w, info[i].w) << i;
                EXPECT_EQ(((BITMAP*)d[i].dat)->h, info[i].h) << i;
            } else if (info[i].type == DATCHECK_SAMPLE) {
                EXPECT_EQ((long)((SAMPLE*)d[i].dat)->len, info[i].samp_len) << i;
                EXPECT_EQ(((SAMPLE*)d[i].dat)->stereo != 0, info[i].samp_channels == 2) << i;
            } else {
                EXPECT_EQ(d[i].size, info[i].size) << i;
            }
        }
        unload_datafile(d);
    }
}


// Same type, size and contents (pictures pixel for pixel, samples sample
// for sample) in two loaded datafiles.
::testing::AssertionResult same_datafiles(DATAFILE* a, DATAFILE* b)
{
    // The index outlives the loop because the place where it stopped tells whether both lists
    // ended together.
    int i = 0;
    for (; a[i].type != DAT_END && b[i].type != DAT_END; i++) {
        if (a[i].type != b[i].type) return ::testing::AssertionFailure() << "object " << i << " differs in type";
        if (a[i].type == DAT_BITMAP) {
            BITMAP* p = (BITMAP*)a[i].dat;
            BITMAP* q = (BITMAP*)b[i].dat;
            if (p->w != q->w || p->h != q->h || bitmap_color_depth(p) != bitmap_color_depth(q))
                return ::testing::AssertionFailure() << "picture " << i << " differs in size or depth";
            // Bytes per pixel are rounded up, so 15 bits take 2 bytes. Rows are compared one at a
            // time through the line pointers, since bitmap rows need not follow each other in
            // memory.
            size_t row = (size_t)p->w * ((bitmap_color_depth(p) + 7) / 8);
            for (int y = 0; y < p->h; y++)
                if (memcmp(p->line[y], q->line[y], row) != 0)
                    return ::testing::AssertionFailure() << "picture " << i << " differs in row " << y;
        } else if (a[i].type == DAT_SAMPLE) {
            SAMPLE* p = (SAMPLE*)a[i].dat;
            SAMPLE* q = (SAMPLE*)b[i].dat;
            // Length counts frames, so 6 stereo frames of 16 bits are 6 * 2 * 2 = 24 bytes. The
            // size comes from the first sample alone, which is sound because memcmp is reached
            // only after length, bits and channels have matched.
            size_t n = (size_t)p->len * (p->stereo ? 2 : 1) * (p->bits / 8);
            if (p->len != q->len || p->bits != q->bits || p->stereo != q->stereo || p->freq != q->freq ||
                memcmp(p->data, q->data, n) != 0)
                return ::testing::AssertionFailure() << "sample " << i << " differs";
        } else if (a[i].size != b[i].size || memcmp(a[i].dat, b[i].dat, a[i].size) != 0) {
            return ::testing::AssertionFailure() << "object " << i << " differs";
        }
    }
    // At least one list is at DAT_END here. Equal types mean both are; otherwise one still has an
    // object left.
    if (a[i].type != b[i].type) return ::testing::AssertionFailure() << "one has more objects than the other";
    return ::testing::AssertionSuccess();
}

// The game's own datafiles (the pictures packed whole, the sounds stored
// plainly) load from the bytes their check read just as from the file.
TEST_F(Allegro, TheCheckedBytesLoadAsTheFileDoes)
{
    set_color_depth(32);
    for (const char* name : {"vorna2.dat", "sounds.dat"}) {
        SCOPED_TRACE(name);
        const std::string path = game_dir + "/" + name;
        std::vector<unsigned char> plain;
        char why[200];
        int count = datafile_check_plain(path.c_str(), nullptr, 0, plain, why, sizeof why);
        ASSERT_GT(count, 0) << why;
        bytes_t file = fix_read(path);
        // A packed file is handed back unpacked, a plain one as it is.
        EXPECT_EQ(plain, memcmp(file.data(), "slh!", 4) == 0 ? fix_unpacked(file) : file);
        DATAFILE* from_check = load_checked_datafile(path.c_str(), plain);
        DATAFILE* from_file = load_datafile(path.c_str());
        ASSERT_NE(from_check, nullptr);
        ASSERT_NE(from_file, nullptr);
        EXPECT_TRUE(same_datafiles(from_check, from_file));
        unload_datafile(from_check);
        unload_datafile(from_file);
    }
}

// What loads is what was checked: a file cut or replaced after its check
// does not reach the library; a file that fails hands back no bytes.
TEST_F(Allegro, OnlyTheCheckedBytesReachTheLibrary)
{
    set_color_depth(32);
    TempFolder tmp("datload");
    const std::string path = tmp / "test.dat";
    bytes_t good = fix_datafile({fix_picture(5, 2, 24), fix_sample(16, 6)});
    fix_write(path, good);
    std::vector<unsigned char> plain;
    char why[200];
    ASSERT_EQ(datafile_check_plain(path.c_str(), nullptr, 0, plain, why, sizeof why), 2) << why;

    // The file on disk now holds half of what was checked, so a load that went back to it could
    // not yield both objects.
    bytes_t cut(good.begin(), good.begin() + good.size() / 2);
    fix_write(path, cut);  // damaged on the disk after its check
    DATAFILE* d = load_checked_datafile(path.c_str(), plain);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(((BITMAP*)d[0].dat)->w, 5);
    EXPECT_EQ((long)((SAMPLE*)d[1].dat)->len, 6);
    EXPECT_EQ(d[2].type, DAT_END);
    unload_datafile(d);

    // plain still holds the good bytes from the first check, so finding it empty afterwards shows
    // that a failed check clears what it was given.
    EXPECT_EQ(datafile_check_plain(path.c_str(), nullptr, 0, plain, why, sizeof why), -1);
    EXPECT_TRUE(plain.empty()) << "bytes of a file that failed its check";
}

}  // namespace

namespace {

// The pictures of the game's own vorna2.dat changed by `change`, through
// the check of what the layout can draw.
TEST(ImageFile, OnlyPicturesTheLayoutCanUsePass)
{
    // These descriptions are the usable starting point that every case copies and then changes;
    // the test stops early if they are not accepted as they are.
    datobj_info good[VORNA2DAT_COUNT];
    char why[200];
    ASSERT_EQ(datafile_check_objects((game_dir + "/vorna2.dat").c_str(), good, VORNA2DAT_COUNT, why, sizeof why),
              VORNA2DAT_COUNT);
    ASSERT_TRUE(images_usable(good, VORNA2DAT_COUNT, why, sizeof why)) << why;

    // Resizes every picture but the arrow and the background, which are judged by rules of their
    // own: the arrow may be narrower than a square but not wider, and the background may be as
    // small as 1 x 1.
    auto all_squares = [](datobj_info* p, int w, int h) {
        for (int i = 0; i < VORNA2DAT_COUNT; i++)
            if (i != PLAY_ARROW && i != BACKGROUND) p[i].w = w, p[i].h = h;
    };
    struct Case {
        const char* name;
        std::function<void(datobj_info*)> change;
        // The number of objects reported to the check. One less than VORNA2DAT_COUNT stands for a
        // file that lacks its last picture, although the array itself stays full.
        int count;
        const char* reason;  // null: usable
    };
    const Case cases[] = {
        {"square pictures 1 x 1", [&](datobj_info* p) { all_squares(p, 1, 1); }, VORNA2DAT_COUNT, "1 x 1"},
        {"square pictures 600 x 600", [&](datobj_info* p) { all_squares(p, 600, 600); }, VORNA2DAT_COUNT,
         "600 x 600"},
        {"square pictures 16 x 128 and a narrow arrow",
         [&](datobj_info* p) {
             all_squares(p, 16, 128);
             p[PLAY_ARROW].w = 12;
             p[PLAY_ARROW].h = 100;
         },
         VORNA2DAT_COUNT, nullptr},
        {"one picture of another size", [](datobj_info* p) { p[57].w = 41; }, VORNA2DAT_COUNT, "picture 57"},
        {"a sound among the pictures", [](datobj_info* p) { p[30].type = DATCHECK_SAMPLE; }, VORNA2DAT_COUNT,
         "object 30"},
        {"112 objects", [](datobj_info*) {}, VORNA2DAT_COUNT - 1, "112 objects"},
        {"an arrow wider than a square", [](datobj_info* p) { p[PLAY_ARROW].w = p[0].w + 1; }, VORNA2DAT_COUNT,
         "arrow"},
        {"a tiny background", [](datobj_info* p) { p[BACKGROUND].w = p[BACKGROUND].h = 1; }, VORNA2DAT_COUNT,
         nullptr},
    };
    for (const Case& c : cases) {
        datobj_info info[VORNA2DAT_COUNT];
        memcpy(info, good, sizeof info);
        c.change(info);
        // Clears the text of the case before, so an old reason cannot satisfy the search below.
        why[0] = 0;
        EXPECT_EQ(images_usable(info, c.count, why, sizeof why), c.reason ? 0 : 1) << c.name << ": " << why;
        if (c.reason) {
            EXPECT_NE(strstr(why, c.reason), nullptr) << c.name << ": " << why;
        }
    }
}

}  // namespace
