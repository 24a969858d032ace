// The placement preview.
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include "albgi.h"
#include "draw.h"
#include "fonts.h"
#include "frame.h"
#include "input.h"
#include "keyboard_play.h"
#include "layout.h"
#include "human_turn.h"
#include "preview.h"
#include "qfe.h"
#include "screen.h"
#include "vorna.h"

int preview_on = 0;

int preview_placement(BOARD* b, const spot& card, int x, int y, placement_preview& pv)
{
    if (!b || !is_board_card(card.t) || card.t == none) return 0;
    if ((unsigned)x >= (unsigned)numsq || (unsigned)y >= (unsigned)numsq) return 0;
    if (b->whatis(x, y) != none) return 0;
    memset(&pv, 0, sizeof pv);
    pv.x = x;
    pv.y = y;
    if (card.t == wild) {  // it becomes the element named when it is placed
        pv.unknown = 1;
        pv.random = 1;
        return 1;
    }

    BOARD* trial = b->copy();
    trial->keep_morph_squares();
    spot c = card;
    trial->put_spot(c, x, y);

    int np = numplayers < MAX_PLAYERS ? numplayers : MAX_PLAYERS;
    int after[MAX_PLAYERS + 1];
    trial->save_scores(after);
    int morph_lo[MAX_PLAYERS + 1] = {0}, morph_hi[MAX_PLAYERS + 1] = {0};
    for (int i = 0; i < numsq; i++)
        for (int j = 0; j < numsq; j++) {
            int off;
            spot was = b->get_spot(i, j, off), now = trial->get_spot(i, j, off);
            if (now.t == morph) {
                // Becomes a natural element of its owner, worth 1 to 3 points.
                pv.random = 1;
                if (now.w >= 1 && now.w <= np) {
                    morph_lo[now.w] += 1 * now.m;
                    morph_hi[now.w] += 3 * now.m;
                }
            }
            // The card itself counts as changed when it does not stay as
            // placed (an ice beside it cracks a rock at once).
            int placed = i == x && j == y && (now.t != c.t || now.w != c.w);
            if (was.t != now.t || was.w != now.w || placed) {
                pv.changed[i][j] = 1;
                pv.result[i][j] = now.t;
                pv.nchanged++;
            }
        }
    for (int p = 1; p <= np; p++) {
        int before = player[p].p + player[p].otr;
        if (before < 0) before = 0;
        pv.delta_lo[p] = after[p] + morph_lo[p] - before;
        pv.delta_hi[p] = after[p] + morph_hi[p] - before;
    }
    delete trial;
    return 1;
}

// The preview of the square under the pointer (or the keyboard's cursor), worked out once for each
// square, card and board.
static placement_preview shown;
static int shown_valid = 0;
static int shown_key[7];

// A square and card pinned by a hint, shown until the pointer moves.
static int pinned = 0, pin_mx, pin_my, pin_x, pin_y;
static spot pin_card;

void preview_pin(const spot& card, int x, int y)
{
    pinned = 1;
    pin_card = card;
    pin_x = x;
    pin_y = y;
    pin_mx = pointer_x();
    pin_my = pointer_y();
}

void preview_unpin()
{
    pinned = 0;
}

static int current_preview()
{
    shown_valid = 0;
    if (!preview_on || !someone_watching() || !gameboard || cplayer < 1 || cplayer > numplayers) return 0;
    const screen_layout& l = frame_layout();
    if (l.pic_w <= 0) return 0;
    int px, py;
    focus_point(px, py);
    if (pinned && (pointer_x() != pin_mx || pointer_y() != pin_my)) pinned = 0;
    int x, y;
    spot card = player[cplayer].got[shown_choice()];
    if (pinned) {
        x = pin_x;
        y = pin_y;
        card = pin_card;
    } else if (!board_square_at(l, px, py, x, y)) {
        return 0;
    }
    if (!is_board_card(card.t) || gameboard->whatis(x, y) != none) return 0;
    // The outcome depends on every square of the board (a season changes
    // squares and no empty one) and on every player's total.
    int key[7] = {x, y, card.t, card.m, cplayer, 0, 0};
    uint64_t h = KEY_START;
    for (int sx = 0; sx < numsq; sx++)
        for (int sy = 0; sy < numsq; sy++) {
            int off;
            spot s = gameboard->get_spot(sx, sy, off);
            h = key_mix(h, (uint64_t)s.t | (uint64_t)s.w << 8 | (uint64_t)s.m << 16);
        }
    for (int c = 1; c <= numplayers; c++) h = key_mix(h, (uint64_t)(uint32_t)(player[c].p + player[c].otr));
    key[5] = (int)(uint32_t)h;
    key[6] = (int)(uint32_t)(h >> 32);
    static int have = 0;
    if (!have || memcmp(key, shown_key, sizeof key) != 0) {
        if (!preview_placement(gameboard, card, x, y, shown)) {
            have = 0;
            return 0;
        }
        memcpy(shown_key, key, sizeof key);
        have = 1;
    }
    shown_valid = 1;
    return 1;
}

void update_preview()
{
    current_preview();
}

uint64_t preview_key()
{
    if (!shown_valid) return 0;
    uint64_t k = KEY_START;
    for (int n : shown_key) k = key_mix(k, (unsigned)n);
    return k;
}

void draw_preview_board()
{
    if (!shown_valid || !buffer) return;
    const screen_layout& l = frame_layout();
    int ph = l.pic_h, cw = l.cell_w, ch = l.cell_h;
    int cx = l.board_left + shown.x * cw, cy = l.board_top + shown.y * ch;
    if (shown.unknown) {
        textout_centre_ex(buffer, font_bold, "?", cx + cw / 2 + 1, cy + ch / 2 - 7, Black, -1);
        textout_centre_ex(buffer, font_bold, "?", cx + cw / 2, cy + ch / 2 - 8, White, -1);
        return;
    }
    for (int i = 0; i < numsq; i++)
        for (int j = 0; j < numsq; j++) {
            if (!shown.changed[i][j]) continue;
            int sx = l.board_left + i * cw, sy = l.board_top + j * ch;
            // A dashed frame in light cyan, and a swatch of what the square
            // would become in its corner ("?" for a random element).
            for (int k = 1; k <= 2; k++)
                rect(buffer, sx + k, sy + k, sx + cw - 1 - k, sy + ch - 1 - k, LightCyan);
            int r = shown.result[i][j];
            int s = ph / 3 > 8 ? ph / 3 : 8;
            int bx = sx + cw - 4 - s, by = sy + 4;  // clear of the pointer
            rectfill(buffer, bx, by, bx + s, by + s, pcolors[r >= 0 && r < NUM_PTYP ? r : 0]);
            rect(buffer, bx, by, bx + s, by + s, Black);
            if (r == morph)
                textout_centre_ex(buffer, font_super_micro, "?", bx + s / 2 + 1, by + s / 2 - 5,
                                  White, -1);
            else if (r == none) {
                line(buffer, bx + 2, by + 2, bx + s - 2, by + s - 2, LightRed);
                line(buffer, bx + s - 2, by + 2, bx + 2, by + s - 2, LightRed);
            }
        }
}

int preview_delta_text(int c, char* out, int size)
{
    if (!shown_valid || !preview_on || c < 1 || c > MAX_PLAYERS) return 0;
    if (shown.unknown) {
        if (c != cplayer) return 0;
        snprintf(out, size, "?");
        return 1;
    }
    int lo = shown.delta_lo[c], hi = shown.delta_hi[c];
    if (lo == 0 && hi == 0) return 0;
    if (lo == hi)
        snprintf(out, size, "%+d", lo);
    else
        snprintf(out, size, "%+d..%+d", lo, hi);
    return 1;
}
