// The game record: its text, what the reader refuses, and saving it so that
// a failed save never costs the record saved before.
#include <gtest/gtest.h>

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "record.h"
#include "temp_folder.h"
#include "vorna_ai.h"

namespace {

// Three seats (names with spaces), a placement with a wild answer, an action
// card with several answers, and every answer kind.
game_record sample()
{
    game_record r;
    record_clear(r);
    r.signature = 764685247u;
    // The largest value 32 unsigned bits hold. One more, 4294967296, is refused as out of range in
    // the table of bad texts below.
    r.seed = 4294967295u;
    r.board = 8;
    r.hand = 5;
    r.nplayers = 3;
    record_set_player(r, 1, 0, "Alice of the Hill");
    record_set_player(r, 2, 3, "Holes");
    record_set_player(r, 3, 6, "Master");
    // The numbers are seat, slot, column and row. With a hand of 5 and a board of 8, slots run
    // from 0 to 4 and squares from 0 to 7.
    EXPECT_TRUE(record_add_turn(r, 1, 2, 4, 5));
    EXPECT_TRUE(record_add_answer(r, ra_wild, 3));
    // An action card goes on no square, so both coordinates are -1. The answers that follow belong
    // to this turn, because an answer is added to the last turn in the record.
    EXPECT_TRUE(record_add_turn(r, 2, 0, -1, -1));
    EXPECT_TRUE(record_add_answer(r, ra_option, 12));
    EXPECT_TRUE(record_add_answer(r, ra_enemy, 3));
    EXPECT_TRUE(record_add_answer(r, ra_element, 7));
    EXPECT_TRUE(record_add_answer(r, ra_stake, 10));
    EXPECT_TRUE(record_add_answer(r, ra_season, 0));
    // Slot 4 and row 7 are the highest allowed here, so the limits themselves are tried as well.
    EXPECT_TRUE(record_add_turn(r, 3, 4, 0, 7));
    EXPECT_TRUE(record_add_turn(r, 1, 0, 7, 0));
    return r;
}

// The text is written out by hand and not built by the formatter, so a change in the format is
// noticed even if reader and writer change together. The file tests below also compare the saved
// bytes with it.
const char* const sample_text =
    "vorna game record 1\n"
    "signature 764685247\n"
    "seed 4294967295\n"
    "board 8\n"
    "hand 5\n"
    "players 3\n"
    "player 1 0 Alice of the Hill\n"
    "player 2 3 Holes\n"
    "player 3 6 Master\n"
    "turn 1 2 4 5\n"
    "answer wild 3\n"
    "turn 2 0 -1 -1\n"
    "answer option 12\n"
    "answer enemy 3\n"
    "answer element 7\n"
    "answer stake 10\n"
    "answer season 0\n"
    "turn 3 4 0 7\n"
    "turn 1 0 7 0\n"
    "end\n";

// Parses exactly the bytes of s, from a buffer of that size, so that a read
// past the end is caught by the sanitizers.
int parse(const std::string& s, game_record& r, std::string* why = nullptr)
{
    std::vector<char> bytes(s.begin(), s.end());
    char w[200] = "";
    int ok = record_parse(bytes.data(), bytes.size(), r, w, sizeof w);
    // The reason is handed back after success too, and the tests print it when a text that should
    // be read is refused.
    if (why) *why = w;
    return ok;
}

TEST(Record, FormatsTheSampleAndReadsItBack)
{
    game_record r = sample();
    std::string text;
    ASSERT_TRUE(record_format(r, text));
    EXPECT_EQ(text, sample_text);

    game_record back;
    std::string why;
    ASSERT_TRUE(parse(text, back, &why)) << why;
    EXPECT_TRUE(record_same(r, back));
    EXPECT_STREQ(back.name[1], "Alice of the Hill");
    ASSERT_EQ(back.turns.size(), 4u);
    // The second turn holds all five answers after the wild one, in the order they were added, so
    // the season comes last, at index 4.
    EXPECT_EQ(back.turns[1].nanswers, 5);
    EXPECT_EQ(back.turns[1].a[4].what, ra_season);

    // A changed turn or name is another game.
    back.turns[3].y = 1;
    EXPECT_FALSE(record_same(r, back));
    // Puts the changed turn right again, so that the next comparison can fail only for the name.
    back = r;
    back.name[2][0] = 'h';
    EXPECT_FALSE(record_same(r, back));
}

// Settings and players may come in any order before the turns.
TEST(Record, ReadsSettingsAndPlayersInAnyOrder)
{
    // One order does matter: a player line needs the players line before it, because the seat is
    // checked against that count. Here players 2 therefore stands ahead of both player lines,
    // while the board and the signature come after them.
    game_record r;
    std::string why;
    ASSERT_TRUE(parse("vorna game record 1\nplayers 2\nplayer 2 1 B\nhand 3\nseed 0\nplayer 1 0 A A\n"
                      "board 4\nsignature 0\nturn 2 2 3 0\nend\n",
                      r, &why))
        << why;
    EXPECT_EQ(r.nplayers, 2);
    EXPECT_EQ(r.board, 4);
    EXPECT_STREQ(r.name[1], "A A");
    EXPECT_EQ(r.kind[2], 1);
    ASSERT_EQ(r.turns.size(), 1u);
    // With a hand of 3 and a board of 4, the turn uses the last slot, 2, and the last column, 3.
    EXPECT_EQ(r.turns[0].x, 3);
}

// One text the reader must refuse. The reason is searched for inside the message, so a case gives
// as much of it as matters, often with the line number.
struct bad_text {
    const char* what;
    std::string text;
    const char* reason;  // part of the reason given
};

const std::string H = "vorna game record 1\nsignature 7\nseed 9\nboard 8\nhand 5\nplayers 3\n";
const std::string P = "player 1 0 Alice\nplayer 2 3 Holes\nplayer 3 5 Master\n";
const std::string T = "turn 1 2 4 5\n";
const std::string E = "end\n";

TEST(Record, RejectsEveryBadTextWithAReason)
{
    // The pieces make a valid record: each case fails for its own fault.
    game_record r;
    std::string why;
    // If this text were refused, the cases built from the same pieces could fail for a reason that
    // has nothing to do with the fault they are meant to show.
    ASSERT_TRUE(parse(H + P + T + E, r, &why)) << why;

    std::string many_turns = H + P;
    // The loop runs up to and including the limit, which makes one turn too many.
    for (int i = 0; i <= RECORD_MAX_TURNS; i++) many_turns += T;
    std::string nine_answers = H + P + T;
    for (int i = 0; i < 9; i++) nine_answers += "answer stake 1\n";

    // Most texts stop right after the faulty line, so the reason must come from that line and not
    // from the missing end. The text with the NUL byte is given its length, 17, because a string
    // made from a plain literal would end at the NUL.
    const std::vector<bad_text> cases = {
        {"nothing", "", "empty file"},
        {"another file", "[main]\nplayers = 3\n", "not a vorna game record"},
        {"header misspelt", "vorna game recrod 1\n" + H.substr(20) + P + E, "not a vorna game record"},
        {"header without version", "vorna game record \n" + H.substr(20) + P + E, "not a vorna game record"},
        {"newer version", "vorna game record 2\n" + H.substr(20) + P + E, "another version (2)"},
        {"huge version", "vorna game record 123456789012\n" + P + E, "another version"},
        {"windows line ends", "vorna game record 1\r\nseed 9\r\n", "carriage return"},
        {"carriage return later", H + "player 1 0 Alice\r\n" + E, "line 7: a carriage return"},
        {"no signature", "vorna game record 1\nseed 9\nboard 8\nhand 5\nplayers 3\n" + P + T + E,
         "no signature line"},
        {"no seed before end", "vorna game record 1\nsignature 9\nboard 8\nhand 5\nplayers 2\n"
                               "player 1 0 A\nplayer 2 0 B\nend\n", "no seed line"},
        {"seed twice", H + "seed 9\n" + P + T + E, "line 7: seed given twice"},
        {"board too small", "vorna game record 1\nsignature 7\nseed 9\nboard 3\n", "line 4: board 3 out of range 4..12"},
        {"board too large", "vorna game record 1\nsignature 7\nseed 9\nboard 13\n", "board 13 out of range"},
        {"hand too small", "vorna game record 1\nhand 2\n", "hand 2 out of range 3..7"},
        {"hand too large", "vorna game record 1\nhand 8\n", "hand 8 out of range"},
        {"one player", "vorna game record 1\nplayers 1\n", "players 1 out of range 2..6"},
        {"seven players", "vorna game record 1\nplayers 7\n", "players 7 out of range"},
        {"seed too large", "vorna game record 1\nseed 4294967296\n", "seed 4294967296 out of range"},
        {"seed overflowing", "vorna game record 1\nseed 99999999999999999999999\n", "seed out of range"},
        {"negative signature", "vorna game record 1\nsignature -1\n", "bad signature line"},
        {"plus sign", "vorna game record 1\nboard +8\n", "bad board line"},
        {"leading zero", "vorna game record 1\nboard 08\n", "bad board line"},
        {"hex", "vorna game record 1\nseed 0x10\n", "bad seed line"},
        {"exponent", "vorna game record 1\nseed 1e3\n", "bad seed line"},
        {"setting without value", "vorna game record 1\nseed\n", "bad seed line"},
        {"setting with two values", "vorna game record 1\nseed 1 2\n", "bad seed line"},
        {"two spaces", "vorna game record 1\nseed  1\n", "one space apart"},
        {"space at the end", H + P + "turn 1 2 4 5 \n" + E, "line 10: bad line"},
        {"too many fields", H + P + "turn 1 2 4 5 6 7 8\n" + E, "line 10: bad turn line"},
        {"setting after the turns", H + P + T + "board 8\n" + E, "line 11: board after the turns"},
        {"player before players", "vorna game record 1\nplayer 1 0 A\n", "player before the players line"},
        {"player missing", H + "player 1 0 Alice\nplayer 3 5 Master\n" + T + E, "line 9: no player 2 line"},
        {"player repeated", H + P + "player 2 1 Again\n" + T + E, "line 10: player 2 given twice"},
        {"player seat 0", H + "player 0 0 Nobody\n", "seat 0 out of range 1..3"},
        {"player seat beyond players", H + "player 4 0 Extra\n", "seat 4 out of range 1..3"},
        {"player after the turns", H + P + T + "player 3 0 C\n" + E, "line 11: player after the turns"},
        {"kind too large", H + "player 1 8 Alice\n", "kind 8 out of range 0..7"},
        {"kind negative", H + "player 1 -1 Alice\n", "kind -1 out of range"},
        {"kind not a number", H + "player 1 x Alice\n", "bad player line"},
        {"player without name", H + "player 1 0\n", "bad player line"},
        {"empty name", H + "player 1 0 \n", "empty name"},
        {"name too long", H + "player 1 0 " + std::string(26, 'n') + "\n", "longer than 25"},
        {"name with a tab", H + "player 1 0 Al\tice\n", "line 7: a byte that is not printable ASCII (9)"},
        {"name with a Latin-1 byte", H + "player 1 0 Ren\xe9\n", "not printable ASCII (233)"},
        {"NUL byte", H + std::string("player 1 0 Al\0ce\n", 17), "line 7: a NUL byte"},
        {"turn before the players", H + "player 1 0 Alice\n" + T, "no player 2 line"},
        {"turn with three numbers", H + P + "turn 1 2 4\n", "bad turn line"},
        {"turn with a word", H + P + "turn 1 two 4 5\n", "bad turn line"},
        {"turn with a huge number", H + P + "turn 1 2 4 2147483648\n", "a number too large"},
        {"turn seat 0", H + P + "turn 0 2 4 5\n", "seat 0 out of range 1..3"},
        {"turn seat beyond players", H + P + "turn 4 2 4 5\n", "seat 4 out of range"},
        {"slot beyond hand", H + P + "turn 1 5 4 5\n", "slot 5 out of range 0..4"},
        {"slot negative", H + P + "turn 1 -1 4 5\n", "slot -1 out of range"},
        {"x off the board", H + P + "turn 1 2 8 5\n", "x 8 out of range -1..7"},
        {"y below -1", H + P + "turn 1 2 4 -2\n", "y -2 out of range"},
        {"half an action card", H + P + "turn 1 2 -1 5\n", "both on the board or both -1"},
        {"minus zero", H + P + "turn 1 2 -0 5\n", "bad turn line"},
        {"too many turns", many_turns + E, "more than 20000 turns"},
        {"answer before any turn", H + P + "answer wild 3\n", "line 10: answer with no turn before it"},
        {"nine answers", nine_answers + E, "line 19: more than 8 answers to one turn"},
        {"unknown answer", H + P + T + "answer colour 3\n", "unknown answer 'colour'"},
        {"answer without value", H + P + T + "answer wild\n", "bad answer line"},
        {"answer huge", H + P + T + "answer stake 99999999999\n", "a number too large"},
        {"wild below wind", H + P + T + "answer wild 0\n", "wild 0 out of range 1..7"},
        {"wild beyond metal", H + P + T + "answer wild 8\n", "wild 8 out of range"},
        {"element beyond metal", H + P + T + "answer element 8\n", "element 8 out of range 1..7"},
        {"option too large", H + P + T + "answer option 13\n", "option 13 out of range 0..12"},
        {"option negative", H + P + T + "answer option -1\n", "option -1 out of range"},
        {"enemy 0", H + P + T + "answer enemy 0\n", "enemy 0 out of range 1..3"},
        {"enemy beyond players", H + P + T + "answer enemy 4\n", "enemy 4 out of range"},
        {"stake too large", H + P + T + "answer stake 11\n", "stake 11 out of range 0..10"},
        {"season too large", H + P + T + "answer season 5\n", "season 5 out of range 0..4"},
        {"unknown line", H + P + "move 1 2 4 5\n" + E, "line 10: unknown line 'move'"},
        {"unknown long line", H + std::string(40, 'q') + "\n", "unknown line 'qqqqqqqqqqqqqqqqqqqq...'"},
        {"empty line", H + "\n" + P + E, "line 7: empty line"},
        {"line too long", H + P + "turn 1 2 4 5" + std::string(250, ' ') + "\n" + E, "line 10: longer than 255 bytes"},
        {"no end", H + P + T, "no end line: the file is cut short"},
        {"end without line end", H + P + T + "end", "cut short"},
        {"end with a space", H + P + T + "end \n", "line 11: bad line"},
        {"text after end", H + P + T + E + T, "line 12: text after the end line"},
        {"empty line after end", H + P + T + E + "\n", "text after the end line"},
        {"second record after end", H + P + E + H + P + E, "text after the end line"},
    };
    for (const bad_text& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts out filled with the sample, so that the checks for an empty record below show
        // that the reader cleared it.
        game_record got = sample();
        std::string reason;
        EXPECT_FALSE(parse(c.text, got, &reason));
        EXPECT_NE(reason.find(c.reason), std::string::npos) << "reason: " << reason;
        // A reason has to stay on one line, even when it quotes a part of the bad text.
        EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        // Nothing of a rejected file is kept.
        EXPECT_EQ(got.nplayers, 0);
        EXPECT_TRUE(got.turns.empty());
    }
}

TEST(Record, RejectsEveryCutOfAValidFile)
{
    const std::string full = sample_text;
    // The cuts run from the empty text to the one that lacks just the final line end. That last
    // one must fail as well, since an end line counts only when it is complete.
    for (size_t k = 0; k < full.size(); k++) {
        game_record r;
        std::string why;
        ASSERT_FALSE(parse(full.substr(0, k), r, &why)) << "cut at " << k;
        ASSERT_FALSE(why.empty()) << "cut at " << k;
    }
    game_record r;
    EXPECT_TRUE(parse(full, r));
}

TEST(Record, TheReasonFitsTheBufferGiven)
{
    game_record r;
    // Too small for the message: seven characters and the closing zero are all that fits. It is
    // filled with x, so the zero that strlen finds must have been put there by the reader.
    char why[8];
    memset(why, 'x', sizeof why);
    EXPECT_FALSE(record_parse(H.data(), H.size(), r, why, sizeof why));
    EXPECT_EQ(strlen(why), sizeof why - 1);
    // A caller that does not want the reason may pass no buffer at all; the text must still be
    // refused.
    EXPECT_FALSE(record_parse(H.data(), H.size(), r, nullptr, 0));
}

TEST(Record, AddsOnlyWhatCanBeWritten)
{
    // The add functions check against the settings already in the record, so these come first: two
    // players, slots 0 to 3 and squares 0 to 5.
    game_record r;
    record_clear(r);
    r.board = 6;
    r.hand = 4;
    r.nplayers = 2;
    EXPECT_FALSE(record_add_answer(r, ra_wild, 1)) << "no turn to answer";
    EXPECT_FALSE(record_add_turn(r, 3, 0, 0, 0)) << "seat beyond players";
    EXPECT_FALSE(record_add_turn(r, 1, 4, 0, 0)) << "slot beyond hand";
    EXPECT_FALSE(record_add_turn(r, 1, 0, 6, 0)) << "off the board";
    EXPECT_FALSE(record_add_turn(r, 1, 0, -1, 2)) << "half an action card";
    // A refused turn must leave no half-filled entry behind.
    EXPECT_TRUE(r.turns.empty());

    ASSERT_TRUE(record_add_turn(r, 2, 3, -1, -1));
    EXPECT_FALSE(record_add_answer(r, ra_enemy, 3)) << "enemy beyond players";
    EXPECT_FALSE(record_add_answer(r, NUM_RECORD_WHAT, 1));
    // The seasons go 0, 1, 2, 3, 4, 0, 1, 2, so each value is valid and the next answer can be
    // refused only because the turn is full.
    for (int i = 0; i < RECORD_MAX_ANSWERS; i++) EXPECT_TRUE(record_add_answer(r, ra_season, i % 5));
    EXPECT_FALSE(record_add_answer(r, ra_season, 1)) << "answers full";
    EXPECT_EQ(r.turns.back().nanswers, RECORD_MAX_ANSWERS);

    while (r.turns.size() < RECORD_MAX_TURNS) ASSERT_TRUE(record_add_turn(r, 1, 0, 5, 5));
    EXPECT_FALSE(record_add_turn(r, 1, 0, 5, 5)) << "record full";
    // The refused turn was not stored, and the record holds exactly the limit.
    EXPECT_EQ(r.turns.size(), (size_t)RECORD_MAX_TURNS);

    // Names the game may hold are stored so that they can be written.
    record_set_player(r, 1, 0, "Ren\xc3\xa9 the\tfirst of his name and more");
    record_set_player(r, 2, 0, "");
    // Each byte that is not printable ASCII becomes a question mark: two for the two bytes of the
    // accented letter and one for the tab. The result is then cut to 25 characters.
    EXPECT_STREQ(r.name[1], "Ren?? the?first of his na");
    // The reader refuses an empty name, so a default made from the seat number takes its place.
    EXPECT_STREQ(r.name[2], "Player 2");
    EXPECT_FALSE(record_set_player(r, MAX_PLAYERS + 1, 0, "X"));
    std::string text;
    // A full record with repaired names must still pass the check made before writing.
    EXPECT_TRUE(record_format(r, text));
}

// A record that would not read back is neither formatted nor saved.
TEST(Record, RefusesToWriteWhatWouldNotReadBack)
{
    // The faults are written straight into the fields, because record_add_turn, record_add_answer
    // and record_set_player would refuse or repair them. Turns are counted from 1 in the reasons,
    // so a fault in turns[2] is told as turn 3.
    struct {
        const char* what;
        void (*spoil)(game_record&);
        const char* reason;
    } cases[] = {
        {"newline in a name", [](game_record& r) { strcpy(r.name[2], "Ho\nles"); }, "player 2: name"},
        {"name without its end", [](game_record& r) { memset(r.name[1], 'a', sizeof r.name[1]); },
         "player 1: name longer than 25"},
        {"kind", [](game_record& r) { r.kind[3] = NUM_AI_KINDS; }, "player 3: kind 8"},
        {"board", [](game_record& r) { r.board = 0; }, "board 0 out of range"},
        {"turn square", [](game_record& r) { r.turns[2].x = 8; }, "turn 3: x 8"},
        {"answer count", [](game_record& r) { r.turns[0].nanswers = 9; }, "turn 1: answers 9"},
        {"answer kind", [](game_record& r) { r.turns[1].a[0].what = -1; }, "turn 2: unknown answer kind"},
        {"answer value", [](game_record& r) { r.turns[1].a[1].value = 4; }, "turn 2: enemy 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new sample for each case, so that faults do not add up.
        game_record r = sample();
        c.spoil(r);
        char why[200] = "";
        EXPECT_FALSE(record_check(r, why, sizeof why));
        EXPECT_NE(strstr(why, c.reason), nullptr) << why;
        // Old content shows that a refusal empties the text, so a caller cannot take what was
        // there before for the new record.
        std::string text = "old";
        EXPECT_FALSE(record_format(r, text));
        EXPECT_TRUE(text.empty());
    }
}

// Saving and loading in a folder of its own.
class RecordFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.ok()); }
    // Gives the whole content, or a marker text when the file cannot be opened, so that a
    // comparison with the expected content fails with something readable. Do not use it on a pipe:
    // opening one for reading waits for a writer.
    static std::string read(const std::string& p)
    {
        std::string s;
        FILE* f = fopen(p.c_str(), "rb");
        if (!f) return "(none)";
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        fclose(f);
        return s;
    }
    static void write(const std::string& p, const std::string& s)
    {
        FILE* f = fopen(p.c_str(), "wb");
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(f, nullptr);
        fwrite(s.data(), 1, s.size(), f);
        fclose(f);
    }
    static int exists(const std::string& p)
    {
        struct stat st;
        // lstat looks at the name itself and does not follow a link, so a link to nowhere counts
        // as existing.
        return lstat(p.c_str(), &st) == 0;
    }
    // The names in the folder, sorted, space-separated.
    std::string entries() const
    {
        std::vector<std::string> names;
        DIR* d = opendir(dir.c_str());
        if (!d) return "(no folder)";
        while (struct dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.push_back(e->d_name);
        closedir(d);
        // readdir gives the names in no fixed order; sorting makes the result fit for comparing
        // with a fixed text.
        std::sort(names.begin(), names.end());
        std::string all;
        for (auto& n : names) all += (all.empty() ? "" : " ") + n;
        return all;
    }
    // Saves `later` over the sample saved before, expecting that to fail;
    // the sample must be there as it was, with no temporary file beside it.
    void expect_save_fails_keeping_earlier(const std::string& at, const game_record& later, const char* reason)
    {
        char why[300] = "";
        // The listing is taken before the save, so it may hold other things the test has put
        // there; the save must just not add or remove a name.
        std::string before = entries();
        EXPECT_FALSE(record_save(at.c_str(), later, why, sizeof why));
        EXPECT_NE(strstr(why, reason), nullptr) << why;
        // What is read is the fixture's path with the sample in it, so a test must have saved the
        // sample there before it calls this.
        EXPECT_EQ(read(path), sample_text);
        EXPECT_EQ(entries(), before) << "a temporary was left";
    }

    // Must stay ahead of dir and path: members are initialised in the order they are declared, and
    // both are made from this folder.
    TempFolder tmp{"record"};
    std::string dir = tmp.path(), path = tmp / "vorna.sav";
};

TEST_F(RecordFile, SavesAndLoadsBack)
{
    game_record r = sample();
    char why[300] = "";
    ASSERT_TRUE(record_save(path.c_str(), r, why, sizeof why)) << why;
    EXPECT_EQ(read(path), sample_text);
    EXPECT_EQ(entries(), "vorna.sav");

    // A second save replaces the first whole.
    r.turns.pop_back();
    // The second record is one turn shorter. Were it written over the old bytes in place, the tail
    // of the first would follow its end line and the reader would refuse the file.
    ASSERT_TRUE(record_save(path.c_str(), r, why, sizeof why)) << why;
    game_record back;
    ASSERT_TRUE(record_load(path.c_str(), back, why, sizeof why)) << why;
    EXPECT_TRUE(record_same(r, back));

    // Gone, and gone again without complaint.
    EXPECT_TRUE(record_remove(path.c_str()));
    EXPECT_FALSE(exists(path));
    // Removing a save that is not there counts as success, while loading it, next, is a failure.
    EXPECT_TRUE(record_remove(path.c_str()));
    EXPECT_FALSE(record_load(path.c_str(), back, why, sizeof why));
}

TEST_F(RecordFile, AFailedSaveKeepsTheEarlierFile)
{
    // One turn shorter than the sample, so if a failing save did get through, the content would
    // differ from the sample text.
    game_record later = sample();
    later.turns.pop_back();
    char why[300];
    ASSERT_TRUE(record_save(path.c_str(), sample(), why, sizeof why)) << why;

    // No such folder.
    char missing_why[300] = "";
    std::string missing = dir + "/gone/vorna.sav";
    EXPECT_FALSE(record_save(missing.c_str(), later, missing_why, sizeof missing_why));
    // The reason must carry the system's own words for the error, so the player learns what stood
    // in the way.
    EXPECT_NE(strstr(missing_why, strerror(ENOENT)), nullptr) << missing_why;
    EXPECT_EQ(entries(), "vorna.sav");

    // A record that would not read back.
    game_record broken = later;
    // With a hand of 5 the last slot is 4, so the check refuses this record before the earlier
    // save is replaced.
    broken.turns[0].slot = 5;
    expect_save_fails_keeping_earlier(path, broken, "slot 5");

    // The temporary is written, then cannot replace a folder of that name.
    std::string folder = dir + "/taken";
    // A file cannot be renamed over a folder, so this save gets as far as its last step and fails
    // there. The temporary must then be cleared away.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    {
        char w[300] = "";
        EXPECT_FALSE(record_save(folder.c_str(), later, w, sizeof w));
        EXPECT_NE(strstr(w, "cannot replace"), nullptr) << w;
        EXPECT_EQ(entries(), "taken vorna.sav") << "a temporary was left";
    }

    // The disk fills up while writing: a file size limit stands in.
    game_record big = sample();
    while (big.turns.size() < 4000) record_add_turn(big, 1, 0, 1, 1);
    // A turn line such as "turn 1 0 1 1" takes 13 bytes with its line end, so nearly 4000 of them
    // make about 52000 bytes, well over the limit of 16384 set below.
    struct rlimit old_limit, small;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Copies the hard limit unchanged; only the soft one is lowered, since a process without
    // privileges could not raise a lowered hard limit again.
    small = old_limit;
    small.rlim_cur = 16384;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error instead. It has to be set before the limit is.
    void (*old_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    expect_save_fails_keeping_earlier(path, big, "cannot write");
    // The limit holds for the whole process, so it is lifted again before other tests write their
    // files.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
}

TEST_F(RecordFile, AReadOnlyFolderKeepsTheEarlierFile)
{
    game_record later = sample();
    later.turns.pop_back();
    char why[300];
    ASSERT_TRUE(record_save(path.c_str(), sample(), why, sizeof why)) << why;
    // Without write permission on the folder no new file can be made in it, so the save fails
    // before it has a temporary at all.
    ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
    // The superuser passes this check whatever the mode says, and the save would then succeed. In
    // that case the mode is put back and the test is skipped.
    if (access(dir.c_str(), W_OK) == 0) {
        chmod(dir.c_str(), 0700);
        GTEST_SKIP() << "running as root: a read-only folder is written anyway";
    }
    expect_save_fails_keeping_earlier(path, later, strerror(EACCES));
    // Deleting a file needs write permission on its folder, not on the file, so this must fail too
    // and say so.
    EXPECT_FALSE(record_remove(path.c_str()));
    EXPECT_EQ(read(path), sample_text);
}

TEST_F(RecordFile, LoadSaysWhyItCannot)
{
    // Filled beforehand, so that the check for nplayers 0 shows that a failed load empties the
    // record.
    game_record r = sample();
    char why[300] = "";
    EXPECT_FALSE(record_load((dir + "/none.sav").c_str(), r, why, sizeof why));
    EXPECT_NE(strstr(why, strerror(ENOENT)), nullptr) << why;
    EXPECT_EQ(r.nplayers, 0);

    EXPECT_FALSE(record_load(dir.c_str(), r, why, sizeof why));
    EXPECT_NE(strstr(why, "folder"), nullptr) << why;

    // A pipe in its place is not waited on.
    std::string pipe = dir + "/pipe.sav";
    // Opening a pipe for reading normally blocks until somebody opens it for writing, and here
    // nobody does; a reader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(record_load(pipe.c_str(), r, why, sizeof why));
    EXPECT_NE(strstr(why, "pipe (FIFO)"), nullptr) << why;

    // One byte over the limit, even if it begins as a record.
    std::string big = std::string(sample_text) + std::string(RECORD_MAX_BYTES, 'x');
    // The sample followed by a full limit's worth of filler is too long by the length of the
    // sample; the cut brings it to exactly one byte over.
    big.resize(RECORD_MAX_BYTES + 1);
    write(path, big);
    EXPECT_FALSE(record_load(path.c_str(), r, why, sizeof why));
    EXPECT_NE(strstr(why, "larger than 1 MB"), nullptr) << why;

    // Damage inside the file is told as the reader tells it.
    write(path, H + P + "turn 1 9 0 0\n" + E);
    EXPECT_FALSE(record_load(path.c_str(), r, why, sizeof why));
    EXPECT_STREQ(why, "line 10: slot 9 out of range 0..4");
}

// Whatever was left beside the save (a temporary of a save cut off, of
// another copy of the game, anything of that name) never stands in the way
// of the next save, and is not touched by it.
TEST_F(RecordFile, NoLeftoverBesideTheSaveBlocksIt)
{
    std::string ours = record_temporary_name(path.c_str(), 0);
    // The field at is where the leftover is put, and make creates it there and returns 0 when that
    // worked.
    struct Case {
        const char* name;
        std::string at;
        std::function<int(const std::string&)> make;
    } cases[] = {
        {"an old-style temporary file", path + ".tmp", [](const std::string& p) { write(p, "half a sav"); return 0; }},
        {"a folder", path + ".tmp", [](const std::string& p) { return mkdir(p.c_str(), 0700); }},
        {"a pipe", path + ".tmp", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }},
        {"a link to nowhere", path + ".tmp", [](const std::string& p) { return symlink("/nonexistent/x", p.c_str()); }},
        {"the next temporary's name, as a folder", ours, [](const std::string& p) { return mkdir(p.c_str(), 0700); }},
        {"the next temporary's name, as a link", ours,
         [this](const std::string& p) { return symlink((dir + "/victim").c_str(), p.c_str()); }},
    };
    game_record r = sample();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.make(c.at), 0);
        std::string before = entries();
        char why[300] = "";
        ASSERT_TRUE(record_save(path.c_str(), r, why, sizeof why)) << why;
        EXPECT_EQ(read(path), sample_text);
        // The leftover is as it was, nothing else is new but the save.
        EXPECT_TRUE(exists(c.at));
        std::string after = entries();
        // Looks for a second .tmp after the first in the listing. The leftover may account for
        // one; a second would be a temporary that the save did not clear away.
        EXPECT_EQ(after.find(".tmp", after.find(".tmp") + 1) == std::string::npos, true) << after;
        // The link points to this name, which does not exist. Had the save written through the
        // link, the file would now be there.
        EXPECT_FALSE(exists(dir + "/victim")) << "a link was followed";
        // Several cases use the same name, so leftover and save are both removed before the next
        // one. The leftover may be a folder, hence the recursive removal.
        std::string cmd = "rm -rf '" + c.at + "' '" + path + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }

    // Two saves one after the other never share a temporary's name.
    EXPECT_NE(record_temporary_name(path.c_str(), 0), record_temporary_name(path.c_str(), 0));

    // Temporaries of saves cut off are cleared by the save's owner; other
    // things with such names, and other files, stay.
    write(record_temporary_name(path.c_str(), 0), "cut");
    // The second cut-off temporary. Both are plain files with names of the right form, which makes
    // the count of 2 below.
    write(record_temporary_name(path.c_str(), 1), "cut");
    // A folder with a name of the same form: it must be neither removed nor counted.
    std::string folder = record_temporary_name(path.c_str(), 2);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    write(path + ".tmp", "not ours");
    write(path + ".refused", "kept");
    EXPECT_EQ(record_remove_temporaries(path.c_str()), 2);
    EXPECT_TRUE(exists(folder));
    EXPECT_TRUE(exists(path + ".tmp"));
    EXPECT_TRUE(exists(path + ".refused"));
}

// A file-size limit (ulimit -f) while saving is a full disk: the save
// fails with a reason, the earlier one stays, no cut temporary is left,
// and the program goes on.
TEST_F(RecordFile, AFileSizeLimitIsAFullDiskNotTheEnd)
{
    char why[300] = "";
    ASSERT_TRUE(record_save(path.c_str(), sample(), why, sizeof why)) << why;
    game_record big = sample();
    while (big.turns.size() < 4000) record_add_turn(big, 1, 0, 1, 1);
    // The save runs in a child process, so the lowered limit, and a death by the signal if it
    // comes to that, do not touch the test program.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_DFL);  // as a program starts
        // Both the soft and the hard limit are lowered, as nothing after the save in the child
        // needs the old one. The signal keeps its default action, so record_save itself has to see
        // to it that passing the limit does not end the process.
        struct rlimit small = {16384, 16384};
        setrlimit(RLIMIT_FSIZE, &small);
        char w[300] = "";
        int saved = record_save(path.c_str(), big, w, sizeof w);
        // The exit code tells the parent how it went: 0 for a save refused with the right reason,
        // 1 for a save that went through, 2 for another reason. _exit leaves without running the
        // exit handlers inherited from the test program.
        _exit(saved ? 1 : strstr(w, strerror(EFBIG)) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // False when a signal ended the child, which is what happens if the size limit is not handled
    // during the save.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(path), sample_text);
    // The child worked in the same folder, so a cut temporary it left behind would show up here.
    EXPECT_EQ(entries(), "vorna.sav");
}

// Every save that cannot be used is named with its reason, and moved aside
// (never saved over): the newest few are kept.
TEST_F(RecordFile, UnusableSavesAreNamedAndSetAside)
{
    // The order of the rows matters: the checks after the loop expect the last three of them, the
    // loop of links, the damaged save and the other version, to be the ones still kept.
    struct Case {
        const char* name;
        std::function<int(const std::string&)> make;
        const char* reason;
    } cases[] = {
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700); }, "it is a folder"},
        {"a pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }, "pipe (FIFO)"},
        {"a socket", [](const std::string& p) {
             int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a = {};
             a.sun_family = AF_UNIX;
             snprintf(a.sun_path, sizeof a.sun_path, "%s", p.c_str());
             // Binding creates the socket's entry in the folder, and closing the descriptor does
             // not remove it, so it stays there for the load to find.
             int r = bind(fd, (sockaddr*)&a, sizeof a);
             close(fd);
             return r;
         }, "socket"},
        {"a link to nowhere", [](const std::string& p) { return symlink("gone.sav", p.c_str()); },
         "link to a file that is not there"},
        {"a loop of links", [this](const std::string& p) {
             // The two links point at each other. The single bar makes both calls run and gives 0
             // only if both succeeded.
             return symlink((dir + "/loop2").c_str(), p.c_str()) | symlink(p.c_str(), (dir + "/loop2").c_str());
         }, "loop"},
        {"a damaged save", [](const std::string& p) { write(p, "vorna game record 1\ngarbage\n"); return 0; }, "line 2"},
        {"another version", [](const std::string& p) { write(p, "vorna game record 9\n"); return 0; }, "version"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.make(path), 0);
        game_record r;
        char why[300] = "", kept[300] = "", fail[300] = "";
        // The load must come first, while the unusable thing is still at the path; setting it
        // aside then frees the name.
        EXPECT_FALSE(record_load(path.c_str(), r, why, sizeof why));
        EXPECT_NE(strstr(why, c.reason), nullptr) << why;
        ASSERT_TRUE(record_set_aside(path.c_str(), kept, sizeof kept, fail, sizeof fail)) << fail;
        // The newest one always gets the name without a number, and the caller is told that name.
        EXPECT_EQ(std::string(kept), path + ".refused");
        EXPECT_FALSE(exists(path));
        n++;
        // The newest is .refused, the older ones .refused.1, .2; no more.
        EXPECT_TRUE(exists(path + ".refused"));
        // After the first round only .refused exists; the second moves it to .refused.1, the third
        // moves that on to .refused.2. From the fourth round on the oldest is dropped, so
        // .refused.3 never appears.
        EXPECT_EQ(exists(path + ".refused.1"), n >= 2);
        EXPECT_EQ(exists(path + ".refused.2"), n >= 3);
        EXPECT_FALSE(exists(path + ".refused.3"));
        // A save can be written in its place.
        ASSERT_TRUE(record_save(path.c_str(), sample(), why, sizeof why)) << why;
        // Takes the good save away again, so that the next case can make its own thing under this
        // name.
        unlink(path.c_str());
    }
    // The last three are the ones kept.
    EXPECT_EQ(read(path + ".refused"), "vorna game record 9\n");
    EXPECT_EQ(read(path + ".refused.1"), "vorna game record 1\ngarbage\n");
    struct stat st;
    // The oldest one kept is the link from the loop case. It was moved as a link, and lstat has to
    // be used because following it would run into the loop.
    EXPECT_EQ(lstat((path + ".refused.2").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // Nothing there to move: said, nothing made.
    char kept[300] = "", fail[300] = "";
    // The path is free after the last unlink. Unlike record_remove, setting aside a file that is
    // not there is a failure with a reason.
    EXPECT_FALSE(record_set_aside(path.c_str(), kept, sizeof kept, fail, sizeof fail));
    EXPECT_NE(strstr(fail, strerror(ENOENT)), nullptr) << fail;
}

}  // namespace
