// The looks of the board's squares and the hands' cards, and how they play.
#include "square_looks.h"

#include <string.h>

#include "anim.h"
#include "screen.h"

looks_grid shown_looks;

spot_look* square_look(int x, int y)
{
    if ((unsigned)x >= MAX_NUMSQ || (unsigned)y >= MAX_NUMSQ) return nullptr;
    return &shown_looks.squares[x][y];
}

spot_look* card_look(int who, int slot)
{
    if ((unsigned)who > MAX_PLAYERS || (unsigned)slot >= MAX_HAND) return nullptr;
    return &shown_looks.cards[who][slot];
}

void apply_look(spot_look& l, const look_cue& c, int now)
{
    if (c.path) {
        l.frame = c.path;
        l.time_chk = now;
    }
    if (c.sound) {
        l.do_sound = c.sample;
        l.sound_time_chk = c.sample >= 0 ? now + c.delay : 0;
        l.sound_vol = c.vol;
    }
}

void take_look(const look_cue& c)
{
    if (c.place == lp_hands_traded) {
        spot_look* a = card_look(c.x, 0);
        spot_look* b = card_look(c.y, 0);
        if (!a || !b || a == b) return;
        spot_look keep[MAX_HAND];
        memcpy(keep, a, sizeof keep);
        memcpy(a, b, sizeof keep);
        memcpy(b, keep, sizeof keep);
        return;
    }
    spot_look* l = c.place == lp_square ? square_look(c.x, c.y) : card_look(c.y, c.x);
    if (l) apply_look(*l, c, ms_count);
}

// Whether l's sound cue has come due at time now.
static int sound_due(const spot_look* l, int now)
{
    return l->sound_time_chk != 0 && now >= l->sound_time_chk;
}

// Whether l's animation step has run its time at time now.
static int step_due(const spot_look* l, int now)
{
    const aspath* f = l->frame;
    return f && f->ms >= 1 && now - l->time_chk > f->ms;
}

int spot_due(const spot_look* l, int now)
{
    return sound_due(l, now) || step_due(l, now);
}

// The step after f: the one it names, else the next in its path unless f
// ends the path.
static const aspath* step_after(const aspath* f)
{
    return f->next ? f->next : f->iam < 0 ? f + 1 : nullptr;
}

int spot_only_steps(const spot_look* l, int now, const aspath*& next)
{
    if (sound_due(l, now) || !step_due(l, now)) return 0;
    next = step_after(l->frame);
    return 1;
}

spot_play play_spot(spot_look* l, int now)
{
    spot_play r = {0, -1, 0, 0};
    if (sound_due(l, now)) {
        r.fired = 1;
        r.sample = l->do_sound;
        r.vol = l->sound_vol;
        l->sound_time_chk = 0;
    }
    if (step_due(l, now)) {
        l->frame = step_after(l->frame);
        l->time_chk = now;
        r.moved = 1;
    }
    return r;
}
