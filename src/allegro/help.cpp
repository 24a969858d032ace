// The help screen and the card tooltips.
#include <allegro.h>
#include <stdio.h>
#include <string.h>

#include "albgi.h"
#include "anim.h"
#include "draw.h"
#include "fonts.h"
#include "graphics.h"
#include "frame.h"
#include "help.h"
#include "input.h"
#include "keyboard_play.h"
#include "layout.h"
#include "qfe.h"
#include "screen.h"
#include "vorna.h"
#include "vorna_ai.h"

// Holds the wording of the help pages and draws them, and works out and paints the tooltip for
// hand cards. The text tables are indexed by card type, season or player kind, so their order must
// follow those enumerations. show_help runs its own loop: it saves the back buffer, redraws the
// current page through draw_help each round, and puts the saved picture back at the end. The
// tooltip works in two steps a frame: update_card_tooltip decides what shows and stores it in the
// tip_ variables, then card_tooltip_key and draw_card_tooltip read them.
const char* const card_help[18] = {
    "",
    "freezes water into ice; blows a fire one square on",
    "stops wind; soaks up water (it becomes wood)",
    "changes nothing; pushes water one square on",
    "burns wood; melts ice into water",
    "puts out fire; rusts metal away",
    "kills wood; cracks rock",
    "breaks rock; shatters ice",
    "strikes every card next to it, on through metal",
    "empties the squares next to it",
    "turns the cards next to it into random elements of yours",
    "blocks: nothing changes it, it changes nothing",
    "becomes the element you name",
    "buy an option with points, or spin the wheel",
    "the next player misses a turn",
    "play goes the other way round",
    "pick a season: it changes one element everywhere",
    "+5 to your total",
};

const char* const season_help[5] = {
    "nothing changes",
    "water grows into wood",
    "ice melts into water",
    "wood dies away, its squares empty",
    "water freezes into ice",
};

// Indexed by the player's kind, as ai_name_list is, and not by the place in the list on the help
// page; keys_page turns the one into the other with ai_kind_at.
const char* const style_help[NUM_AI_KINDS] = {
    "you: click a card in your row, then an empty square",
    "plays any card on any empty square, at random",
    "tries every card on every square, takes the best gain",
    "like Sparky, and guards its cards; ends or drags out a game",
    "like Sparky, and likes snug squares and walls of xenon",
    "weighs the others' best replies; a real challenge",
    "tries a few squares only; a good first opponent",
    "plays each good move out to the end many times; the strongest",
};

const char* const key_help[][2] = {
    {"Arrows", "move the cursor"},
    {"1 - 7", "choose a card"},
    {"Enter", "choose, place or play"},
    {"Backspace", "drop the card chosen"},
    {"Tab", "cursor: hand / board"},
    {"Y / N", "answer (or arrows, Enter)"},
    {"F1", "this help"},
    {"F2", "video, sound, contrast"},
    {"H", "hint: a good move"},
    {"F12", "screenshot"},
    {"Escape", "quit (asks first)"},
    {"Space", "hold: computers hurry"},
    {"Ctrl+Z / U", "take back your move"},
    {"Ctrl+Y", "make it again (or Shift+U)"},
    {"F3", "your record against the computers"},
};

// Each string is drawn as one line with no wrapping, so the sentences are broken by hand to fit
// the column.
const char* const rules_help[] = {
    "The game ends when no empty square is left.",
    "Your total: the points of the cards you own on",
    "the board, each counted two or three times on a",
    "square marked x2 or x3, plus your other points:",
    "the bonus card, options bought with the cross",
    "card, gambles won or lost. The highest total",
    "wins; an equal best total is a tie.",
};
// The counts are worked out here because the header declares the arrays without a size, so sizeof
// works on them only in this file. A line added to a table is then drawn without further change.
const int num_rules_help = sizeof rules_help / sizeof rules_help[0];

const char* const screen_help[] = {
    "On a card: its points top left, x2 or x3 bottom right.",
    "A card you own: your frame round it, your sign on it.",
    "Beside a total: what the last move did to it; in cyan,",
    "what the card chosen would do where you point.",
    "Your row stands out on a band in your colour; the star",
    "marks the card chosen, the arrow the way play goes.",
};
const int num_screen_help = sizeof screen_help / sizeof screen_help[0];
const int num_key_help = sizeof key_help / sizeof key_help[0];

// Returns nullptr when the card has no animation path, the pictures are not loaded or the index is
// out of range; small_card then shows the plain colour. The bitmap belongs to the picture store,
// so callers must not destroy it.
static BITMAP* picture_of(int t)
{
    const aspath* p = loop_path_of(t);
    if (!p || !sprites || p->idx < 0 || p->idx >= NUM_SPRITES) return nullptr;
    return shown_picture(p->idx);
}

// A card's picture on its colour in a cell of side s.
static void small_card(int t, int x, int y, int s)
{
    rectfill(buffer, x, y, x + s - 1, y + s - 1, pcolors[t]);
    BITMAP* pic = t != none ? picture_of(t) : nullptr;
    // The picture is inset by a pixel on each side to leave room for the black border: a cell of
    // 20 gets a picture of 18 x 18. Its mask-coloured pixels are skipped, so the card's colour
    // shows through.
    if (pic) stretch_sprite(buffer, pic, x + 1, y + 1, s - 2, s - 2);
    rect(buffer, x, y, x + s - 1, y + s - 1, Black);
}

static void heading(int x, int y, const char* s)
{
    textout_ex(buffer, font_bold, s, x, y, Yellow, -1);
}

static void small_text(int x, int y, const char* s, int colour)
{
    textout_ex(buffer, font_super_micro, s, x, y, colour, -1);
}

// The page's frame: the title bar, the background, the line at the foot.
static void help_frame(const char* title, const char* foot, int& ox, int& oy)
{
    // A page made for 640 x 480, at the window's scale with the fonts of
    // that size, centred.
    ox = (buffer->w - ui(640)) / 2;
    oy = (buffer->h - ui(480)) / 2;
    // In a window smaller than the page the offsets would be negative; held at 0, the page keeps
    // its top left corner and loses what runs over on the right and at the bottom.
    if (ox < 0) ox = 0;
    if (oy < 0) oy = 0;
    rectfill(buffer, 0, 0, buffer->w - 1, buffer->h - 1, makecol(24, 16, 48));
    rectfill(buffer, 0, 0, buffer->w - 1, ui(20) - 1, Purple);
    textout_centre_ex(buffer, font_bold, title, buffer->w / 2, ui(2), White, -1);
    textout_centre_ex(buffer, font_tiny, foot, buffer->w / 2, buffer->h - ui(16), LightGray, -1);
}

// The first page: the cards, the reactions, the seasons and how a game is
// won.
static void cards_page()
{
    int ox, oy;
    help_frame("Vorna: how to play (1 of 2)", "press a key or click for more (Escape: back to the game)",
               ox, oy);
    char text[120];

    // The cards: picture, name, points, what it does.
    int x = ox + ui(6), y = oy + ui(24);
    heading(x, y, "Cards (points)");
    y += ui(18);
    // Relies on the card types being numbered without gaps from wind to bonus, with the action
    // cards after wild.
    for (int t = wind; t <= bonus; t++) {
        small_card(t, x, y, ui(20));
        // Cards that stay on the board count their points; the others act.
        if (t == bonus || card_points[t] == 0)
            snprintf(text, sizeof text, "%s", piecestr[t]);
        else
            snprintf(text, sizeof text, "%s (%i)", piecestr[t], card_points[t]);
        textout_ex(buffer, font_tiny, text, x + ui(24), y - ui(1), White, -1);
        small_text(x + ui(24), y + ui(9), card_help[t], makecol(200, 200, 200));
        y += ui(22);
        if (t == wild) y += ui(4);  // the action cards below are played from the hand
    }
    small_text(x, y + ui(2), "Place a card: it acts on its neighbours, then the first", LightGray);
    small_text(x, y + ui(14), "one that can change it does. What changes becomes yours.", LightGray);

    // The reactions: the row's element acts on the column's.
    int rx = ox + ui(330), ry = oy + ui(24), cs = ui(19);
    heading(rx, ry, "Reactions");
    ry += ui(18);
    for (int t = wind; t <= metal; t++) {
        // Row 0 and column 0 of the grid hold the headings, hence the + 1. Cards are drawn a pixel
        // smaller than the cell so that a gap stays between them.
        small_card(t, rx + (t - wind + 1) * cs, ry, cs - 1);
        small_card(t, rx, ry + (t - wind + 1) * cs, cs - 1);
    }
    for (int a = wind; a <= metal; a++)
        for (int b = wind; b <= metal; b++) {
            int cx = rx + (b - wind + 1) * cs, cy = ry + (a - wind + 1) * cs;
            // The first index is the card that acts, the second the one acted on. Swapping them
            // would turn the chart on its side and make the legend beside it wrong.
            ptyp r = activitym[a][b];
            if (r == b) continue;  // no change
            if (r == none) {
                rectfill(buffer, cx, cy, cx + cs - 2, cy + cs - 2, DarkGray);
                // Keeps the cross clear of the edges: with cs at 19 and no scaling, the dark
                // square covers 0 to 17 and the cross runs from 3 to 14, three pixels in on either
                // side.
                int m = ui(3), n = cs - ui(5);
                line(buffer, cx + m, cy + m, cx + n, cy + n, LightRed);
                line(buffer, cx + n, cy + m, cx + m, cy + n, LightRed);
            } else {
                small_card(r, cx, cy, cs - 1);
            }
        }
    // The chart's width of eight cells is written out here, and its height likewise where the
    // seasons begin, while the loops above run from wind to metal. If that range changes, both
    // must change with it.
    int lx = rx + 8 * cs + ui(6);
    small_text(lx, ry + ui(2), "A card of the left", White);
    small_text(lx, ry + ui(14), "column acts on a", White);
    small_text(lx, ry + ui(26), "card of the top row:", White);
    small_text(lx, ry + ui(38), "it becomes what the", White);
    small_text(lx, ry + ui(50), "chart shows.", White);
    small_text(lx, ry + ui(66), "X: it is destroyed.", White);
    small_text(lx, ry + ui(78), "Blank: no change.", White);
    small_text(lx, ry + ui(94), "Wind pushes fire,", White);
    small_text(lx, ry + ui(106), "rock pushes water", White);
    small_text(lx, ry + ui(118), "one square on.", White);

    // The seasons, and how a game ends and is won.
    y = ry + 8 * cs + ui(6);
    heading(rx, y, "Seasons");
    y += ui(17);
    static const char* const names[5] = {"", "Spring", "Summer", "Fall", "Winter"};
    // Starts at 1 because entry 0 of both tables stands for no season.
    for (int s = 1; s <= 4; s++, y += ui(12)) {
        snprintf(text, sizeof text, "%s: %s", names[s], season_help[s]);
        small_text(rx, y, text, White);
    }
    y += ui(6);
    heading(rx, y, "Winning");
    y += ui(17);
    for (int i = 0; i < num_rules_help; i++, y += ui(12)) small_text(rx, y, rules_help[i], White);
}

// The second page: what the screen shows, the computer players, the keys.
static void keys_page()
{
    int ox, oy;
    help_frame("Vorna: how to play (2 of 2)", "press a key or click to go back to the game", ox, oy);
    char text[120];
    int x = ox + ui(6), y = oy + ui(24);
    heading(x, y, "The screen");
    y += ui(17);
    for (int i = 0; i < num_screen_help; i++, y += ui(12)) small_text(x, y, screen_help[i], White);
    y += ui(6);
    heading(x, y, "Player styles");
    y += ui(17);
    for (int i = 0; i < NUM_AI_KINDS; i++, y += ui(12)) {
        // i is the place in the list, k the kind found there; both texts are looked up by k so
        // that name and description stay together.
        int k = ai_kind_at(i);
        snprintf(text, sizeof text, "%s: %s", ai_name_list[k], style_help[k]);
        small_text(x, y, text, White);
    }
    y += ui(6);
    heading(x, y, "Keys");
    y += ui(17);
    // Two columns of keys.
    int rows = (num_key_help + 1) / 2;
    for (int k = 0; k < num_key_help; k++) {
        // Fills the first column downwards, then the second. With 15 keys rows is 8, so key 7 ends
        // the first column and key 8 starts the second at the top.
        int kx = x + (k / rows) * ui(310), ky = y + (k % rows) * ui(12);
        small_text(kx, ky, key_help[k][0], Yellow);
        small_text(kx + ui(64), ky, key_help[k][1], White);
    }
}

// Page 0 is the cards page and any other number gives the keys page, so a third page needs a
// branch here as well as a larger HELP_PAGES.
void draw_help(int page)
{
    if (!buffer) return;
    if (page == 0)
        cards_page();
    else
        keys_page();
    frame_changed(0, 0, buffer->w, buffer->h);
}

// Does not return until the help is closed. If the copy of the back buffer cannot be made the help
// still runs, and the game screen's return rests on the redraw asked for at the end.
void show_help()
{
    if (!someone_watching() || !buffer) return;
    BITMAP* keep = create_bitmap(buffer->w, buffer->h);
    if (keep) blit(buffer, keep, 0, 0, 0, 0, buffer->w, buffer->h);
    latch_take_any_key(game_input);
    latch_forget_clicks(game_input);
    int page = 0;
    while (key[KEY_F1]) {  // the F1 that opened it is no answer
        draw_help(page);
        blinkmouse();
    }
    // Drops what was latched while F1 was held down, which would otherwise turn the first page at
    // once.
    latch_take_any_key(game_input);
    // A key or a click turns the page, and after the last one goes back to
    // the game; Escape goes back at once.
    while (page < HELP_PAGES) {
        draw_help(page);
        // F12 and Escape are looked at before latch_take_any_key, whose answer does not say which
        // key it was.
        int f12 = latch_peek_key(game_input, KEY_F12);
        int esc = latch_peek_key(game_input, KEY_ESC);
        if (blinkmouse()) {
            // A click is dealt with first and leaves the keys untaken, so a key pressed in the
            // same round is seen in the next one.
            page++;
        } else if (latch_take_any_key(game_input) && !f12) {
            // F12 has been taken by the time its test fails, so it turns no page now or later.
            // Escape jumps to HELP_PAGES, which ends the loop from either page.
            page = esc ? HELP_PAGES : page + 1;
            while (keypressed()) readkey();
        }
        // Leaves by break and not by return, so that the saved picture is still put back and freed
        // below.
        if (want_to_quit) break;
    }
    while (keypressed()) readkey();
    // The key that closed the help asks for nothing more.
    static const int keys[] = {KEY_ESC, KEY_F1, KEY_F2, KEY_F3, KEY_Y, KEY_N};
    // A KEY_F1 still latched here, for one, would make offer_help open the help again straight
    // away.
    for (int k : keys) latch_forget_key(game_input, k);
    if (keep) {
        blit(keep, buffer, 0, 0, 0, 0, buffer->w, buffer->h);
        destroy_bitmap(keep);
    }
    // The game screen comes back whole.
    frame_redraw_area(0, 0, buffer->w, buffer->h);
}

// Writes at most size bytes, cutting a longer text short. A type out of range is treated as none.
// A card worth 2 on a plain square reads "2 points", on a tripled one "2 x3 points"; cards without
// points, and the bonus card, get no number.
void card_tooltip_text(const spot& c, char* out, int size)
{
    // The card's name, what it counts towards its owner's total, and what
    // it does.
    int t = c.t >= 0 && c.t < NUM_PTYP ? c.t : none;
    int pts = card_points[t];
    // Checked against the table's own length as well, so that a type without a help line gets an
    // empty text.
    const char* does = t >= 0 && t < (int)(sizeof card_help / sizeof card_help[0]) ? card_help[t] : "";
    if (t == none || t == bonus || pts == 0)
        snprintf(out, size, "%s: %s", piecestr[t], does);
    else if (c.m != 1)
        snprintf(out, size, "%s, %i x%i points: %s", piecestr[t], pts, c.m, does);
    else
        snprintf(out, size, "%s, %i point%s: %s", piecestr[t], pts, pts == 1 ? "" : "s", does);
}

// The tooltip as the game screen shows it: where, and its text; w is 0
// while none shows.
static int tip_x = 0, tip_y = 0, tip_w = 0, tip_h = 0;
// update_card_tooltip builds its text in an array of this same size and copies it whole, so the
// two sizes must stay equal.
static char tip_text[128];

void offer_help()
{
    if (latch_take_key(game_input, KEY_F1)) show_help();
}

// Any movement of the focus point restarts the wait, which also takes down a tooltip that is
// showing. If the point comes to rest at ms_count 5000, the tooltip appears in the first call at
// 5600 or later. The empty values set at the start stand when no card is found.
void update_card_tooltip()
{
    static int last_mx = -1, last_my = -1, rest_since = 0;
    if (!someone_watching() || !buffer) return;
    int mx, my, now = ms_count;
    focus_point(mx, my);  // the pointer, or the keyboard's cursor
    int x = 0, y = 0, w = 0, h = 0;
    char text[sizeof tip_text] = "";
    if (mx != last_mx || my != last_my) {
        last_mx = mx;
        last_my = my;
        rest_since = now;
    }
    const screen_layout& l = frame_layout();
    if (sprites && l.pic_w > 0 && now - rest_since >= TOOLTIP_DELAY_MS) {
        for (int i = 1; i <= numplayers; i++) {
            int slot;
            if (!hand_slot_at(l, mx, my, i, slot)) continue;
            card_tooltip_text(player[i].got[slot], text, sizeof text);
            w = text_length(font_tiny, text) + ui(8);
            h = text_height(font_tiny) + ui(6);
            x = mx + ui(12);
            y = my - h - ui(4);
            // Slides the box left to stay in the window: 200 wide with the pointer at 500 in a
            // buffer of 640, it would start at 512 and end at 712, so it starts at 440. A box that
            // would reach into the status bar goes below the pointer instead.
            if (x + w > buffer->w) x = buffer->w - w;
            if (y < l.status_h) y = my + ui(20);
            break;
        }
    }
    // Nothing has changed, so nothing is wiped. The text is compared too, since the card in the
    // slot may change while the pointer rests.
    if (x == tip_x && y == tip_y && w == tip_w && h == tip_h && strcmp(text, tip_text) == 0) return;
    // The old one goes: the background back where it was, and the game
    // screen drawn there again.
    if (tip_w) {
        // Must come before the tip_ variables are overwritten, as they still give the old box.
        // Source and target positions are the same because the background picture is fitted to the
        // screen.
        if (vorna_splash) blit(vorna_splash, buffer, tip_x, tip_y, tip_x, tip_y, tip_w, tip_h);
        frame_redraw_area(tip_x, tip_y, tip_w, tip_h);
    }
    tip_x = x;
    tip_y = y;
    tip_w = w;
    tip_h = h;
    memcpy(tip_text, text, sizeof tip_text);
}

// Mixes place, size and text into one number, so that a tooltip that moves or changes its wording
// alters the key. The characters go in as unsigned so that those above 127 are not sign-extended.
uint64_t card_tooltip_key()
{
    if (!tip_w) return 0;
    uint64_t k = KEY_START;
    const int v[4] = {tip_x, tip_y, tip_w, tip_h};
    for (int n : v) k = key_mix(k, (unsigned)n);
    for (const char* c = tip_text; *c; c++) k = key_mix(k, (unsigned char)*c);
    return k;
}

void draw_card_tooltip()
{
    if (!tip_w || !buffer || !frame_in_clip(tip_x, tip_y, tip_w, tip_h)) return;
    int x = tip_x, y = tip_y, w = tip_w, h = tip_h;
    rectfill(buffer, x, y, x + w - 1, y + h - 1, LightGray);
    rect(buffer, x, y, x + w - 1, y + h - 1, Black);
    // These offsets are half of the ui(8) and ui(6) that update_card_tooltip adds to the text's
    // size, which keeps the margins even; change them together.
    textout_ex(buffer, font_tiny, tip_text, x + ui(4), y + ui(3), Black, -1);
}
