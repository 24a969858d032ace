// The game record: see record.h.
#include "record.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "plain_file.h"
#include "vorna_ai.h"

namespace {

// Indexed by the ra_ constants, so the order must follow theirs. record_format writes these words
// and parser::take matches them, so changing one makes files already saved unreadable.
const char* const what_names[NUM_RECORD_WHAT] = {"wild", "option", "enemy", "element", "stake", "season"};

// The trailing space belongs to it: the version number follows directly, in record_format and in
// read_header alike.
const char header[] = "vorna game record ";

// A one-line reason into why (which may be null).
void say(char* why, int why_len, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// A null or zero-length buffer is accepted, so a caller that only needs the yes or no, like
// record_format, can leave the reason out. Longer texts are cut to fit.
void say(char* why, int why_len, const char* fmt, ...)
{
    if (!why || why_len <= 0) return;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(why, (size_t)why_len, fmt, ap);
    va_end(ap);
}

#define FAULT_LEN 120
// Checks below write what is wrong into a FAULT_LEN buffer and return 1.
typedef char fault_t[FAULT_LEN];

int fault(fault_t f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The constant 1 lets a check write its reason and report failure in a single return.
// parser::complete, where 1 means success, negates it.
int fault(fault_t f, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(f, FAULT_LEN, fmt, ap);
    va_end(ap);
    return 1;
}

// Both ends of the range are allowed. The arguments are long long so that 32-bit unsigned values
// and negative ones compare correctly in one function.
int out_of(fault_t f, const char* field, long long v, long long lo, long long hi)
{
    if (v >= lo && v <= hi) return 0;
    return fault(f, "%s %lld out of range %lld..%lld", field, v, lo, hi);
}

// The chain stops at the first fault, so f tells that one. The other checks take their limits from
// these three settings, so these must pass first.
int settings_fault(int board, int hand, int nplayers, fault_t f)
{
    return out_of(f, "board", board, 4, MAX_NUMSQ) || out_of(f, "hand", hand, 3, MAX_HAND) ||
           out_of(f, "players", nplayers, 2, MAX_PLAYERS);
}

int name_fault(const char* name, size_t n, fault_t f)
{
    if (n == 0) return fault(f, "empty name");
    if (n > RECORD_NAME_MAX) return fault(f, "name longer than %d characters", RECORD_NAME_MAX);
    // Bytes above 126 are refused whether char is signed or not: they are then either below 32 or
    // above 126. A space passes, so names may hold several words.
    for (size_t i = 0; i < n; i++)
        if (name[i] < 32 || name[i] > 126) return fault(f, "name with a character that is not printable ASCII");
    return 0;
}

// Seats count from 1, slots and squares from 0. The limits come from r, so its board, hand and
// player count must be set before any turn is checked.
int turn_fault(const game_record& r, int seat, int slot, int x, int y, fault_t f)
{
    if (out_of(f, "seat", seat, 1, r.nplayers) || out_of(f, "slot", slot, 0, r.hand - 1) ||
        out_of(f, "x", x, -1, r.board - 1) || out_of(f, "y", y, -1, r.board - 1))
        return 1;
    // A turn without a square has -1 in both places; -1 with 3 is refused, because the two tests
    // then differ.
    if ((x < 0) != (y < 0)) return fault(f, "square %d %d: both on the board or both -1", x, y);
    return 0;
}

int answer_fault(const game_record& r, int what, int value, fault_t f)
{
    static const int lo[NUM_RECORD_WHAT] = {wind, 0, 1, wind, 0, 0};
    static const int hi[NUM_RECORD_WHAT] = {metal, 12, 0, metal, 10, 4};
    // Tested before anything else, because what indexes the tables and the names below.
    if (what < 0 || what >= NUM_RECORD_WHAT) return fault(f, "unknown answer kind %d", what);
    // The enemy's entry in hi is only a filler: its upper limit is the number of players in this
    // record.
    return out_of(f, what_names[what], value, lo[what], what == ra_enemy ? r.nplayers : hi[what]);
}

// What a number field holds.
enum { num_ok, num_bad, num_range };

// Reads the plain decimal number [p, e): digits, with a leading '-' only
// when lo < 0, no leading zeros, no sign on zero. num_range (with the value
// in f) when it is a number outside lo..hi.
int read_number(const char* p, const char* e, long long lo, long long hi, long long& v, const char* field,
                fault_t f)
{
    int neg = 0;
    if (p < e && *p == '-' && lo < 0) {
        neg = 1;
        p++;
    }
    // Ten digits are enough for 4294967295, the largest seed, and cannot overflow the sum below. A
    // longer run of digits is told as out of range if it is otherwise well formed; with a leading
    // zero or another character in it, it is a bad number.
    if (p == e || e - p > 10) {
        if (e - p > 10 && p[0] >= '1' && p[0] <= '9') {
            int digits = 1;
            for (const char* q = p; q < e; q++) digits &= *q >= '0' && *q <= '9';
            if (digits) {
                fault(f, "%s out of range %lld..%lld", field, lo, hi);
                return num_range;
            }
        }
        return num_bad;
    }
    // Refuses "007" and "-0", so each value has exactly one spelling.
    if (*p == '0' && (e - p > 1 || neg)) return num_bad;
    unsigned long long u = 0;
    for (; p < e; p++) {
        if (*p < '0' || *p > '9') return num_bad;
        u = u * 10 + (unsigned)(*p - '0');
    }
    v = neg ? -(long long)u : (long long)u;
    return out_of(f, field, v, lo, hi) ? num_range : num_ok;
}

// The fields of one line, split at single spaces.
#define MAX_FIELDS 5
// The pointers lead into the text being parsed and nothing is copied or ended by a zero, so fields
// must be used with their length while that text still exists.
struct fields {
    const char* b[MAX_FIELDS];
    const char* e[MAX_FIELDS];
    int n;  // fields found (those beyond MAX_FIELDS are counted, not kept)
};

// Splits [p, e) into fields; with `rest`, field `rest` takes the rest of
// the line (the name of a player line). 0 for an empty field (two spaces, a
// space at either end).
int split(const char* p, const char* e, int rest, fields& fs)
{
    fs.n = 0;
    for (;;) {
        // A rest of 0 means no such field. With rest 3, "player 1 0 Ann Lee" splits into "player",
        // "1", "0" and "Ann Lee", the inner space kept.
        const char* s = rest && fs.n == rest ? e : (const char*)memchr(p, ' ', (size_t)(e - p));
        if (!s) s = e;
        // An empty last field is let through only for the name, so that name_fault can report it
        // as an empty name.
        if (s == p && !(rest && fs.n == rest)) return 0;
        if (fs.n < MAX_FIELDS) {
            fs.b[fs.n] = p;
            fs.e[fs.n] = s;
        }
        fs.n++;
        if (s == e) return 1;
        p = s + 1;
    }
}

// Length and bytes must both match, so "turns" is not taken for "turn".
int is_word(const fields& fs, int i, const char* w)
{
    size_t n = strlen(w);
    return (size_t)(fs.e[i] - fs.b[i]) == n && memcmp(fs.b[i], w, n) == 0;
}

// Parsing state.
enum {
    // One bit for each setting; complete() pairs bit 1 << i with entry i of its names, so the two
    // orders must stay the same.
    have_signature = 1,
    have_seed = 2,
    have_board = 4,
    have_hand = 8,
    have_players = 16,
    have_all = 31
};

// Fills the caller's record line by line and remembers what has been given, so that take() can
// refuse repeated or misplaced lines. The reason is left in f without a line number, which
// record_parse adds.
struct parser {
    game_record& r;
    int have = 0;
    int seats = 0;  // bit s for player s given
    int turns_begun = 0;
    int line = 0;
    fault_t f;
    explicit parser(game_record& rec) : r(rec) { f[0] = 0; }

    // 1 when every setting and player is given.
    int complete()
    {
        static const char* const names[] = {"signature", "seed", "board", "hand", "players"};
        // Settings are tested before seats, since the player count is known only once its line was
        // read. With two players, seats must hold bits 1 and 2, which makes 6.
        for (int i = 0; i < 5; i++)
            if (!(have & (1 << i))) return !fault(f, "no %s line before this", names[i]);
        for (int s = 1; s <= r.nplayers; s++)
            if (!(seats & (1 << s))) return !fault(f, "no player %d line before this", s);
        return 1;
    }

    // One setting: "<key> <number>".
    int setting(const fields& fs, int bit, long long lo, long long hi, long long& v)
    {
        char key[16];
        snprintf(key, sizeof key, "%.*s", (int)(fs.e[0] - fs.b[0]), fs.b[0]);
        // Settings are frozen at the first turn, because the turns already taken were checked
        // against them.
        if (turns_begun) return fault(f, "%s after the turns", key);
        if (have & bit) return fault(f, "%s given twice", key);
        if (fs.n != 2) return fault(f, "bad %s line", key);
        int got = read_number(fs.b[1], fs.e[1], lo, hi, v, key, f);
        if (got == num_bad) return fault(f, "bad %s line", key);
        if (got == num_range) return 1;
        // Set only after the value has passed, so the bit means a usable value and not just a line
        // that was seen.
        have |= bit;
        return 0;
    }

    // Takes the numbers of fields 1..n; 1 with f set when one is wrong.
    int numbers(const fields& fs, const char* what, int n, long long* v)
    {
        // Field 0 is the line's own word, so the numbers start at field 1. The callers compare the
        // field count first, so that every field read here exists.
        for (int i = 0; i < n; i++) {
            // Out-of-range numbers are told by the checks that know the
            // ranges; here only their form counts.
            int got = read_number(fs.b[i + 1], fs.e[i + 1], -2147483647LL - 1, 2147483647LL, v[i], what, f);
            if (got == num_range) return fault(f, "%s line: a number too large", what);
            if (got != num_ok) return fault(f, "bad %s line", what);
        }
        return 0;
    }

    // One line [p, e), printable ASCII already. 1 with f set when wrong.
    int take(const char* p, const char* e)
    {
        fields fs;
        const char* sp = (const char*)memchr(p, ' ', (size_t)(e - p));
        size_t kn = (size_t)((sp ? sp : e) - p);
        long long v[4];
        // Handled before the general split, because a name may hold spaces, even two in a row,
        // which that split would refuse or count as further fields.
        if (kn == 6 && memcmp(p, "player", 6) == 0) {
            if (!split(p, e, 3, fs) || fs.n != 4) return fault(f, "bad player line");
            if (numbers(fs, "player", 2, v)) return 1;
            if (turns_begun) return fault(f, "player after the turns");
            // The seat's upper limit comes from the players line, so that line has to come first.
            if (!(have & have_players)) return fault(f, "player before the players line");
            if (out_of(f, "seat", v[0], 1, r.nplayers) || out_of(f, "kind", v[1], 0, NUM_AI_KINDS - 1)) return 1;
            int s = (int)v[0];
            if (seats & (1 << s)) return fault(f, "player %d given twice", s);
            if (name_fault(fs.b[3], (size_t)(fs.e[3] - fs.b[3]), f)) return 1;
            seats |= 1 << s;
            r.kind[s] = (int)v[1];
            // name_fault has just limited the length to RECORD_NAME_MAX. The field has no end of
            // its own in the text, so the closing zero is added on the next line.
            memcpy(r.name[s], fs.b[3], (size_t)(fs.e[3] - fs.b[3]));
            r.name[s][fs.e[3] - fs.b[3]] = 0;
            return 0;
        }
        if (!split(p, e, 0, fs)) return fault(f, "bad line (fields are one space apart)");
        if (is_word(fs, 0, "turn")) {
            if (fs.n != 5) return fault(f, "bad turn line");
            if (numbers(fs, "turn", 4, v)) return 1;
            // Needed only at the first turn: from then on neither a setting nor a player line is
            // accepted, so what was complete stays so.
            if (!turns_begun && !complete()) return 1;
            turns_begun = 1;
            if (r.turns.size() >= RECORD_MAX_TURNS) return fault(f, "more than %d turns", RECORD_MAX_TURNS);
            if (turn_fault(r, (int)v[0], (int)v[1], (int)v[2], (int)v[3], f)) return 1;
            record_turn t;
            // Starts the turn with no answers; the answer lines that follow count up from there.
            memset(&t, 0, sizeof t);
            t.seat = (int)v[0];
            t.slot = (int)v[1];
            t.x = (int)v[2];
            t.y = (int)v[3];
            r.turns.push_back(t);
            return 0;
        }
        if (is_word(fs, 0, "answer")) {
            if (fs.n != 3) return fault(f, "bad answer line");
            int what = -1;
            for (int i = 0; i < NUM_RECORD_WHAT; i++)
                if (is_word(fs, 1, what_names[i])) what = i;
            if (what < 0) return fault(f, "unknown answer '%.*s'", (int)(fs.e[1] - fs.b[1]) > 20 ? 20 : (int)(fs.e[1] - fs.b[1]), fs.b[1]);
            // Read with the widest range on purpose: the real limits depend on the kind of answer,
            // and answer_fault names that kind in its message.
            int got = read_number(fs.b[2], fs.e[2], -2147483647LL - 1, 2147483647LL, v[0], "answer", f);
            if (got == num_range) return fault(f, "answer line: a number too large");
            if (got != num_ok) return fault(f, "bad answer line");
            if (r.turns.empty()) return fault(f, "answer with no turn before it");
            // An answer line carries no turn number. It belongs to the latest turn line above it,
            // so the order of lines in the file matters.
            record_turn& t = r.turns.back();
            if (t.nanswers >= RECORD_MAX_ANSWERS)
                return fault(f, "more than %d answers to one turn", RECORD_MAX_ANSWERS);
            if (answer_fault(r, what, (int)v[0], f)) return 1;
            t.a[t.nanswers].what = what;
            t.a[t.nanswers].value = (int)v[0];
            t.nanswers++;
            return 0;
        }
        long long n;
        if (is_word(fs, 0, "signature")) {
            // The full 32-bit unsigned range is allowed, so each value record_format can print for
            // a signature or seed is read back.
            if (setting(fs, have_signature, 0, 0xFFFFFFFFLL, n)) return 1;
            r.signature = (unsigned)n;
            return 0;
        }
        if (is_word(fs, 0, "seed")) {
            if (setting(fs, have_seed, 0, 0xFFFFFFFFLL, n)) return 1;
            r.seed = (unsigned)n;
            return 0;
        }
        if (is_word(fs, 0, "board")) {
            if (setting(fs, have_board, 4, MAX_NUMSQ, n)) return 1;
            r.board = (int)n;
            return 0;
        }
        if (is_word(fs, 0, "hand")) {
            if (setting(fs, have_hand, 3, MAX_HAND, n)) return 1;
            r.hand = (int)n;
            return 0;
        }
        if (is_word(fs, 0, "players")) {
            if (setting(fs, have_players, 2, MAX_PLAYERS, n)) return 1;
            r.nplayers = (int)n;
            return 0;
        }
        int shown = (int)(fs.e[0] - fs.b[0]);
        return fault(f, "unknown line '%.*s%s'", shown > 20 ? 20 : shown, fs.b[0], shown > 20 ? "..." : "");
    }
};

// Reads the first line: the header and its version. 1 when it is ours.
int read_header(const char* text, size_t len, char* why, int why_len)
{
    // Without the terminating zero that sizeof counts.
    size_t hn = sizeof header - 1;
    if (len < hn || memcmp(text, header, hn) != 0) {
        // A text that ends inside the header but matches so far is a file cut short: "vorna ga" is
        // one, while "vorna xy" is something else.
        if (len < hn && memcmp(text, header, len) == 0)
            say(why, why_len, "no end line: the file is cut short");
        else
            say(why, why_len, "not a vorna game record");
        return 0;
    }
    const char* p = text + hn;
    const char* end = text + len;
    const char* nl = (const char*)memchr(p, '\n', (size_t)(end - p));
    const char* e = nl ? nl : end;
    if (p == end) {
        say(why, why_len, "no end line: the file is cut short");
        return 0;
    }
    if (e > p && e[-1] == '\r') {
        say(why, why_len, "line 1: a carriage return (lines end in a line feed only)");
        return 0;
    }
    long long v = 0;
    fault_t f;
    int got = read_number(p, e, 0, 99999, v, "version", f);
    if (got == num_bad) {
        say(why, why_len, "not a vorna game record");
        return 0;
    }
    // A well-formed number that is not our version is reported as another version, so the player
    // can tell such a file from one that is no record at all.
    if (got == num_range || v != RECORD_VERSION) {
        if (got == num_range)
            say(why, why_len, "another version (a number too large)");
        else
            say(why, why_len, "another version (%lld)", v);
        return 0;
    }
    // Tested after the version, so a file of another version is named as such even when it ends
    // right there.
    if (!nl) {
        say(why, why_len, "no end line: the file is cut short");
        return 0;
    }
    return 1;
}

}  // namespace

const char* record_what_name(int what)
{
    // An unknown kind gives null, so the result must be tested before it is printed.
    return what >= 0 && what < NUM_RECORD_WHAT ? what_names[what] : nullptr;
}

void record_clear(game_record& r)
{
    r.signature = 0;
    r.seed = 0;
    r.board = 0;
    r.hand = 0;
    r.nplayers = 0;
    // All seats are cleared, not only those in play, so a record used again keeps no kind or name
    // from a larger table.
    memset(r.kind, 0, sizeof r.kind);
    memset(r.name, 0, sizeof r.name);
    r.turns.clear();
}

int record_set_player(game_record& r, int seat, int kind, const char* name)
{
    if (seat < 1 || seat > MAX_PLAYERS) return 0;
    r.kind[seat] = kind;
    int n = 0;
    for (; name && name[n] && n < RECORD_NAME_MAX; n++) {
        char c = name[n];
        r.name[seat][n] = c >= 32 && c <= 126 ? c : '?';
    }
    r.name[seat][n] = 0;
    // A null or empty name becomes "Player 2" for seat 2, because record_check refuses an empty
    // one.
    if (n == 0) snprintf(r.name[seat], sizeof r.name[seat], "Player %d", seat);
    return 1;
}

// The settings of r must be filled in first, as they give the limits. On 0 the record is left as
// it was.
int record_add_turn(game_record& r, int seat, int slot, int x, int y)
{
    fault_t f;
    if (r.turns.size() >= RECORD_MAX_TURNS || turn_fault(r, seat, slot, x, y, f)) return 0;
    record_turn t;
    memset(&t, 0, sizeof t);
    t.seat = seat;
    t.slot = slot;
    t.x = x;
    t.y = y;
    r.turns.push_back(t);
    return 1;
}

// The answer goes to the turn added last, so it must be added before the next turn. A full turn, a
// wrong value or a record without turns gives 0 and changes nothing.
int record_add_answer(game_record& r, int what, int value)
{
    fault_t f;
    if (r.turns.empty() || answer_fault(r, what, value, f)) return 0;
    record_turn& t = r.turns.back();
    if (t.nanswers < 0 || t.nanswers >= RECORD_MAX_ANSWERS) return 0;
    t.a[t.nanswers].what = what;
    t.a[t.nanswers].value = value;
    t.nanswers++;
    return 1;
}

int record_check(const game_record& r, char* why, int why_len)
{
    fault_t f;
    // First, because the player count bounds the loop below and its use of the kind and name
    // arrays.
    if (settings_fault(r.board, r.hand, r.nplayers, f)) {
        say(why, why_len, "%s", f);
        return 0;
    }
    for (int s = 1; s <= r.nplayers; s++) {
        if (out_of(f, "kind", r.kind[s], 0, NUM_AI_KINDS - 1) ||
            name_fault(r.name[s], strnlen(r.name[s], sizeof r.name[s]), f)) {
            say(why, why_len, "player %d: %s", s, f);
            return 0;
        }
    }
    if (r.turns.size() > RECORD_MAX_TURNS) {
        say(why, why_len, "more than %d turns", RECORD_MAX_TURNS);
        return 0;
    }
    for (size_t i = 0; i < r.turns.size(); i++) {
        const record_turn& t = r.turns[i];
        // The number of answers is checked before the loop that uses it as its bound. The loop
        // stops at the first bad answer, so f still holds that reason when it is reported.
        int bad = turn_fault(r, t.seat, t.slot, t.x, t.y, f) ||
                  out_of(f, "answers", t.nanswers, 0, RECORD_MAX_ANSWERS);
        for (int k = 0; !bad && k < t.nanswers; k++) bad = answer_fault(r, t.a[k].what, t.a[k].value, f);
        if (bad) {
            say(why, why_len, "turn %zu: %s", i + 1, f);
            return 0;
        }
    }
    return 1;
}

int record_same(const game_record& a, const game_record& b)
{
    // The counts are compared first, so the loops below can use one index for both records.
    if (a.signature != b.signature || a.seed != b.seed || a.board != b.board || a.hand != b.hand ||
        a.nplayers != b.nplayers || a.turns.size() != b.turns.size())
        return 0;
    // Neither record needs to have passed record_check, so this loop and the one over answers are
    // also capped by the array sizes. Whatever lies after the end of a name is not compared.
    for (int s = 1; s <= a.nplayers && s <= MAX_PLAYERS; s++)
        if (a.kind[s] != b.kind[s] || strncmp(a.name[s], b.name[s], sizeof a.name[s]) != 0) return 0;
    for (size_t i = 0; i < a.turns.size(); i++) {
        const record_turn& s = a.turns[i];
        const record_turn& t = b.turns[i];
        if (s.seat != t.seat || s.slot != t.slot || s.x != t.x || s.y != t.y || s.nanswers != t.nanswers) return 0;
        for (int k = 0; k < s.nanswers && k < RECORD_MAX_ANSWERS; k++)
            if (s.a[k].what != t.a[k].what || s.a[k].value != t.a[k].value) return 0;
    }
    return 1;
}

int record_format(const game_record& r, std::string& out)
{
    // Emptied before the check, so a refused record leaves no old text behind in out.
    out.clear();
    if (!record_check(r, nullptr, 0)) return 0;
    char line[RECORD_MAX_LINE + 2];
    // The order is one the parser accepts: the players line before each player, all of these
    // before the first turn, and each answer below its turn.
    snprintf(line, sizeof line, "%s%d\nsignature %u\nseed %u\nboard %d\nhand %d\nplayers %d\n", header,
             RECORD_VERSION, r.signature, r.seed, r.board, r.hand, r.nplayers);
    out += line;
    for (int s = 1; s <= r.nplayers; s++) {
        snprintf(line, sizeof line, "player %d %d %.*s\n", s, r.kind[s], RECORD_NAME_MAX, r.name[s]);
        out += line;
    }
    // An estimate of 24 bytes a turn, plus 4 for the end line. It only saves regrowing the string;
    // a longer text still fits.
    out.reserve(out.size() + r.turns.size() * 24 + 4);
    for (const record_turn& t : r.turns) {
        snprintf(line, sizeof line, "turn %d %d %d %d\n", t.seat, t.slot, t.x, t.y);
        out += line;
        for (int k = 0; k < t.nanswers; k++) {
            snprintf(line, sizeof line, "answer %s %d\n", what_names[t.a[k].what], t.a[k].value);
            out += line;
        }
    }
    // The parser takes a text as whole only if it closes with this line, which is how a truncated
    // file is noticed.
    out += "end\n";
    return 1;
}

int record_parse(const char* text, size_t len, game_record& r, char* why, int why_len)
{
    // The record is emptied at the start and again after any fault found in the lines, so the
    // caller gets either the whole game or an empty record, never the part read before the fault.
    record_clear(r);
    if (!text || len == 0) {
        say(why, why_len, "empty file");
        return 0;
    }
    if (!read_header(text, len, why, why_len)) return 0;
    parser ps(r);
    const char* end = text + len;
    // read_header succeeds only when a line feed ends the first line, so memchr cannot return null
    // here.
    const char* p = (const char*)memchr(text, '\n', len) + 1;
    int line = 1;
    for (;;) {
        line++;
        if (p == end) {
            say(why, why_len, "no end line: the file is cut short");
            break;
        }
        const char* nl = (const char*)memchr(p, '\n', (size_t)(end - p));
        const char* e = nl ? nl : end;
        // Comes before the scan of the bytes, and covers a last line without a line feed too.
        if (e - p > RECORD_MAX_LINE) {
            say(why, why_len, "line %d: longer than %d bytes", line, RECORD_MAX_LINE);
            break;
        }
        const char* q = p;
        while (q < e && *q >= 32 && *q <= 126) q++;
        // q stopped at the first byte that is not printable. From here on the line is known to be
        // plain ASCII, which take() relies on when it quotes parts of it in messages.
        if (q < e) {
            if (*q == 0)
                say(why, why_len, "line %d: a NUL byte", line);
            else if (*q == '\r')
                say(why, why_len, "line %d: a carriage return (lines end in a line feed only)", line);
            else
                say(why, why_len, "line %d: a byte that is not printable ASCII (%d)", line, (unsigned char)*q);
            break;
        }
        if (!nl) {
            say(why, why_len, "no end line: the file is cut short");
            break;
        }
        if (e == p) {
            say(why, why_len, "line %d: empty line", line);
            break;
        }
        if (e - p == 3 && memcmp(p, "end", 3) == 0) {
            // A game may end without any turn, and then take() has not yet asked whether all
            // settings and players are there.
            if (!ps.complete()) {
                say(why, why_len, "line %d: %s", line, ps.f);
                break;
            }
            // The end line must be the last thing in the text, its line feed included; even one
            // more empty line is refused.
            if (nl + 1 != end) {
                say(why, why_len, "line %d: text after the end line", line + 1);
                break;
            }
            return 1;
        }
        if (ps.take(p, e)) {
            say(why, why_len, "line %d: %s", line, ps.f);
            break;
        }
        p = nl + 1;
    }
    record_clear(r);
    return 0;
}

int record_load(const char* path, game_record& r, char* why, int why_len)
{
    record_clear(r);
    // Not blocking on a pipe or a device put in the file's place.
    char fail[120];
    FILE* f = fopen_plain(path, fail, sizeof fail);
    if (!f) {
        say(why, why_len, "cannot open it: %s", fail);
        return 0;
    }
    // The bytes are read straight from the descriptor. Nothing is read through the stream, so none
    // can be waiting in its buffer; closing the stream closes the descriptor too.
    int fd = fileno(f);
    // One byte more than the limit: if that byte gets filled, the file is too large, and a file of
    // any size costs no more memory than this.
    std::string bytes(RECORD_MAX_BYTES + 1, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = read(fd, &bytes[got], bytes.size() - got);
        // A read broken off by a signal is tried again; a short read just goes round the loop
        // until the file ends or the buffer is full.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            say(why, why_len, "cannot read it: %s", strerror(errno));
            fclose(f);
            return 0;
        }
        if (n == 0) break;
        got += (size_t)n;
    }
    fclose(f);
    if (got > RECORD_MAX_BYTES) {
        say(why, why_len, "larger than 1 MB: not a game record");
        return 0;
    }
    return record_parse(bytes.data(), got, r, why, why_len);
}

static int write_record(const char* path, const std::string& text, char* why, int why_len);

int record_save(const char* path, const game_record& r, char* why, int why_len)
{
    std::string text;
    char fault_why[FAULT_LEN];
    // Checked here for the sake of the reason. record_format repeats the same check on the same
    // record, so its result needs no test below.
    if (!record_check(r, fault_why, sizeof fault_why)) {
        say(why, why_len, "the record is not whole: %s", fault_why);
        return 0;
    }
    record_format(r, text);
    // The same limit as in record_load, so a record that is saved is not refused for its size when
    // it is loaded.
    if (text.size() > RECORD_MAX_BYTES) {
        say(why, why_len, "the record is larger than 1 MB");
        return 0;
    }
    // A file-size limit makes the write fail instead of ending the game
    // half-way through it.
    struct sigaction ignore, before;
    memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // With the signal ignored, a write beyond the limit fails with EFBIG and write_record reports
    // it. The setting holds for the whole process, so the earlier one is put back as soon as the
    // write is over, whether it worked or not.
    sigaction(SIGXFSZ, &ignore, &before);
    int saved = write_record(path, text, why, why_len);
    sigaction(SIGXFSZ, &before, nullptr);
    return saved;
}

// Writes text to a temporary of its own beside path and renames it over
// path.
static int write_record(const char* path, const std::string& text, char* why, int why_len)
{
    // A name of our own, made exclusively: whatever else lies beside the
    // save (another copy's temporary, a leftover of any kind) is not
    // touched and does not stand in the way.
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
        tmp = record_temporary_name(path, attempt);
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another attempt. Any other error, such as a missing
        // folder, would come back each time.
        if (fd < 0 && errno != EEXIST) break;
    }
    FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!f) {
        // Kept before close and unlink, which may change errno. It comes from open or from fdopen,
        // whichever failed.
        int err = errno;
        if (fd >= 0) {
            close(fd);
            unlink(tmp.c_str());
        }
        say(why, why_len, "cannot write %s: %s", tmp.c_str(), strerror(err));
        return 0;
    }
    std::string failed;  // what could not be done
    int err = 0;
    // The order matters: the text leaves the stream's buffer, then reaches the disk, and only then
    // does the rename below give it the real name. Renaming earlier could leave an empty or
    // partial save after a power cut.
    if (fwrite(text.data(), 1, text.size(), f) != text.size() || fflush(f) != 0) {
        err = errno;
        failed = "cannot write " + tmp;
    } else if (fsync(fileno(f)) != 0) {
        err = errno;
        failed = "cannot flush " + tmp + " to disk";
    }
    // Closes the stream in every case, but an earlier error keeps its place as the reason.
    if (fclose(f) != 0 && !err) {
        err = errno;
        failed = "cannot write " + tmp;
    }
    // The rename swaps the file in one step, so path names either the old save or the whole new
    // one.
    if (!err && rename(tmp.c_str(), path) != 0) {
        err = errno;
        failed = "cannot replace " + std::string(path);
    }
    if (err) {
        // On any failure up to here the save at path is still the old one; only the temporary has
        // to go.
        unlink(tmp.c_str());
        say(why, why_len, "%s: %s", failed.c_str(), strerror(err));
        return 0;
    }
    // The new name lasts through a power cut once its folder is on disk too.
    std::string dir(path);
    size_t slash = dir.rfind('/');
    // "save" gives ".", "/save" gives "/" and "/a/b/save" gives "/a/b".
    dir = slash == std::string::npos ? "." : slash == 0 ? "/" : dir.substr(0, slash);
    int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened or synced is not a failure, as the new save is already in its
    // place.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return 1;
}

int record_remove(const char* path)
{
    // A file that was not there counts as removed, since the caller's aim is met either way.
    return unlink(path) == 0 || errno == ENOENT;
}

std::string record_temporary_name(const char* path, int attempt)
{
    static unsigned made = 0;
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    char tail[64];
    // The counter moves the number on by 7919 with each call, so two names made in the same
    // microsecond still differ. At 5000 microseconds a first call with attempt 3 ends in
    // "-5000003.tmp". Only digits stand around the dash, as is_temporary_of expects.
    snprintf(tail, sizeof tail, ".%ld-%u%03d.tmp", (long)getpid(), (unsigned)(ts.tv_nsec / 1000 + made++ * 7919u) % 1000000u, attempt);
    return std::string(path) + tail;
}

// A temporary of ours: "<save>.<digits>-<digits>.tmp".
static int is_temporary_of(const char* base, const char* name)
{
    size_t n = strlen(base);
    if (strncmp(name, base, n) != 0 || name[n] != '.') return 0;
    const char* p = name + n + 1;
    int digits = 0, dash = 0;
    for (; *p && *p != '.'; p++) {
        if (*p == '-' && digits && !dash) {
            dash = 1;
            // The count starts again after the dash, so digits are required on both sides:
            // "save.812-5000003.tmp" matches, "save.812-.tmp" and "save.refused" do not. The
            // process number is not compared, so leftovers of earlier runs match too.
            digits = 0;
        } else if (*p >= '0' && *p <= '9') {
            digits++;
        } else {
            return 0;
        }
    }
    return dash && digits && strcmp(p, ".tmp") == 0;
}

int record_remove_temporaries(const char* path)
{
    std::string dir(path), base(path);
    size_t slash = dir.rfind('/');
    if (slash == std::string::npos) {
        dir = ".";
    } else {
        // readdir gives bare names, so the folder part must be cut off before comparing.
        base = dir.substr(slash + 1);
        dir = slash == 0 ? "/" : dir.substr(0, slash);
    }
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    int dfd = dirfd(d);
    while (struct dirent* e = readdir(d)) {
        if (!is_temporary_of(base.c_str(), e->d_name)) continue;
        struct stat st;
        // A link or a folder that happens to bear such a name is left alone. Looking and removing
        // both go through the open folder, so they stay in it even if its path changes meanwhile.
        if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        removed += unlinkat(dfd, e->d_name, 0) == 0;
    }
    closedir(d);
    return removed;
}

// The set-aside copies, newest first: "<save>.refused", ".refused.1", ...
static std::string refused_name(const char* path, int age)
{
    // Age 0 has no number, so the latest copy always has the same name; age 2 is ".refused.2".
    std::string name = std::string(path) + ".refused";
    if (age > 0) name += "." + std::to_string(age);
    return name;
}

int record_set_aside(const char* path, char* kept, int kept_len, char* why, int why_len)
{
    struct stat here;
    // Asked before the older copies are shifted, so that they stay put when there is nothing to
    // set aside. lstat looks at a link itself, so one that leads nowhere can be moved as well.
    if (lstat(path, &here) != 0) {
        say(why, why_len, "it could not be moved aside: %s", strerror(errno));
        return 0;
    }
    // The oldest goes, the others move one place down.
    for (int age = RECORD_REFUSED_KEPT - 1; age >= 0; age--) {
        std::string from = refused_name(path, age);
        struct stat st;
        // A gap in the row of copies is normal while fewer than the full number exist.
        if (lstat(from.c_str(), &st) != 0) continue;
        if (age == RECORD_REFUSED_KEPT - 1) {
            // The player may have put a folder in the save's place, and it was then set aside like
            // a file. unlink does not remove folders, and rmdir removes only an empty one.
            if (S_ISDIR(st.st_mode) ? rmdir(from.c_str()) : unlink(from.c_str())) break;
            continue;
        }
        if (rename(from.c_str(), refused_name(path, age + 1).c_str()) != 0) break;
    }
    std::string to = refused_name(path, 0);
    if (rename(path, to.c_str()) != 0) {
        say(why, why_len, "it could not be moved to %s: %s", to.c_str(), strerror(errno));
        return 0;
    }
    // The new name is told only after the move has succeeded; on failure kept is not written.
    say(kept, kept_len, "%s", to.c_str());
    return 1;
}
