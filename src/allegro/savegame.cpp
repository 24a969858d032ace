// The game left in the middle: saved as its record (vorna.sav beside
// vorna.cfg) when the player quits, offered again at the next start.
#include <allegro.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "adime.h"
#include "arena.h"
#include "front.h"
#include "qfe.h"
#include "replay.h"
#include "save_lock.h"
#include "savegame.h"
#include "screen.h"
#include "vorna.h"
#include "vorna_ai.h"

const char* save_file_name = SAVE_FILE_NAME;

// The rules signature of this build, worked out once. It plays a set of
// games of its own, so everything a game in progress keeps in the globals is
// put back afterwards.
static unsigned build_signature()
{
    static unsigned sig = 0;
    if (sig) return sig;
    playertyp players[MAX_PLAYERS + 1];
    memcpy(players, player, sizeof players);
    int np = numplayers, ns = numsq, po = piecesowned, cp = cplayer, pd = playdir, ch = choice,
        gd = gamedone, tired = tiredofplaying, test = ai_test, wait = ai_wait_timing;
    unsigned seed = game_seed, last = last_seed;
    FILE* trace = ai_trace;
    game_front shown = game_ui;
    game_record rec = game_rec;
    int done = game_rec_done;
    BOARD* board = gameboard;
    GAMELOG* log = gamelog;
    gameboard = nullptr;
    gamelog = nullptr;

    // Its games' logs are nobody's business on the console.
    fflush(stdout);
    int out = dup(1);
    int null_fd = open("/dev/null", O_WRONLY);
    if (out >= 0 && null_fd >= 0) dup2(null_fd, 1);
    sig = arena_signature();
    fflush(stdout);
    if (out >= 0 && null_fd >= 0) dup2(out, 1);
    if (null_fd >= 0) close(null_fd);
    if (out >= 0) close(out);

    memcpy(player, players, sizeof players);
    numplayers = np;
    numsq = ns;
    piecesowned = po;
    cplayer = cp;
    playdir = pd;
    choice = ch;
    gamedone = gd;
    tiredofplaying = tired;
    ai_test = test;
    ai_wait_timing = wait;
    game_seed = seed;
    last_seed = last;
    ai_trace = trace;
    game_ui = shown;
    game_rec = rec;
    game_rec_done = done;
    gameboard = board;
    gamelog = log;
    return sig;
}

int save_game()
{
    if (ai_test || !gameboard || !save_is_ours()) return 0;
    if (gamedone) {  // a finished game is not resumed
        forget_saved_game();
        return 0;
    }
    game_record r = game_rec;
    r.turns.resize(game_rec_done);  // a turn cut short is played again
    r.signature = build_signature();
    char why[200];
    if (!record_save(save_file_name, r, why, sizeof why)) {
        printf("%s: the game could not be saved: %s\n", save_file_name, why);
        return 0;
    }
    printf("%s: the game was saved (%i moves).\n", save_file_name, game_rec_done);
    return 1;
}

void forget_saved_game()
{
    if (ai_test || !save_is_ours()) return;
    if (!record_remove(save_file_name)) printf("%s: could not be removed.\n", save_file_name);
}

int saved_game_usable(const char* path, game_record& r, char* why, int why_len)
{
    if (!record_load(path, r, why, why_len)) return 0;
    if (r.signature != build_signature()) {
        snprintf(why, why_len, "it was played under other rules (signature %u, this game has %u)",
                 r.signature, build_signature());
        return 0;
    }
    return 1;
}

// What a resume that fails must put back: everything the set-up dialogs
// show and write to vorna.cfg, and the game record.
struct table_before_resume {
    playertyp players[MAX_PLAYERS + 1];
    int styles[MAX_PLAYERS + 1];
    int np, ns, po;
    unsigned seed, last;
    game_record rec;
    int rec_done;

    table_before_resume()
    {
        memcpy(players, player, sizeof players);
        memcpy(styles, player_style, sizeof styles);
        np = numplayers;
        ns = numsq;
        po = piecesowned;
        seed = game_seed;
        last = last_seed;
        rec = game_rec;
        rec_done = game_rec_done;
    }
    void put_back() const
    {
        memcpy(player, players, sizeof players);
        memcpy(player_style, styles, sizeof styles);
        numplayers = np;
        numsq = ns;
        piecesowned = po;
        game_seed = seed;
        last_seed = last;
        game_rec = rec;
        game_rec_done = rec_done;
    }
};

int resume_saved_game(const game_record& r, char* why, int why_len)
{
    table_before_resume before;
    // The seats take the recorded names, except where the name from
    // vorna.cfg is the one that was recorded (a name with letters the record
    // cannot hold is kept whole).
    for (int s = 1; s <= r.nplayers; s++) {
        game_record mine;
        record_clear(mine);
        record_set_player(mine, s, r.kind[s], player[s].name);
        if (strcmp(mine.name[s], r.name[s]) != 0)
            snprintf(player[s].name, sizeof player[s].name, "%s", r.name[s]);
        player_style[s] = r.kind[s];
    }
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
    // Each line of the box is a line of text: a % in it would read as a
    // field.
    std::string format;
    for (const char* line : {why, (const char*)where}) {
        std::string text(line);
        for (char& c : text)
            if (c == '%') c = ' ';
        if (line == why) text += ".";
        format += text + "%nothing[]";
    }
    format += "%buttonrow[OK;ENTER]";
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

int offer_resume()
{
    if (ai_test) return 0;
    if (!take_save_lock(save_file_name)) {
        tell_save_is_not_ours();
        return 0;
    }
    record_remove_temporaries(save_file_name);  // left by saves cut off
    struct stat st;
    if (lstat(save_file_name, &st) != 0) return 0;
    game_record r;
    char why[200];
    if (!saved_game_usable(save_file_name, r, why, sizeof why)) {
        set_aside_and_tell(why);
        return 0;
    }
    if (!askyn("resume the last game?")) return 0;
    if (!resume_saved_game(r, why, sizeof why)) {
        set_aside_and_tell(why);
        return 0;
    }
    check_scale();  // the pictures fit the recorded board and table
    printf("%s: resumed at move %i.\n", save_file_name, game_rec_done);
    return 1;
}
