// Fuzzing the game record reader: valid records are cut, bit-flipped, their
// lines swapped, repeated or dropped, their numbers replaced by extreme ones,
// and random bytes thrown in. Every result must be refused with a one-line
// reason, or be a valid record whose text reads back as the same record.
// Built with AddressSanitizer and UBSan by `make fuzz`; a hang is caught by
// an alarm. Saved games of real play, damaged the same way, go through the
// replay too: each one is either played to its last turn or refused with a
// one-line reason, with no game left half set up.
//
// The number of cases and the seed: see fuzz_budget.h.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "fresh_game.h"
#include "fuzz_budget.h"
#include "record.h"
#include "replay_fixture.h"
#include "vorna_ai.h"

std::function<int(int& x, int& y)> human_plays;

namespace {

typedef std::mt19937 rng_t;

int pick(rng_t& g, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(g);
}

// A valid record of random settings, names and turns.
game_record random_record(rng_t& g)
{
    game_record r;
    record_clear(r);
    r.signature = (unsigned)g();
    r.seed = pick(g, 0, 3) ? (unsigned)g() : 0xFFFFFFFFu;
    r.board = pick(g, 4, MAX_NUMSQ);
    r.hand = pick(g, 3, MAX_HAND);
    r.nplayers = pick(g, 2, MAX_PLAYERS);
    for (int s = 1; s <= r.nplayers; s++) {
        char name[RECORD_NAME_MAX + 1];
        int n = pick(g, 1, RECORD_NAME_MAX);
        for (int i = 0; i < n; i++) name[i] = (char)pick(g, 32, 126);
        name[n] = 0;
        record_set_player(r, s, pick(g, 0, NUM_AI_KINDS - 1), name);
    }
    static const int hi[NUM_RECORD_WHAT] = {metal, 12, 0, metal, 10, 4};
    // Short records too: with no turn, a missing player line is found only
    // at the end line.
    for (int t = pick(g, 0, 3) ? pick(g, 0, 40) : pick(g, 0, 2); t > 0; t--) {
        int action = pick(g, 0, 3) == 0;
        int x = action ? -1 : pick(g, 0, r.board - 1), y = action ? -1 : pick(g, 0, r.board - 1);
        EXPECT_TRUE(record_add_turn(r, pick(g, 1, r.nplayers), pick(g, 0, r.hand - 1), x, y));
        for (int a = pick(g, 0, 3) ? 0 : pick(g, 1, RECORD_MAX_ANSWERS); a > 0; a--) {
            int what = pick(g, 0, NUM_RECORD_WHAT - 1);
            int lo = what == ra_wild || what == ra_element || what == ra_enemy ? 1 : 0;
            EXPECT_TRUE(record_add_answer(r, what, pick(g, lo, what == ra_enemy ? r.nplayers : hi[what])));
        }
    }
    return r;
}

std::vector<std::string> lines_of(const std::string& s)
{
    std::vector<std::string> v;
    size_t at = 0;
    while (at < s.size()) {
        size_t nl = s.find('\n', at);
        size_t e = nl == std::string::npos ? s.size() : nl + 1;
        v.push_back(s.substr(at, e - at));
        at = e;
    }
    return v;
}

std::string joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& l : v) s += l;
    return s;
}

// One random damage of s; `other` is another record's text to splice from.
std::string mutate(const std::string& s, const std::string& other, rng_t& g)
{
    std::string b = s;
    std::vector<std::string> lines = lines_of(s);
    int nl = (int)lines.size();
    switch (pick(g, 0, 9)) {
    case 0:  // cut short
        if (!b.empty()) b.resize(pick(g, 0, (int)b.size() - 1));
        break;
    case 1:  // flipped bits
        for (int i = pick(g, 1, 6); i > 0 && !b.empty(); i--)
            b[pick(g, 0, (int)b.size() - 1)] ^= (char)(1 << pick(g, 0, 7));
        break;
    case 2:  // two lines swapped
        if (nl > 1) std::swap(lines[pick(g, 0, nl - 1)], lines[pick(g, 0, nl - 1)]);
        b = joined(lines);
        break;
    case 3:  // a line repeated
        if (nl > 0) {
            int i = pick(g, 0, nl - 1);
            lines.insert(lines.begin() + pick(g, 0, nl), lines[i]);
        }
        b = joined(lines);
        break;
    case 4:  // a line dropped
        if (nl > 0) lines.erase(lines.begin() + pick(g, 0, nl - 1));
        b = joined(lines);
        break;
    case 5: {  // a run of random bytes, or of bytes that matter to the reader
        static const char telling[] = " \n\r\t-0123456789\0\x7f\xff";
        size_t at = b.empty() ? 0 : (size_t)pick(g, 0, (int)b.size() - 1);
        for (int i = pick(g, 1, 8); i > 0; i--) {
            char c = pick(g, 0, 1) ? (char)g() : telling[pick(g, 0, (int)sizeof telling - 2)];
            if (at < b.size() && pick(g, 0, 1))
                b[at++] = c;
            else
                b.insert(b.begin() + (long)at, c);
        }
        break;
    }
    case 6: {  // a number made extreme
        static const char* const extremes[] = {"0",  "-1",         "1",          "7",           "8",
                                               "12", "13",         "20000",      "2147483647",  "2147483648",
                                               "-2147483648", "4294967295", "4294967296", "99999999999999999999",
                                               "007", "-0", "+1", ""};
        std::vector<size_t> starts;
        for (size_t i = 0; i < b.size(); i++)
            if (b[i] >= '0' && b[i] <= '9' && (i == 0 || b[i - 1] < '0' || b[i - 1] > '9')) starts.push_back(i);
        if (starts.empty()) break;
        size_t at = starts[pick(g, 0, (int)starts.size() - 1)], e = at;
        while (e < b.size() && b[e] >= '0' && b[e] <= '9') e++;
        b.replace(at, e - at, extremes[pick(g, 0, (int)(sizeof extremes / sizeof *extremes) - 1)]);
        break;
    }
    case 7: {  // lines of another record spliced in
        std::vector<std::string> o = lines_of(other);
        if (o.empty()) break;
        int from = pick(g, 0, (int)o.size() - 1), n = pick(g, 1, 4);
        for (int i = 0; i < n && from + i < (int)o.size(); i++)
            lines.insert(lines.begin() + pick(g, 0, (int)lines.size()), o[from + i]);
        b = joined(lines);
        break;
    }
    case 8:  // a line made long
        if (nl > 0) {
            int i = pick(g, 0, nl - 1);
            lines[i].insert(0, std::string(pick(g, 200, 300), lines[i][0]));
        }
        b = joined(lines);
        break;
    default:  // random bytes, as a damaged disk leaves
        b.resize(pick(g, 0, 600));
        for (char& c : b) c = (char)g();
        if (pick(g, 0, 1)) b.insert(0, "vorna game record 1\n");
        break;
    }
    return b;
}

TEST(FuzzRecord, DamagedRecordsAreRefusedOrReadWhole)
{
    fuzz_budget budget = fuzz_budget_of("damaged records", 20261219, 20000);
    rng_t g(budget.seed);

    std::vector<std::string> valid;
    for (int i = 0; i < 16; i++) {
        std::string text;
        ASSERT_TRUE(record_format(random_record(g), text));
        valid.push_back(text);
    }
    long tries = 0, accepted = 0;
    while (tries < budget.cases) {
        for (int round = 0; round < 100 && tries < budget.cases; round++) {
            if (pick(g, 0, 15) == 0) {
                std::string text;
                ASSERT_TRUE(record_format(random_record(g), text));
                valid[pick(g, 0, (int)valid.size() - 1)] = text;
            }
            std::string s = valid[pick(g, 0, (int)valid.size() - 1)];
            const std::string& other = valid[pick(g, 0, (int)valid.size() - 1)];
            for (int k = pick(g, 1, 3); k > 0; k--) s = mutate(s, other, g);
            // Exactly the bytes of s, so that a read past them is caught.
            std::vector<char> bytes(s.begin(), s.end());
            game_record r;
            char why[200];
            strcpy(why, "(untouched)");
            alarm(20);  // a hang ends the run here
            int ok = record_parse(bytes.data(), bytes.size(), r, why, sizeof why);
            alarm(0);
            tries++;
            if (!ok) {
                ASSERT_TRUE(why[0] && strcmp(why, "(untouched)") != 0) << s;
                ASSERT_EQ(strchr(why, '\n'), nullptr) << why;
                ASSERT_EQ(r.nplayers, 0) << why;
                ASSERT_TRUE(r.turns.empty()) << why;
                continue;
            }
            accepted++;
            char check_why[200] = "";
            ASSERT_TRUE(record_check(r, check_why, sizeof check_why)) << check_why << "\n" << s;
            std::string again;
            ASSERT_TRUE(record_format(r, again)) << s;
            game_record back;
            ASSERT_TRUE(record_parse(again.data(), again.size(), back, why, sizeof why)) << why << "\n" << again;
            ASSERT_TRUE(record_same(r, back)) << s << "\n---\n" << again;
        }
    }
    printf("%ld damaged records read, %ld of them valid\n", tries, accepted);
    EXPECT_GT(tries, 0);
}

TEST(FuzzRecord, DamagedSavedGamesReplayOrAreRefused)
{
    fuzz_budget budget = fuzz_budget_of("damaged saves", 20261220, 3000);
    unsigned seed = budget.seed;
    rng_t g(seed);
    fresh_game_scope fresh;

    // Saved games of real play, some cut short as a quit leaves them.
    std::vector<std::string> saves;
    const std::vector<int> tables[] = {{0, 1}, {0, 2, 3}, {1, 0, 6}, {0, 0}, {4, 0, 1, 5}};
    for (int i = 0; i < 10; i++) {
        human_plays = [&](int& x, int& y) { return plain_move(none, x, y); };
        play_seeded(tables[i % 5], 4 + i % 4, 3 + i % 3, seed + i);
        game_record r = game_rec;
        r.turns.resize(pick(g, 0, (int)r.turns.size()));
        std::string text;
        ASSERT_TRUE(record_format(r, text));
        saves.push_back(text);
    }

    long tries = 0, replayed = 0, refused = 0;
    while (tries < budget.cases) {
        std::string s = saves[pick(g, 0, (int)saves.size() - 1)];
        const std::string& other = saves[pick(g, 0, (int)saves.size() - 1)];
        for (int k = pick(g, 1, 2); k > 0; k--) s = mutate(s, other, g);
        game_record r;
        char why[200] = "";
        tries++;
        if (!record_parse(s.data(), s.size(), r, why, sizeof why)) continue;
        alarm(20);
        why[0] = 0;
        int ok = replay_game(r, -1, why, sizeof why);
        alarm(0);
        if (ok) {
            replayed++;
            ASSERT_NE(gameboard, nullptr);
            ASSERT_EQ(game_rec_done, (int)r.turns.size());
        } else {
            refused++;
            ASSERT_TRUE(why[0]) << s;
            ASSERT_EQ(strchr(why, '\n'), nullptr) << why;
            ASSERT_EQ(gameboard, nullptr) << why;
        }
    }
    printf("%ld damaged saves, %ld played to their end, %ld refused by the replay\n", tries, replayed,
           refused);
    EXPECT_GT(replayed, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
