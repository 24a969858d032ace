// Drawing the board, the squares, the hands and the status line.
#include <allegro.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "albgi.h"
#include "anim.h"
#include "board_coords.h"
#include "cell_pictures.h"
#include "draw.h"
#include "human_turn.h"
#include "dsound.h"
#include "fonts.h"
#include "frame.h"
#include "graphics.h"
#include "help.h"
#include "keyboard_play.h"
#include "layout.h"
#include "marks.h"
#include "player_look.h"
#include "preview.h"
#include "qfe.h"
#include "screen.h"
#include "turn_prompt.h"
#include "vorna.h"

// The choice star, around the top left corner of the chosen card.
static const int star[10][2] = {{0, -4}, {1, -1}, {5, -1}, {2, 1},   {2, 4},
                                {0, 2},  {-2, 4}, {-2, 1}, {-5, -1}, {-1, -1}};

static BITMAP* datafile_picture(int idx)
{
    if (!sprites || idx < 0 || idx >= NUM_SPRITES) return nullptr;
    return (BITMAP*)sprites[idx].dat;
}

int picture_w()
{
    BITMAP* b = datafile_picture(0);
    return b ? b->w : 0;
}

int picture_h()
{
    BITMAP* b = datafile_picture(0);
    return b ? b->h : 0;
}

const FONT* card_label_font(const screen_layout& l)
{
    // Small squares take the small font, so that the labels leave room for
    // the picture between them.
    return l.pic_h >= 2 * text_height(font_bold) ? font_bold : font_micro;
}

int label_outline(const screen_layout& l)
{
    return l.ui2 >= 8 ? 2 : 1;
}

// A card's label in font f, colour c, ringed with black `k` pixels thick
// so that it reads on every card's colour and picture; right-aligned at x
// with right 1.
static void card_label(BITMAP* b, const FONT* f, int x, int y, const char* text, int c, int right,
                       int k)
{
    FONT* ff = (FONT*)f;
    if (right) x -= text_length(ff, text);
    if (c != Black)
        for (int dy = -k; dy <= k; dy++)
            for (int dx = -k; dx <= k; dx++)
                if (dx || dy) textout_ex(b, ff, text, x + dx, y + dy, Black, -1);
    textout_ex(b, ff, text, x, y, c, -1);
}

// A cell's picture lies this far in from its top left corner.
static const int PICTURE_INSET = 3;

// A cell as it looks, drawn at (x, y) of b: its whole w x h filled first,
// nothing drawn outside it.
static void draw_cell(const cell_look& c, BITMAP* b, int x, int y)
{
    int pw = c.pic_w, ph = c.pic_h;
    rectfill(b, x, y, x + c.w - 1, y + c.h - 1, c.fill);
    if (c.pic) draw_sprite(b, (BITMAP*)c.pic, x + PICTURE_INSET, y + PICTURE_INSET);

    rect(b, x + 3, y + 3, x + pw + 3, y + ph + 3, c.colour);
    if (c.high_contrast) {
        // Stronger outlines: the cell edged in black, the owner's frame
        // one pixel wider outwards.
        rect(b, x, y, x + c.w - 1, y + c.h - 1, Black);
        if (c.owner) rect(b, x + 2, y + 2, x + pw + 4, y + ph + 4, c.colour);
    }
    if (c.owner) {
        // The owner at a glance: a double frame and his sign in the lower
        // left corner, in his colour.
        rect(b, x + 4, y + 4, x + pw + 2, y + ph + 2, c.colour);
        int s = owner_sign_size(pw, ph);
        draw_player_sign(b, c.owner, x + 5 + s / 2, y + ph + 1 - s / 2, s, c.colour, Black);
    }

    // The points top left, the multiplier bottom right, both inside the
    // picture; their black ring keeps clear of the owner's frame.
    char text[24];
    int fh = text_height((FONT*)c.label_font), k = c.outline;
    if (c.multiplier != 1) {
        snprintf(text, sizeof text, "x%i", c.multiplier);
        card_label(b, c.label_font, x + pw - k, y + ph + 2 - fh - k, text, c.colour, 1, k);
    }
    if (c.points != 0) {
        snprintf(text, sizeof text, "%i", c.points);
        card_label(b, c.label_font, x + 5 + k, y + 5 + k, text, c.colour, 0, k);
    }
}

static void draw_cell_picture(const cell_look& c, BITMAP* into)
{
    draw_cell(c, into, 0, 0);
}

void draw_spot(const spot* s, spot_look* look, int x, int y, int bx, int by)
{
    if (!s) return;
    // A step planned with a rectangle of its own is taken in the pass that
    // draws that rectangle.
    int planned = look ? frame_step_pass(look) : -1;
    spot_play p = {0, -1, 0, 0};
    if (look && planned != 0) p = play_spot(look, ms_count);
    if (p.fired) {
        if (bx < 0 || by < 0) bx = by = numsq / 2;
        do_sound(p.sample, bx, by, p.vol);
    }
    if (!buffer || !sprites) return;

    const screen_layout& l = frame_layout();
    // Outside the part of the screen being drawn: a step the animation took
    // is drawn in the next frame.
    if (!frame_in_clip(x, y, l.cell_w + 1, l.cell_h + 1)) {
        if (p.moved) frame_redraw_area(x, y, l.cell_w + 1, l.cell_h + 1);
        return;
    }
    int t = (s->t >= 0 && s->t < NUM_PTYP) ? s->t : none;
    int owner = (s->w >= 0 && s->w <= MAX_PLAYERS) ? s->w : 0;

    cell_look c;
    c.pic = look && look->frame ? shown_picture(look->frame->idx) : nullptr;
    c.label_font = card_label_font(l);
    c.w = l.cell_w + 1;
    c.h = l.cell_h + 1;
    c.pic_w = l.pic_w;
    c.pic_h = l.pic_h;
    c.depth = bitmap_color_depth(buffer);
    c.fill = pcolors[t];
    c.colour = playerc[owner];
    c.owner = owner;
    c.multiplier = t != none ? s->m : 1;
    c.points = card_points[t];
    c.outline = label_outline(l);
    c.high_contrast = high_contrast;

    BITMAP* kept = cell_picture(c, draw_cell_picture);
    if (kept)
        blit(kept, buffer, 0, 0, x, y, c.w, c.h);
    else
        draw_cell(c, buffer, x, y);

    // A step taken unplanned where only part of the cell is drawn: the rest
    // of it in the next frame.
    if (p.moved && planned != 1 && !frame_clip_holds(x, y, c.w, c.h)) frame_redraw_area(x, y, c.w, c.h);

    // What is drawn after a square goes on from its colours, and its text
    // from the left and the top.
    global_fscolor = c.fill;
    global_color = c.colour;
    SetTextJustify(0, 0);
}

int owner_sign_size(int pw, int ph)
{
    int s = (pw < ph ? pw : ph) * 3 / 10;
    return s < 9 ? 9 : s;
}

int fit_text(const FONT* f, const char* s, int width, char* out, int size)
{
    if (size <= 0) return 0;
    if (!s) s = "";
    int len = (int)strlen(s);
    if (len < size && text_length(f, s) <= width) {
        memcpy(out, s, len + 1);
        return 0;
    }
    // The longest beginning that fits with the dots; measured in a scratch
    // copy so that s stays as it is.
    char tmp[512];
    int n = len < (int)sizeof tmp - 4 ? len : (int)sizeof tmp - 4;
    if (n > size - 4) n = size - 4;
    if (n < 0) n = 0;
    for (; n >= 0; n--) {
        memcpy(tmp, s, n);
        memcpy(tmp + n, "...", 4);
        if (text_length(f, tmp) <= width) break;
    }
    if (n < 0) {  // not even the dots fit: as many of them as do
        int d = size - 1 < 3 ? size - 1 : 3;
        while (d > 0) {
            memcpy(tmp, "...", d);
            tmp[d] = 0;
            if (text_length(f, tmp) <= width) break;
            d--;
        }
        memcpy(out, "...", d);
        out[d] = 0;
        return 1;
    }
    memcpy(out, tmp, n + 4);
    return 1;
}

// The area the hand rows draw on: the whole width, from the strip above the
// first row (where its star reaches) to below the last row, its score and
// the arrow.
static void hand_block(const screen_layout& l, int& x, int& y, int& w, int& h)
{
    int ch = l.cell_h;
    int below = 1;  // the last row's cards fill one pixel further down
    int text_bottom = l.line_h + text_height(font_of_set(l.name_font_set, FONT_BOLD));
    if (text_bottom - ch > below) below = text_bottom - ch;
    int above = ui(5);
    x = l.name_x;
    y = l.hand_top - above;
    w = l.hand_left + l.hand_slots * l.cell_w + l.arrow_w - l.name_x;
    h = above + l.seats * ch + below;
}

// Everything the game screen shows, in drawing order. Parts wholly outside
// the back buffer's clipping rectangle are left out.
static void draw_layers()
{
    const screen_layout& l = frame_layout();
    if (gameboard) draw_board(*gameboard);
    draw_board_coords();
    draw_board_marks();
    draw_preview_board();
    int x, y, w, h;
    hand_block(l, x, y, w, h);
    if (frame_in_clip(x, y, w, h)) drawplayershand();
    draw_play_cursor();
    if (gamelog && frame_in_clip(l.log_x, l.log_top, l.log_w + ui(2), l.log_h)) draw_log(*gamelog);
    draw_card_tooltip();
}

static uint64_t mix_ptr(uint64_t h, const void* p)
{
    return key_mix(h, (uintptr_t)p);
}

static uint64_t mix_text(uint64_t h, const char* s, int size)
{
    if (!s) return key_mix(h, 0x100);
    for (int i = 0; i < size && s[i]; i++) h = key_mix(h, (unsigned char)s[i]);
    return key_mix(h, 0);
}

static uint64_t mix_spot(uint64_t h, const spot& s)
{
    return key_mix(key_mix(key_mix(h, s.t), s.w), s.m);
}

static int clamp_count(int n, int hi)
{
    return n < 0 ? 0 : n > hi ? hi : n;
}

uint64_t game_screen_key(int with_steps)
{
    uint64_t h = KEY_START;
    h = mix_ptr(h, sprites);
    h = mix_ptr(h, vorna_splash);
    h = mix_ptr(h, vorna_play_arrow);
    h = key_mix(h, numsq);
    h = key_mix(h, numplayers);
    h = key_mix(h, piecesowned);
    h = key_mix(h, cplayer);
    h = key_mix(h, shown_choice());
    h = key_mix(h, playdir < 0);
    h = mix_ptr(h, gameboard);
    if (gameboard) {
        int n = clamp_count(numsq, MAX_NUMSQ), off;
        for (int cx = 0; cx < n; cx++)
            for (int cy = 0; cy < n; cy++) {
                spot s = gameboard->get_spot(cx, cy, off);
                h = mix_spot(h, s);
                if (with_steps) h = mix_ptr(h, square_look(cx, cy)->frame);
            }
    }
    int np = clamp_count(numplayers, MAX_PLAYERS), nh = clamp_count(piecesowned, MAX_HAND);
    for (int i = 1; i <= np; i++) {
        h = mix_text(h, player[i].name, sizeof player[i].name);
        h = key_mix(h, player[i].p + player[i].otr);
        for (int c = 0; c < nh; c++) {
            h = mix_spot(h, player[i].got[c]);
            if (with_steps) h = mix_ptr(h, card_look(i, c)->frame);
        }
    }
    // What the last move did, the preview and the tooltip.
    h = key_mix(key_mix(h, (unsigned)marks.last_x), (unsigned)marks.last_y);
    h = key_mix(key_mix(h, (unsigned)marks.squares_since), (unsigned)marks.delta_since);
    h = key_mix(h, preview_key());
    h = key_mix(h, card_tooltip_key());
    h = key_mix(h, play_cursor_key());
    h = mix_ptr(h, gamelog);
    if (gamelog)
        for (int i = 0; i < GAMELOG_LINES; i++) h = mix_text(h, gamelog->glog[i], 1 << 20);
    return h;
}

// Plans the next step of look lk, whose cell is at (x, y): only where its
// pictures differ when the step just changes the picture, else the cell.
static void add_step(frame_plan& plan, const spot_look* lk, int x, int y, int now)
{
    const screen_layout& l = frame_layout();
    const aspath* next = nullptr;
    if (spot_only_steps(lk, now, next) && next) {
        const BITMAP* a = shown_picture(lk->frame->idx);
        const BITMAP* b = shown_picture(next->idx);
        if (a && b) {
            int bx, by, bw, bh;
            picture_change_box(a, b, bx, by, bw, bh);
            // The same picture again: a pixel of it, for the step to be
            // taken in a pass of its own.
            if (bw < 1 || bh < 1) bw = bh = 1;
            frame_plan_add_step(plan, lk, x + PICTURE_INSET + bx, y + PICTURE_INSET + by, bw, bh);
            return;
        }
    }
    frame_plan_add_step(plan, lk, x, y, l.cell_w + 1, l.cell_h + 1);
}

// The squares and cards whose animation step or sound cue is due.
static void add_due(frame_plan& plan)
{
    int now = ms_count;
    const screen_layout& l = frame_layout();
    int cw = l.cell_w, ch = l.cell_h;
    if (gameboard) {
        int n = clamp_count(numsq, MAX_NUMSQ);
        for (int cx = 0; cx < n; cx++)
            for (int cy = 0; cy < n; cy++) {
                const spot_look* lk = square_look(cx, cy);
                if (spot_due(lk, now)) add_step(plan, lk, l.board_left + cx * cw, l.board_top + cy * ch, now);
            }
    }
    int np = clamp_count(numplayers, MAX_PLAYERS), nh = clamp_count(piecesowned, MAX_HAND);
    for (int i = 1; i <= np; i++)
        for (int c = 0; c < nh; c++) {
            const spot_look* lk = card_look(i, c);
            if (spot_due(lk, now)) add_step(plan, lk, l.hand_left + c * cw, hand_row_top(l, i), now);
        }
}

void draw_game_screen()
{
    // The unattended test shows only its summary: nobody sees the board.
    if (!someone_watching() || !buffer) return;
    // What follows the pointer is worked out once a frame, before the key.
    update_card_tooltip();
    update_preview();
    frame_draw(game_screen_key(0), add_due, draw_layers);
}

void draw_board(const BOARD& b)
{
    // The unattended test shows only its summary: nobody sees the board.
    if (!someone_watching() || !buffer) return;
    const screen_layout& l = frame_layout();
    int cw = l.cell_w, ch = l.cell_h;
    for (int cx = 0; cx < numsq; cx++)
        for (int cy = 0; cy < numsq; cy++)
            draw_spot(&b.square(cx, cy), square_look(cx, cy), l.board_left + cx * cw, l.board_top + cy * ch,
                      cx, cy);
    frame_changed(l.board_left, l.board_top, numsq * cw + 1, numsq * ch + 1);
}

// Whether what is being drawn lies wholly within one card of a hand row,
// which the card's fill covers to its last pixel: a card's animation step,
// drawn many times a second, needs no background under it.
static int clip_within_card(const screen_layout& l)
{
    int cl = buffer->cl, ct = buffer->ct, cr = buffer->cr, cb = buffer->cb;
    if (cl < l.hand_left || ct < l.hand_top) return 0;
    int slot = (cl - l.hand_left) / l.cell_w, row = (ct - l.hand_top) / l.cell_h;
    if (slot >= l.hand_slots || row >= l.seats) return 0;
    int x = l.hand_left + slot * l.cell_w, y = l.hand_top + row * l.cell_h;
    // The fill reaches from (x, y) to (x + cell_w, y + cell_h), both included.
    return cr <= x + l.cell_w + 1 && cb <= y + l.cell_h + 1;
}

// Player i's sign, name and total in his row of the hands, and what the
// card pointed at (or the last move) does to the total.
static void draw_name_and_total(const screen_layout& l, int i, int current)
{
    int y = hand_row_top(l, i), nx = l.name_x, hl = l.hand_left;
    char text[48];
    // The names and totals in the layout's fonts for them (the font
    // accessors read font_set; nothing below asks for the layout anew).
    font_set = l.name_font_set;
    int sign = text_height(font_bold) - 4;  // the player's sign before his name
    global_color = i == current ? Black : playerc[i];
    draw_player_sign(buffer, i, nx + 2 + sign / 2, y + 1 + sign / 2, sign, playerc[i], Black);
    SetTextJustify(0, 0);
    // A name too wide for its column is shown shortened, never changed.
    int tx = nx + sign + ui_px(l, 5);
    char shown[sizeof player[i].name + 4];
    fit_text(font_bold, player[i].name, hl - ui_px(l, 4) - tx - text_length(font_bold, ":"), shown,
             sizeof shown);
    snprintf(text, sizeof text, "%s:", shown);
    OutTextXY(tx, y, text);
    snprintf(text, sizeof text, "$%5i", player[i].p + player[i].otr);
    OutTextXY(tx, y + l.line_h, text);
    // What the card pointed at would do to the totals; else what the
    // last move did.
    char change[24];
    int dx = tx + text_length(font_bold, text) + ui_px(l, 3);
    if (preview_delta_text(i, change, sizeof change)) {
        if (i == current) {  // on the band, in black as the name is
            textout_ex(buffer, font_bold, change, dx, y + l.line_h, Black, -1);
        } else {
            textout_ex(buffer, font_bold, change, dx + 1, y + l.line_h + 1, Black, -1);
            textout_ex(buffer, font_bold, change, dx, y + l.line_h, LightCyan, -1);
        }
    } else {
        draw_score_delta(i, dx, y + l.line_h);
    }
    font_set = l.font_set;
}

void drawplayershand()
{
    if (!someone_watching() || !buffer || !sprites) return;
    const screen_layout& l = frame_layout();
    int cw = l.cell_w, ch = l.cell_h;
    int hl = l.hand_left, nx = l.name_x;
    int ax = hl + l.hand_slots * cw;  // the arrow column
    global_fscolor = Black;
    // Drawing within one card, which its fill covers whole: nothing but the
    // cards and what goes over them (the choice star) shows there.
    int card_only = clip_within_card(l);

    if (vorna_splash && !card_only) {
        // The background under the whole block: the names, the rows, the
        // strip above them where the star reaches, the arrow column, and a
        // last total that reaches below the rows.
        int bx, by, bw, bh;
        hand_block(l, bx, by, bw, bh);
        blit(vorna_splash, buffer, bx, by, bx, by, bw, bh);
    }

    // Each name and total on a dark plate; whose turn it is, on a band in
    // the player's colour (and behind the arrow at the end of his row),
    // written in black.
    int current = cplayer >= 1 && cplayer <= numplayers ? cplayer : 0;
    int plate = makecol(name_plate_rgb.r, name_plate_rgb.g, name_plate_rgb.b);
    if (!card_only)
        for (int i = 1; i <= numplayers; i++) {
            int y = hand_row_top(l, i);
            rectfill(buffer, nx, y, hl - 1, y + ch - 1, i == current ? playerc[i] : plate);
        }
    if (current && !card_only) {
        int y = hand_row_top(l, current);
        set_trans_blender(0, 0, 0, 110);
        drawing_mode(DRAW_MODE_TRANS, nullptr, 0, 0);
        rectfill(buffer, ax, y, ax + l.arrow_w - 1, y + ch - 1, playerc[current]);
        solid_mode();
    }

    for (int i = 1; i <= numplayers; i++) {
        int y = hand_row_top(l, i);
        if (!card_only) draw_name_and_total(l, i, current);
        for (int c = 0; c < piecesowned; c++)
            draw_spot(&player[i].got[c], card_look(i, c), hl + c * cw, y);
    }

    if (cplayer >= 1 && cplayer <= MAX_PLAYERS) {
        int sx = hl + shown_choice() * cw, sy = hand_row_top(l, cplayer);
        int pts[20];
        for (int k = 0; k < 10; k++) {
            pts[2 * k] = sx + ui(star[k][0]);
            pts[2 * k + 1] = sy + ui(star[k][1]);
        }
        global_fscolor = White;
        polygon(buffer, 10, pts, playerc[cplayer]);

        BITMAP* arrow = vorna_play_arrow ? shown_picture(VORNA_ARROW_PICTURE) : nullptr;
        if (arrow) {
            int ay = sy + (ch - arrow->h) / 2;
            if (playdir < 0)
                draw_sprite(buffer, arrow, ax, ay);
            else
                draw_sprite_v_flip(buffer, arrow, ax, ay);
        }
    }
    int bx, by, bw, bh;
    hand_block(l, bx, by, bw, bh);
    frame_changed(bx, by, bw, bh);
}

void outstr(const char* s)
{
    if (!buffer) return;
    global_fscolor = Black;
    global_color = White;
    SetTextJustify(1, 1);
    status_noted(s);
    int top = frame_layout().status_h;
    rectfill(buffer, 0, 0, buffer->w, top - 1, Black);
    // A line too long for the window is shown shortened.
    char shown[SAY_SIZE];
    fit_text(font_bold, s ? s : "", buffer->w - ui(8), shown, sizeof shown);
    OutTextXY(buffer->w / 2, top / 2, shown);
    frame_changed(0, 0, buffer->w, top);
}
