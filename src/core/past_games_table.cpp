// Each human's results against each computer kind, from the record of past
// games, and the texts the screens write them with.
#include "past_games_table.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "score_interval.h"

// The score counts a tie as half a win: 5 won, 1 tied and 3 lost give 5.5 / 9 = 0.611. A kind
// never played keeps the row's default score and interval, which also avoids dividing by zero.
static record_row row_of(const std::vector<history_game>& games, const char* name, int kind)
{
    record_row r;
    r.kind = kind;
    r.s = history_stats_of(games, name, kind);
    r.games = r.s.wins + r.s.ties + r.s.losses;
    if (r.games > 0) {
        double score = r.s.wins + 0.5 * r.s.ties;
        r.score = score / r.games;
        wilson_interval(score, r.games, r.lo, r.hi);
    }
    return r;
}

static int has_computer(const history_game& g)
{
    for (int i = 1; i <= g.nseats; i++)
        if (g.kind[i] != 0) return 1;
    return 0;
}

std::vector<record_block> record_table(const std::vector<history_game>& games)
{
    std::vector<record_block> out;
    // Games are appended to the record as they finish, so walking from the end meets each name at
    // its latest game and the blocks come out in that order. The test comes before the decrement,
    // so an empty list makes no pass.
    for (size_t n = games.size(); n-- > 0;) {
        const history_game& g = games[n];
        if (!has_computer(g)) continue;
        for (int i = 1; i <= g.nseats; i++) {
            if (g.kind[i] != 0) continue;
            int known = 0;
            // The name alone identifies a person, so a name met again in an older game, or at a
            // second seat of the same game, gets no second block.
            for (const record_block& b : out) known |= b.name == g.name[i];
            if (known) continue;
            record_block b;
            b.name = g.name[i];
            out.push_back(b);
        }
    }
    for (record_block& b : out) {
        for (const history_game& g : games) {
            if (!has_computer(g)) continue;
            for (int i = 1; i <= g.nseats; i++)
                if (g.kind[i] == 0 && g.name[i] == b.name) {
                    b.games++;
                    // One seat is enough: a game where two humans share this name still counts
                    // once.
                    break;
                }
        }
        // Position 0 of the strength order is skipped, so row k holds the kind at position k + 1.
        for (int k = 0; k < RECORD_KINDS; k++) b.rows[k] = row_of(games, b.name.c_str(), ai_kind_at(k + 1));
    }
    return out;
}

void record_names_first(std::vector<record_block>& blocks, const std::vector<std::string>& names)
{
    // Number of blocks already placed. The search starts here, so a placed block is not moved
    // again. Blocks A, B, C with names C, A become C, A, B: C is moved to 0, then A is found at 1
    // and stays.
    size_t front = 0;
    for (const std::string& n : names)
        for (size_t i = front; i < blocks.size(); i++)
            if (blocks[i].name == n) {
                // Copied first, because erasing shifts the later blocks down over this place.
                record_block b = blocks[i];
                blocks.erase(blocks.begin() + (long)i);
                blocks.insert(blocks.begin() + (long)front, b);
                front++;
                break;
            }
}

int record_for_screen(const char* path, std::vector<record_block>& blocks, std::string& message)
{
    blocks.clear();
    message.clear();
    std::vector<history_game> games;
    std::string why;
    struct stat st;
    if (stat(path, &st) != 0 && errno == ENOENT) {
        message = "No games recorded yet.";
        return 0;
    }
    // An empty file is a record begun and never written to.
    if (!(S_ISREG(st.st_mode) && st.st_size == 0) && !history_read(path, games, why)) {
        message = "The record of past games cannot be read: " + why + ".";
        // A damaged file is set aside by the next game that is added.
        if (S_ISREG(st.st_mode) && access(path, R_OK) == 0)
            message += " The next game finished keeps it under another name and begins a new one.";
        return 0;
    }
    blocks = record_table(games);
    if (blocks.empty()) {
        // The record can hold games and still give no blocks, when no computer sat at those
        // tables; the player is then told that instead of being told the record is empty.
        message = games.empty() ? "No games recorded yet." : "No games against the computer players recorded yet.";
        return 0;
    }
    return 1;
}

static std::string number(int v)
{
    return std::to_string(v);
}

static std::string percent(double v)
{
    // Adding a half before the cut rounds to the nearest whole percent: 0.611 becomes 61.6 and is
    // cut to 61. This holds only for values of zero or more.
    return std::to_string((int)(v * 100 + 0.5));
}

void record_cells(const record_row& r, std::string cells[RECORD_CELLS])
{
    // Dashes also keep the placeholder best total of -1 from being shown as a real result.
    if (r.games == 0) {
        for (int c = 0; c < RECORD_CELLS; c++) cells[c] = "-";
        return;
    }
    cells[rc_won] = number(r.s.wins);
    cells[rc_tied] = number(r.s.ties);
    cells[rc_lost] = number(r.s.losses);
    cells[rc_score] = percent(r.score) + "%";
    cells[rc_interval] = percent(r.lo) + "-" + percent(r.hi) + "%";
    cells[rc_best] = number(r.s.best);
    if (r.s.streak > 0)
        cells[rc_streak] = "won " + number(r.s.streak);
    else if (r.s.streak < 0)
        cells[rc_streak] = "lost " + number(-r.s.streak);
    else
        cells[rc_streak] = "tied";  // the latest game: a win or a loss starts a run
}

std::vector<std::string> record_lines_of_game(const std::vector<history_game>& games, const history_game& g)
{
    std::vector<std::string> out;
    for (int i = 1; i <= g.nseats; i++) {
        if (g.kind[i] != 0) continue;
        int seen = 0;
        // When two humans share a name, the earlier seat has already written the lines for both.
        for (int j = 1; j < i; j++) seen |= g.kind[j] == 0 && g.name[j] == g.name[i];
        if (seen) continue;
        for (int pos = 1; pos < NUM_AI_KINDS; pos++) {
            int kind = ai_kind_at(pos), there = 0;
            // Only kinds seated in g get a line, though the figures on it come from all the games.
            for (int j = 1; j <= g.nseats; j++) there |= g.kind[j] == kind;
            if (!there) continue;
            history_stats s = history_stats_of(games, g.name[i].c_str(), kind);
            char line[200];
            snprintf(line, sizeof line, "%s against %s: %i won, %i tied, %i lost", g.name[i].c_str(),
                     ai_name_list[kind], s.wins, s.ties, s.losses);
            out.push_back(line);
        }
    }
    return out;
}
