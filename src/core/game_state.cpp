// The whole game as one value: its copy, its comparison, its hash and its
// random stream.
#include "game_state.h"

#include "anim.h"

#include <stdlib.h>
#include <string.h>

#include <type_traits>


// ---------------------------------------------------------------------------
// The random stream. The C library draws from one state array at a time,
// and keeps the position in it aside until it is handed another: setstate()
// writes the position back into the array it leaves. So the live array is
// brought up to date before it is read, and the library is moved off it
// while it is written.

namespace {

// The library's state array while no game value is live (only ever the
// array the library is moved to for a moment).
char aside[128];

const game_random* live = nullptr;

// The live array as the library sees it: its position written back.
void bring_up_to_date()
{
    if (live) setstate(const_cast<char*>(live->state));
}

}  // namespace

game_random::game_random()
{
    memset(state, 0, sizeof state);
    if (!live) {
        // The first is the game's own: the library draws from it from now
        // on, seeded as a fresh program's rand() is.
        initstate(1, aside, sizeof aside);
        initstate(1, state, sizeof state);
        live = this;
    } else {
        game_random fresh_copy(*live);
        memcpy(state, fresh_copy.state, sizeof state);
    }
}

game_random::game_random(const game_random& o)
{
    if (&o == live) bring_up_to_date();
    memcpy(state, o.state, sizeof state);
}

game_random& game_random::operator=(const game_random& o)
{
    if (&o == this) return *this;
    if (&o == live) bring_up_to_date();
    if (this == live) {
        setstate(aside);
        memcpy(state, o.state, sizeof state);
        setstate(state);
    } else {
        memcpy(state, o.state, sizeof state);
    }
    return *this;
}

game_state::game_state() : board(0)
{
    memset(player, 0, sizeof player);
    numplayers = 2;
    numsq = 6;
    piecesowned = 3;
    cplayer = 1;
    playdir = 1;
    choice = 0;
    gamedone = 0;
    tiredofplaying = 0;
    last_seed = 0;
    on = 0;
    record_clear(game_rec);
    game_rec_done = 0;
    memset(&npc_move, 0, sizeof npc_move);
    options_on_offer = 0;
    stake_limit = 0;
    last_empties = -1;
    memset(&replay, 0, sizeof replay);
}

game_state the_game;

BOARD* gameboard = nullptr;
GAMELOG* gamelog = nullptr;

void new_game_board()
{
    // Nothing a computer player worked out in the last game carries over.
    memset(&npc_move, 0, sizeof npc_move);
    the_game.last_empties = -1;
    the_game.board = BOARD(1);
    the_game.log = GAMELOG();
    the_game.on = 1;
    gameboard = &the_game.board;
    gamelog = &the_game.log;
    cue_board_looks(1);
}

void free_game()
{
    the_game.on = 0;
    gameboard = nullptr;
    gamelog = nullptr;
}

void game_restore(const game_state& g)
{
    if (&g != &the_game) the_game = g;
    gameboard = the_game.on ? &the_game.board : nullptr;
    gamelog = the_game.on ? &the_game.log : nullptr;
    // What the squares and cards showed is no part of the game: they show
    // the game as it now stands, at rest.
    cue_board_looks(0);
    cue_hand_looks();
}

// ---------------------------------------------------------------------------
// Comparing and hashing: field by field, so that padding does not count.

namespace {

// Visits every field game_same compares, as (pointer, size) runs of bytes.
template <class F>
void visit_spot(const spot& s, F& f)
{
    f(&s.t, sizeof s.t);
    f(&s.w, sizeof s.w);
    f(&s.m, sizeof s.m);
}

template <class F>
void visit(const game_state& g, F& f)
{
    f(&g.numplayers, sizeof g.numplayers);
    f(&g.numsq, sizeof g.numsq);
    f(&g.piecesowned, sizeof g.piecesowned);
    f(&g.cplayer, sizeof g.cplayer);
    f(&g.playdir, sizeof g.playdir);
    f(&g.choice, sizeof g.choice);
    f(&g.gamedone, sizeof g.gamedone);
    f(&g.tiredofplaying, sizeof g.tiredofplaying);
    f(&g.last_seed, sizeof g.last_seed);
    for (int c = 0; c <= MAX_PLAYERS; c++) {
        const playertyp& p = g.player[c];
        f(p.name, strnlen(p.name, sizeof p.name));
        f(&p.ai_func, sizeof p.ai_func);
        f(&p.ai_var, sizeof p.ai_var);
        f(&p.p, sizeof p.p);
        f(&p.otr, sizeof p.otr);
        for (int k = 0; k < MAX_HAND; k++) visit_spot(p.got[k], f);
    }
    f(&g.on, sizeof g.on);
    if (g.on) {
        for (int x = 0; x < g.numsq && x < MAX_NUMSQ; x++)
            for (int y = 0; y < g.numsq && y < MAX_NUMSQ; y++) visit_spot(g.board.square(x, y), f);
        int sk[MAX_PLAYERS + 1];
        g.board.totals(sk);
        f(sk, sizeof sk);
        f(&g.log.glog.n, sizeof g.log.glog.n);
        for (int i = 0; i < g.log.glog.n; i++) f(g.log.glog[i], strlen(g.log.glog[i]));
    }
    if (&g.rng == live) bring_up_to_date();
    f(g.rng.state, sizeof g.rng.state);
    std::string rec;
    if (record_format(g.game_rec, rec)) f(rec.data(), rec.size());
    f(&g.game_rec_done, sizeof g.game_rec_done);
    const ai_move& m = g.npc_move;
    const int moves[] = {m.play_card,     m.play_x,         m.play_y,      m.cross_choice, m.wild_choice,
                         m.gamble_choice, m.season_choice,  m.worst_enemy, m.hate_element, m.swap_with};
    f(moves, sizeof moves);
    f(&g.options_on_offer, sizeof g.options_on_offer);
    f(&g.stake_limit, sizeof g.stake_limit);
    f(&g.last_empties, sizeof g.last_empties);
    f(&g.replay.rec, sizeof g.replay.rec);  // where a replay stopped is no part of the game
}

struct hasher {
    uint64_t h = 1469598103934665603ull;
    void operator()(const void* p, size_t n)
    {
        const unsigned char* b = (const unsigned char*)p;
        for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
        h = (h ^ n) * 1099511628211ull;  // runs of different lengths differ
    }
};

}  // namespace

uint64_t game_hash(const game_state& g)
{
    hasher h;
    visit(g, h);
    return h.h;
}

int game_same(const game_state& a, const game_state& b)
{
    // The byte runs of both, side by side.
    std::string sa, sb;
    auto into = [](std::string& s) {
        return [&s](const void* p, size_t n) {
            s.append((const char*)&n, sizeof n);
            s.append((const char*)p, n);
        };
    };
    auto fa = into(sa);
    auto fb = into(sb);
    visit(a, fa);
    visit(b, fb);
    return sa == sb;
}

// ---------------------------------------------------------------------------
// The game as bytes for another process of this program. Every field but
// the record is plain data (the board's journal is held only on a trial
// board, the replay's record pointer only while a replay runs), so it
// travels as its bytes; the random stream is read brought up to date.

namespace {

const uint32_t pack_mark = 0x766f726e;  // "vorn"

template <class T>
void put(std::string& out, const T& v)
{
    out.append((const char*)&v, sizeof v);
}

template <class T>
int get(const char* data, size_t size, size_t& pos, T& v)
{
    if (pos > size || size - pos < sizeof v) return 0;
    memcpy((void*)&v, data + pos, sizeof v);
    pos += sizeof v;
    return 1;
}

static_assert(std::is_trivially_copyable<playertyp>::value, "a player travels as bytes");
static_assert(std::is_trivially_copyable<GAMELOG>::value, "the log travels as bytes");
static_assert(std::is_trivially_copyable<ai_move>::value, "a prepared move travels as bytes");
static_assert(std::is_trivially_copyable<replay_state>::value, "a replay's state travels as bytes");

}  // namespace

void game_pack(const game_state& g, std::string& out)
{
    put(out, pack_mark);
    put(out, g.player);
    put(out, g.numplayers);
    put(out, g.numsq);
    put(out, g.piecesowned);
    put(out, g.cplayer);
    put(out, g.playdir);
    put(out, g.choice);
    put(out, g.gamedone);
    put(out, g.tiredofplaying);
    put(out, g.last_seed);
    put(out, g.on);
    // The board holds no journal here (only a trial board does), so its
    // bytes are the whole of it.
    out.append((const char*)(const void*)&g.board, sizeof g.board);
    put(out, g.log);
    game_random stream(g.rng);  // brought up to date when it is the live one
    put(out, stream.state);
    put(out, (uint64_t)g.game_rec.turns.size());
    put(out, g.game_rec_done);
    put(out, g.npc_move);
    put(out, g.options_on_offer);
    put(out, g.stake_limit);
    put(out, g.last_empties);
    replay_state rp = g.replay;
    rp.rec = nullptr;  // a pointer means nothing in another process
    put(out, rp);
}

int game_unpack(const char* data, size_t size, size_t& pos, const game_record& rec, game_state& g)
{
    uint32_t mark = 0;
    if (!get(data, size, pos, mark) || mark != pack_mark) return 0;
    int ok = get(data, size, pos, g.player) && get(data, size, pos, g.numplayers) && get(data, size, pos, g.numsq) &&
             get(data, size, pos, g.piecesowned) && get(data, size, pos, g.cplayer) && get(data, size, pos, g.playdir) &&
             get(data, size, pos, g.choice) && get(data, size, pos, g.gamedone) && get(data, size, pos, g.tiredofplaying) &&
             get(data, size, pos, g.last_seed) && get(data, size, pos, g.on);
    if (!ok || g.board.in_trial() || sizeof g.board > size - pos) return 0;
    // Both boards are without a journal: the bytes bring none.
    memcpy((void*)&g.board, data + pos, sizeof g.board);
    pos += sizeof g.board;
    char state[sizeof g.rng.state];
    uint64_t turns = 0;
    ok = get(data, size, pos, g.log) && get(data, size, pos, state) && get(data, size, pos, turns) && get(data, size, pos, g.game_rec_done) &&
         get(data, size, pos, g.npc_move) && get(data, size, pos, g.options_on_offer) && get(data, size, pos, g.stake_limit) &&
         get(data, size, pos, g.last_empties) && get(data, size, pos, g.replay);
    if (!ok || turns > rec.turns.size() || g.game_rec_done < 0 || (uint64_t)g.game_rec_done > turns) return 0;
    game_random stream;
    memcpy(stream.state, state, sizeof state);
    g.rng = stream;
    // The record's settings, and its turns up to where the game was.
    game_record& gr = g.game_rec;
    gr.signature = rec.signature;
    gr.seed = rec.seed;
    gr.board = rec.board;
    gr.hand = rec.hand;
    gr.nplayers = rec.nplayers;
    gr.turns.assign(rec.turns.begin(), rec.turns.begin() + (ptrdiff_t)turns);
    memcpy(gr.kind, rec.kind, sizeof gr.kind);
    memcpy(gr.name, rec.name, sizeof gr.name);
    return 1;
}

int game_unpack(const std::string& in, size_t& pos, const game_record& rec, game_state& g)
{
    return game_unpack(in.data(), in.size(), pos, rec, g);
}

size_t game_packed_size()
{
    static const size_t n = [] {
        std::string s;
        game_pack(the_game, s);
        return s.size();
    }();
    return n;
}
