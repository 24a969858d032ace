// The game left in the middle: saved as its record (vorna.sav beside
// vorna.cfg) when the player quits, offered again at the next start.
#include <allegro.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "adime.h"
#include "arena.h"
#include "front.h"
#include "input.h"
#include "qfe.h"
#include "replay.h"
#include "resume_ahead.h"
#include "save_lock.h"
#include "savegame.h"
#include "screen.h"
#include "vorna.h"
#include "vorna_ai.h"

const char* save_file_name = SAVE_FILE_NAME;

// ---------------------------------------------------------------------------
// The writer: a thread of its own writes the saves, so that a turn never
// waits for the disk. The game hands it the latest record (or asks for the
// save to go); one not written yet is replaced by a newer one.

namespace {

enum { job_none, job_write, job_remove };

struct save_writer {
    std::mutex m;
    std::condition_variable cv;
    int started = 0;
    int job = job_none;        // the job waiting to be taken
    game_record rec;           // its record (job_write)
    std::string path;          // the save it is for
    unsigned long asked = 0;   // jobs handed over
    unsigned long done = 0;    // jobs finished
    int ok = 1;                // how the last finished job went
    char why[200] = "";
    int turns = -1;            // complete turns in the last save written
    std::string turns_path;    // ... and where
};

// Never destroyed: the thread may still wait on it while the program ends.
save_writer& writer = *new save_writer;

void writer_loop()
{
    std::unique_lock<std::mutex> lock(writer.m);
    for (;;) {
        writer.cv.wait(lock, [] { return writer.job != job_none; });
        int job = writer.job;
        unsigned long n = writer.asked;
        game_record r;
        if (job == job_write) std::swap(r, writer.rec);
        std::string path = writer.path;
        writer.job = job_none;
        lock.unlock();
        char why[200] = "";
        int ok;
        if (job == job_write) {
            ok = record_save(path.c_str(), r, why, sizeof why);
        } else {
            ok = record_remove(path.c_str());
            if (!ok) snprintf(why, sizeof why, "it could not be removed");
        }
        lock.lock();
        writer.ok = ok;
        snprintf(writer.why, sizeof writer.why, "%s", why);
        if (ok) {
            writer.turns = job == job_write ? (int)r.turns.size() : -1;
            writer.turns_path = path;
        }
        writer.done = n;
        writer.cv.notify_all();
    }
}

// Hands a job to the writer (starting it the first time). Returns its number.
unsigned long hand_over(int job, const game_record* r)
{
    std::lock_guard<std::mutex> lock(writer.m);
    if (!writer.started) {
        std::thread(writer_loop).detach();
        writer.started = 1;
    }
    writer.job = job;
    writer.path = save_file_name;
    if (r) writer.rec = *r;
    writer.cv.notify_all();
    return ++writer.asked;
}

// Waits for job n; its result, with the reason of a failure in why.
int wait_for(unsigned long n, char* why, int why_len)
{
    std::unique_lock<std::mutex> lock(writer.m);
    writer.cv.wait(lock, [n] { return writer.done >= n; });
    if (!writer.ok && why) snprintf(why, why_len, "%s", writer.why);
    return writer.ok;
}

// The record of the game in progress as it is saved: its complete turns.
int record_to_save(game_record& r)
{
    if (!someone_watching() || !gameboard || gamedone) return 0;
    r = game_rec;
    r.turns.resize(game_rec_done);  // a turn cut short is played again
    r.signature = built_rules_signature();
    return 1;
}

}  // namespace

void save_writer_finish()
{
    std::unique_lock<std::mutex> lock(writer.m);
    if (!writer.started) return;
    writer.cv.wait(lock, [] { return writer.done >= writer.asked; });
}

void save_game_soon()
{
    if (!someone_watching() || !gameboard || !save_is_ours()) return;
    if (gamedone) {  // a finished game is not resumed
        hand_over(job_remove, nullptr);
        return;
    }
    game_record r;
    if (record_to_save(r)) hand_over(job_write, &r);
}

int save_game_now(char* why, int why_len)
{
    if (!someone_watching() || !gameboard || !save_is_ours()) return 1;
    if (gamedone) {
        forget_saved_game();
        return 1;
    }
    game_record r;
    if (!record_to_save(r)) return 1;
    {
        // Already written by the writer: nothing to do again.
        std::lock_guard<std::mutex> lock(writer.m);
        if (writer.job == job_none && writer.done == writer.asked && writer.ok &&
            writer.turns == (int)r.turns.size() && writer.turns_path == save_file_name && writer.asked > 0)
            return 1;
    }
    return wait_for(hand_over(job_write, &r), why, why_len);
}

int save_game()
{
    if (!save_is_ours()) return 0;
    char why[200];
    if (!someone_watching() || !gameboard || gamedone) {
        save_game_now(why, sizeof why);
        return 0;
    }
    if (!save_game_now(why, sizeof why)) {
        printf("%s: the game could not be saved: %s\n", save_file_name, why);
        return 0;
    }
    printf("%s: the game was saved (%i moves).\n", save_file_name, game_rec_done);
    return 1;
}

// A line of text in a box: a % in it would read as one of the box's
// fields, so it is shown as a space.
static std::string box_line(std::string text)
{
    for (char& c : text)
        if (c == '%') c = ' ';
    return text + "%nothing[]";
}

int save_at_quit()
{
    if (!save_is_ours()) return 1;  // a second copy plays without the save
    if (!someone_watching() || !gameboard || gamedone) {
        save_game();
        return 1;
    }
    char why[200];
    if (save_game_now(why, sizeof why)) {
        printf("%s: the game was saved (%i moves).\n", save_file_name, game_rec_done);
        return 1;
    }
    printf("%s: the game could not be saved: %s\n", save_file_name, why);
    char text[260];
    snprintf(text, sizeof text, "The game could not be saved: %.200s.", why);
    std::string format = box_line(text) + "%buttonrow[Quit anyway;CTRL+Q;Play on;ESC]";
    int quit = adime_lowlevel_dialogf("The game cannot be saved", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 360,
                                      format.c_str(), ok_adime) == 0;
    latch_forget_key(game_input, KEY_ESC);  // the box's Escape asks no more
    return quit;
}

void forget_saved_game()
{
    if (!someone_watching() || !save_is_ours()) return;
    char why[200];
    if (!wait_for(hand_over(job_remove, nullptr), why, sizeof why))
        printf("%s: could not be removed.\n", save_file_name);
}

int saved_game_usable(const char* path, game_record& r, char* why, int why_len)
{
    if (!record_load(path, r, why, why_len)) return 0;
    if (r.signature != built_rules_signature()) {
        snprintf(why, why_len, "it was played under other rules (signature %u, this game has %u)",
                 r.signature, built_rules_signature());
        return 0;
    }
    return 1;
}

// What a resume that fails must put back: the game as it was (the table,
// the board side and hand, the record) and the settings the set-up dialogs
// show and write to vorna.cfg.
struct table_before_resume {
    game_state game = the_game;
    int styles[MAX_PLAYERS + 1];
    unsigned seed = game_seed;

    table_before_resume() { memcpy(styles, player_style, sizeof styles); }
    void put_back() const
    {
        game_restore(game);
        memcpy(player_style, styles, sizeof styles);
        game_seed = seed;
    }
};

// The seats take the recorded names, except where the name from vorna.cfg
// is the one that was recorded (a name with letters the record cannot hold
// is kept whole), and the recorded kinds of player.
static void take_recorded_seats(const game_record& r)
{
    for (int s = 1; s <= r.nplayers; s++) {
        game_record mine;
        record_clear(mine);
        record_set_player(mine, s, r.kind[s], player[s].name);
        if (strcmp(mine.name[s], r.name[s]) != 0)
            snprintf(player[s].name, sizeof player[s].name, "%s", r.name[s]);
        player_style[s] = r.kind[s];
    }
}

int resume_saved_game(const game_record& r, char* why, int why_len)
{
    table_before_resume before;
    take_recorded_seats(r);
    if (replay_game(r, -1, why, why_len)) return 1;
    before.put_back();
    return 0;
}

// The reason a saved game cannot go on, and where it was kept, on the
// console and in a box with an OK button.
static void tell_not_resumed(const char* why, const char* kept)
{
    char where[300];
    if (kept[0])
        snprintf(where, sizeof where, "It is kept as %s.", kept);
    else
        snprintf(where, sizeof where, "It is left where it is.");
    printf("%s: the last game cannot be resumed: %s. %s A new game starts.\n", save_file_name, why, where);
    std::string format = box_line(std::string(why) + ".") + box_line(where) + "%buttonrow[OK;ENTER]";
    adime_lowlevel_dialogf("The last game cannot be resumed", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 300,
                           format.c_str(), ok_adime);
}

// A save that cannot be used is moved aside (never saved over), then
// explained.
static void set_aside_and_tell(const char* why)
{
    char kept[300] = "", fail[300] = "";
    if (!record_set_aside(save_file_name, kept, sizeof kept, fail, sizeof fail))
        printf("%s: %s.\n", save_file_name, fail);
    tell_not_resumed(why, kept);
}

// A second copy of the game in this folder: it plays, but the save is the
// first copy's.
static void tell_save_is_not_ours()
{
    printf("%s: another copy of Vorna is playing in this folder; this one does not resume or save its "
           "game.\n",
           save_file_name);
    adime_lowlevel_dialogf("Vorna is already running", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 300,
                           "Another copy of Vorna is playing in this folder.%nothing[]"
                           "This one can play, but it does not resume or save a game.%nothing[]"
                           "%buttonrow[OK;ENTER]",
                           ok_adime);
}

// The saved game found at start-up, read and checked before the intro (and
// worked out ahead while the intro shows).
namespace {
struct found_save {
    int looked = 0;
    int not_ours = 0;  // another copy holds the save
    int there = 0;     // a save is there
    int usable = 0;
    game_record rec;
    char why[200] = "";
};
found_save found;
}  // namespace

void look_for_saved_game()
{
    if (!someone_watching() || found.looked) return;
    found = found_save();
    found.looked = 1;
    if (!take_save_lock(save_file_name)) {
        found.not_ours = 1;
        return;
    }
    record_remove_temporaries(save_file_name);  // left by saves cut off
    struct stat st;
    if (lstat(save_file_name, &st) != 0) return;
    found.there = 1;
    found.usable = saved_game_usable(save_file_name, found.rec, found.why, sizeof found.why);
    if (found.usable) resume_ahead_start(found.rec, resume_saved_game);
}

int take_saved_game(const game_record& r, char* why, int why_len)
{
    table_before_resume before;
    take_recorded_seats(r);
    int got = resume_ahead_take(why, why_len);
    if (got < 0) got = resume_saved_game(r, why, why_len);
    if (!got) before.put_back();
    return got;
}

int offer_resume()
{
    if (!someone_watching()) return 0;
    look_for_saved_game();
    found.looked = 0;  // a later start-up looks again
    if (found.not_ours) {
        tell_save_is_not_ours();
        return 0;
    }
    if (!found.there) return 0;
    if (!found.usable) {
        set_aside_and_tell(found.why);
        return 0;
    }
    printf("%s: a game left at move %i; asking whether to resume it.\n", save_file_name, (int)found.rec.turns.size());
    if (!askyn("resume the last game?")) {
        resume_ahead_cancel();
        return 0;
    }
    char why[200];
    if (!take_saved_game(found.rec, why, sizeof why)) {
        set_aside_and_tell(why);
        return 0;
    }
    check_scale();  // the pictures fit the recorded board and table
    printf("%s: resumed at move %i.\n", save_file_name, game_rec_done);
    return 1;
}
