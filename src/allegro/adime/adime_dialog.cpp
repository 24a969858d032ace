// The dialogs themselves: layout, drawing and the update loop, on top of
// Allegro's GUI. Each field becomes one or two DIALOG objects; object 0 is
// the frame, which also handles the button-row shortcuts and the idle
// callback.
#include "adime.h"
#include "adime_format.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Reached only through run_idle, which holds the calls at least 5 ms apart and passes the start of
// the open dialog's objs array, so d[0] is the frame object.
void (*adime_callback)(DIALOG* d) = nullptr;

// Defaults: the game's own palette, so a dialog looks right even before
// anyone sets the looks.
RGB adime_shadow_rgb = {22, 58, 175, 0};
RGB adime_light_highlight_rgb = {41, 30, 237, 0};
RGB adime_edit_field_rgb = {190, 211, 158, 0};
RGB adime_background_rgb = {104, 17, 219, 0};
RGB adime_button_rgb = {104, 17, 219, 0};
RGB adime_title_background_rgb = {163, 35, 255, 0};

FONT* adime_font = nullptr;
FONT* adime_title_font = nullptr;
FONT* adime_button_font = nullptr;
// layout multiplies the edit width by this and halves the result: a width of 160 with a scale of 3
// gives 240. Zero or a negative value counts as 2.
int adime_scale2 = 2;
void (*adime_prepare)(void) = nullptr;

namespace {

// Layout in pixels.
constexpr int PAD = 10;        // inner margin of the dialog
constexpr int GAP = 10;        // between label and field
constexpr int ROW_GAP = 5;     // between rows
constexpr int SHADOW = 5;      // drop shadow
// A list starts with one row per entry up to MAX_LIST_ROWS; when the dialog is too tall for the
// screen, layout takes rows away but never goes below MIN_LIST_ROWS.
constexpr int MAX_LIST_ROWS = 14;
constexpr int MIN_LIST_ROWS = 3;
constexpr int SCROLLBAR_W = 12;

// Tells procedures shared by several kinds of object what they are working on: label_proc draws
// both R_LABEL and R_LINE, and press treats R_BUTTON and R_ROWBUTTON differently.
enum role { R_FRAME, R_PRESENT, R_LABEL, R_LINE, R_PINT, R_STRING, R_LIST, R_CHECK, R_BUTTON, R_ROWBUTTON };

struct colours {
  int body, title, edit, button, shadow, light, focus, text, edit_text, dark;
};

struct open_dialog;

// The part of an object that Allegro's DIALOG has no room for. Entry i belongs to objs[i], and the
// object finds it through dp3. Those pointers go stale if either vector grows, so nothing may be
// added once layout has finished.
struct obj_data {
  open_dialog* dl = nullptr;
  role r = R_LABEL;
  int field = -1;
  int button = -1;     // position within a button row
  std::string text;    // label or caption
  FONT* f = nullptr;
  int fresh = 0;       // number field: the next digit typed replaces the text
};

// Everything one running dialog needs; it lives on the stack of open_with, and each object points
// back to it. fields, binds, start, cur, buf and field_obj share the field index, while data and
// objs share the object index, with objs one longer because of its end marker.
struct open_dialog {
  std::string title;
  std::vector<adime_field> fields;
  std::vector<adime_binding> binds;
  // start keeps the values from the moment of opening, which the added Cancel button writes back;
  // cur is the working copy that moves between the objects and the caller's variables.
  std::vector<adime_value> start, cur;
  std::vector<std::vector<char>> buf;  // edit buffers, one per field
  std::vector<obj_data> data;
  std::vector<DIALOG> objs;
  std::vector<int> field_obj;          // control object of each field, or -1
  int xcode = ADIME_ALIGN_CENTRE, ycode = ADIME_ALIGN_CENTRE;
  int edit_w = 160;
  // Index of that row in fields. At -1 no button's field matches it, so press sends every button
  // through the callback path.
  int auto_row = -1;                   // OK/Cancel row added by adime_dialogf
  int has_row = 0;
  colours col{};
  FONT *bf = nullptr, *tf = nullptr, *btf = nullptr;
  int title_h = 0;
  BITMAP* saved = nullptr;
  int sx = 0, sy = 0;
  // A whole redraw is composed here and shown in one blit (less flicker,
  // and far fewer updates of a windowed screen).
  BITMAP* canvas = nullptr;
  // Not null only between the frame's draw and the presenter's draw. It holds the bitmap the GUI
  // was drawing to and so also marks that a whole redraw is under way.
  BITMAP* gui_before = nullptr;
  BITMAP* scr = nullptr;
  int sw = 0, sh = 0, depth = 0;
  // Stays -1 unless a row button or a lost screen sets something else, which is also the answer
  // for Esc and for a %button that closes the dialog.
  int result = -1;
  int lost_screen = 0;
};

// Valid for every object but the end marker, whose dp3 is null; loops over objs therefore stop at
// a null proc before calling this.
obj_data* data_of(DIALOG* d) { return static_cast<obj_data*>(d->dp3); }

// makecol packs the components for the current colour depth, so the result is good for one mode
// only and has to be made again after a change.
int rgb_col(const RGB& c) { return makecol(c.r, c.g, c.b); }

void make_colours(open_dialog& dl) {
  dl.col.body = rgb_col(adime_background_rgb);
  dl.col.title = rgb_col(adime_title_background_rgb);
  dl.col.edit = rgb_col(adime_edit_field_rgb);
  dl.col.button = rgb_col(adime_button_rgb);
  dl.col.shadow = rgb_col(adime_shadow_rgb);
  dl.col.light = rgb_col(adime_light_highlight_rgb);
  // Focus rings: the highlight halfway to white, to stand out on the body.
  const RGB& l = adime_light_highlight_rgb;
  // With the default highlight of 41, 30, 237 this gives 148, 142, 246.
  dl.col.focus = makecol((l.r + 255) / 2, (l.g + 255) / 2, (l.b + 255) / 2);
  dl.col.text = makecol(255, 255, 255);
  dl.col.edit_text = makecol(0, 0, 0);
  dl.col.dark = makecol(16, 8, 48);
}

// ---------------------------------------------------------------------------
// Idle callback, shared by all open dialogs.

std::chrono::steady_clock::time_point g_last_idle;

// Called from the main loop and from MSG_IDLE, which can come in quick succession, hence the 5 ms
// limit. The time is noted before the callback runs, so a nested dialog opened from it shares the
// same clock.
void run_idle(DIALOG* d) {
  auto now = std::chrono::steady_clock::now();
  if (now - g_last_idle < std::chrono::milliseconds(5)) return;
  g_last_idle = now;
  if (adime_callback) adime_callback(d);
}

// ---------------------------------------------------------------------------
// Values between the objects and the dialog's state.

void sync_from_objects(open_dialog& dl) {
  for (size_t k = 0; k < dl.fields.size(); k++) {
    int o = dl.field_obj[k];
    // Labels, lines, buttons and button rows hold no value and have no entry in field_obj.
    if (o < 0) continue;
    const adime_field& f = dl.fields[k];
    DIALOG& d = dl.objs[o];
    switch (f.kind) {
      case ADIME_PINT:
        // The text may be half typed, so the field's limits and its last known value go along with
        // it.
        dl.cur[k].i = adime_pint_from_text(dl.buf[k].data(), f.lo, f.hi, dl.cur[k].i);
        break;
      case ADIME_STRING:
        dl.cur[k].s = dl.buf[k].data();
        break;
      case ADIME_LIST:
      case ADIME_VLIST:
        // In an Allegro list object d1 is the selected entry and d2 the first entry shown.
        dl.cur[k].i = d.d1;
        break;
      case ADIME_BOOL:
        dl.cur[k].i = (d.flags & D_SELECTED) ? 1 : 0;
        break;
      default:
        break;
    }
  }
}

// The 4 pixels are the ones layout adds to a list's height: 14 rows of 8 pixels make h = 116, and
// (116 - 4) / 8 gives 14 again. The result is at least 1, so the scrolling sums always have a row
// to work with.
int visible_rows(const DIALOG& d, FONT* f) {
  int rows = (d.h - 4) / text_height(f);
  return rows < 1 ? 1 : rows;
}

// Works only for number and string fields, whose buffers layout has sized. Text that is too long
// is cut to the buffer, and d2, the cursor of Allegro's edit object, goes to the end of what was
// really stored.
void set_edit_text(open_dialog& dl, int k, const char* s) {
  std::vector<char>& b = dl.buf[k];
  snprintf(b.data(), b.size(), "%s", s);
  int o = dl.field_obj[k];
  if (o >= 0) dl.objs[o].d2 = static_cast<int>(strlen(b.data()));
}

// The reverse of sync_from_objects: puts cur into the objects without drawing. The caller has to
// see to the redraw, as press does by returning D_REDRAW.
void sync_to_objects(open_dialog& dl) {
  for (size_t k = 0; k < dl.fields.size(); k++) {
    int o = dl.field_obj[k];
    if (o < 0) continue;
    const adime_field& f = dl.fields[k];
    DIALOG& d = dl.objs[o];
    switch (f.kind) {
      case ADIME_PINT: {
        char num[24];
        snprintf(num, sizeof num, "%d", dl.cur[k].i);
        set_edit_text(dl, static_cast<int>(k), num);
        break;
      }
      case ADIME_STRING:
        set_edit_text(dl, static_cast<int>(k), dl.cur[k].s.c_str());
        break;
      case ADIME_LIST:
      case ADIME_VLIST: {
        d.d1 = dl.cur[k].i;
        int rows = visible_rows(d, dl.bf);
        int count = adime_entry_count(f, dl.binds[k]);
        // Scrolls just far enough to show the selection. With 20 entries, 14 rows, entry 17
        // selected and d2 at 0, the second test makes d2 = 17 - 14 + 1 = 4, within the limit of 6.
        // The test against zero comes last because count - rows is negative for a short list.
        if (d.d1 < d.d2) d.d2 = d.d1;
        if (d.d1 >= d.d2 + rows) d.d2 = d.d1 - rows + 1;
        if (d.d2 > count - rows) d.d2 = count - rows;
        if (d.d2 < 0) d.d2 = 0;
        break;
      }
      case ADIME_BOOL:
        if (dl.cur[k].i) d.flags |= D_SELECTED;
        else d.flags &= ~D_SELECTED;
        break;
      default:
        break;
    }
  }
}

// ---------------------------------------------------------------------------
// Placement.

int place_axis(int code, int size, int screen_size) {
  // The drop shadow counts as part of the size, so it stays on screen too. A 200 pixel dialog on a
  // 640 pixel axis has 435 pixels of room and is centred at 217.
  int room = screen_size - size - SHADOW;
  int pos;
  // The left and right codes lie inside the range that the later test centres, so they have to be
  // picked out first.
  if (code == ADIME_ALIGN_LEFT) pos = 0;
  else if (code == ADIME_ALIGN_RIGHT) pos = room;
  else if (code >= INT_MIN && code <= INT_MIN + 255) pos = room / 2;  // centre and unknown codes
  else pos = code;
  // The order matters for a dialog larger than the screen: room is negative then, and the second
  // test brings the position back to 0, so the title and the left edge stay visible.
  if (pos > room) pos = room;
  if (pos < 0) pos = 0;
  return pos;
}

// Moves every object by the distance the frame has to travel, so it works both on a fresh layout
// at (0, 0) and on a dialog already placed, as after a change of mode.
void place(open_dialog& dl) {
  DIALOG& frame = dl.objs[0];
  int nx = place_axis(dl.xcode, frame.w, SCREEN_W);
  int ny = place_axis(dl.ycode, frame.h, SCREEN_H);
  int dx = nx - frame.x, dy = ny - frame.y;
  for (DIALOG& d : dl.objs) {
    if (!d.proc) break;
    d.x += dx;
    d.y += dy;
  }
}

// Remembers the screen the dialog is drawn on, to notice a change of mode.
void note_screen(open_dialog& dl) {
  dl.scr = screen;
  dl.sw = SCREEN_W;
  dl.sh = SCREEN_H;
  dl.depth = bitmap_color_depth(screen);
}

// Remembers the screen the dialog is drawn on, and what lies under it.
void save_under(open_dialog& dl) {
  note_screen(dl);
  DIALOG& frame = dl.objs[0];
  dl.sx = frame.x;
  dl.sy = frame.y;
  // The GUI may be drawing to a bitmap other than the screen, for instance one set by the caller,
  // so the copy is taken from there.
  BITMAP* s = gui_get_screen();
  dl.saved = create_bitmap_ex(bitmap_color_depth(s), frame.w + SHADOW, frame.h + SHADOW);
  if (dl.saved) {
    // The mouse pointer must be off the bitmap during the copy, or it would be saved with the
    // background and put back later as a stray image.
    scare_mouse();
    blit(s, dl.saved, dl.sx, dl.sy, 0, 0, dl.saved->w, dl.saved->h);
    unscare_mouse();
  }
}

// As large as the whole target, so objects draw at their usual coordinates without any offset. If
// it cannot be created, canvas is null and frame_proc leaves drawing on the target itself.
void make_canvas(open_dialog& dl) {
  if (dl.canvas) destroy_bitmap(dl.canvas);
  BITMAP* s = gui_get_screen();
  dl.canvas = create_bitmap_ex(bitmap_color_depth(s), s->w, s->h);
}

void restore_under(open_dialog& dl) {
  if (!dl.saved) return;
  // The saved pixels belong to one particular screen; once that has gone or been replaced they are
  // only freed, not drawn.
  if (!dl.lost_screen && screen == dl.scr) {
    scare_mouse();
    blit(dl.saved, gui_get_screen(), 0, 0, dl.sx, dl.sy, dl.saved->w, dl.saved->h);
    unscare_mouse();
  }
  destroy_bitmap(dl.saved);
  dl.saved = nullptr;
}

// Recolours the edit objects (their colours are plain ints in the DIALOG).
void colour_objects(open_dialog& dl) {
  // The last entry of objs is the end marker and has no partner in data.
  for (size_t i = 0; i + 1 < dl.objs.size(); i++) {
    role r = dl.data[i].r;
    if (r == R_PINT || r == R_STRING) {
      dl.objs[i].fg = dl.col.edit_text;
      dl.objs[i].bg = dl.col.edit;
    }
  }
}

// After a callback: the screen may be gone or have a new mode. Returns 0 if
// the dialog can go on.
int check_screen(open_dialog& dl) {
  // Without a screen nothing more can be drawn: the flag ends the loop in run_dialog and keeps
  // restore_under from drawing.
  if (!screen) {
    dl.lost_screen = 1;
    return -1;
  }
  if (screen != dl.scr || SCREEN_W != dl.sw || SCREEN_H != dl.sh ||
      bitmap_color_depth(screen) != dl.depth) {
    // What was under the dialog belongs to the old mode; the caller redraws
    // its own screen after the dialog anyway.
    if (dl.saved) destroy_bitmap(dl.saved);
    dl.saved = nullptr;
    // The new screen is noted first so that the next check compares against it. Colours, positions
    // and canvas then follow the new mode, while the sizes worked out by layout stay as they are.
    note_screen(dl);
    make_colours(dl);
    colour_objects(dl);
    place(dl);
    make_canvas(dl);
    show_mouse(screen);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Buttons.

// The caller's variables get the values on screen.
void store_shown(open_dialog& dl) {
  sync_from_objects(dl);
  adime_store_values(dl.fields, dl.binds, dl.cur);
}

// Runs a button: the variables get the values on screen, then its callback
// decides whether the dialog closes.
int press(open_dialog& dl, DIALOG* d) {
  // Every way of pressing a button ends here: mouse, Enter or Space, and the shortcuts. The return
  // value is a set of Allegro's D_ flags, and the caller's answer goes into dl.result.
  obj_data* od = data_of(d);
  int k = od->field;
  store_shown(dl);
  int r;
  // The added row has no callback. Button 0 is OK and keeps the values just stored; button 1 is
  // Cancel and overwrites them with those from the opening.
  if (od->r == R_ROWBUTTON && k == dl.auto_row) {
    if (od->button == 1) adime_store_values(dl.fields, dl.binds, dl.start);
    dl.result = od->button;
    return D_CLOSE;
  }
  if (od->r == R_BUTTON) {
    // A %button without a callback leaves the dialog open, whereas a row button without one closes
    // it, as the other branch shows.
    if (!dl.binds[k].button_cb) return D_O_K;
    r = dl.binds[k].button_cb(d);
  } else {
    r = dl.binds[k].row_cb ? dl.binds[k].row_cb(d, od->button) : ADIME_CLOSE;
  }
  // Has to come before anything else is done with the dialog, since the callback may have changed
  // the graphics mode or closed it.
  if (check_screen(dl)) {
    dl.result = ADIME_ERROR;
    return D_CLOSE;
  }
  if (r == ADIME_CLOSE) {
    dl.result = od->r == R_ROWBUTTON ? od->button : -1;
    return D_CLOSE;
  }
  // Stays open: show whatever the callback left in the variables.
  adime_load_values(dl.fields, dl.binds, &dl.cur);
  // cur has just been reloaded from the variables; without this step the next sync_from_objects
  // would bring the old contents of the objects back.
  sync_to_objects(dl);
  return D_REDRAW;
}

// Shortcut keys of the button rows and Esc, wherever the focus is.
int handle_shortcut(open_dialog& dl, int c) {
  // Goes through the buttons in layout order, and the first one with a matching key wins. In
  // adime_dialogf Esc belongs to Cancel and is found here, before the general Esc rule below.
  for (DIALOG& d : dl.objs) {
    if (!d.proc) break;
    obj_data* od = data_of(&d);
    if (od->r != R_ROWBUTTON) continue;
    for (const adime_keydef& key : dl.fields[od->field].buttons[od->button].keys) {
      if (adime_key_matches(key, c, key_shifts)) return press(dl, &d) | D_USED_CHAR;
    }
  }
  // Allegro packs a key as scan code times 256 plus character, so the high byte names the key
  // whatever character it yields.
  if (((c >> 8) & 0xff) == KEY_ESC) {
    // Reporting the key as used matters: Allegro closes a dialog by itself on an Esc that nobody
    // takes.
    if (dl.has_row) return D_USED_CHAR;  // no cancel: the row's buttons close it
    store_shown(dl);
    dl.result = -1;
    return D_CLOSE | D_USED_CHAR;
  }
  return D_O_K;
}

// ---------------------------------------------------------------------------
// Drawing.

void bevel(BITMAP* b, int x1, int y1, int x2, int y2, int tl, int br) {
  // The br lines come second and so own the two corners shared with the tl lines. Light before
  // shadow looks raised; swapping the two colours looks sunken.
  hline(b, x1, y1, x2, tl);
  vline(b, x1, y1, y2, tl);
  hline(b, x1, y2, x2, br);
  vline(b, x2, y1, y2, br);
}

void draw_frame(open_dialog& dl, DIALOG* d) {
  BITMAP* b = gui_get_screen();
  const colours& c = dl.col;
  int x1 = d->x, y1 = d->y, x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
  // The shadow is two strips, below and to the right, each starting SHADOW pixels in. The small
  // corners left free by this are never painted, which is why frame_proc copies the background
  // into the canvas first.
  rectfill(b, x1 + SHADOW, y2 + 1, x2 + SHADOW, y2 + SHADOW, c.shadow);
  rectfill(b, x2 + 1, y1 + SHADOW, x2 + SHADOW, y2, c.shadow);
  rectfill(b, x1, y1, x2, y2, c.body);
  rect(b, x1, y1, x2, y2, c.dark);
  bevel(b, x1 + 1, y1 + 1, x2 - 1, y2 - 1, c.light, c.shadow);
  // Two pixels are taken by the outline and the bevel. layout counts the same way: with title_h =
  // 16 the bar covers rows 2 to 17, the dividing line is row 18, and fields start at 19 + PAD =
  // 29.
  int ty2 = y1 + 2 + dl.title_h - 1;
  rectfill(b, x1 + 2, y1 + 2, x2 - 2, ty2, c.title);
  hline(b, x1 + 2, ty2 + 1, x2 - 2, c.shadow);
  int tx = d->x + d->w / 2;
  int ty = y1 + 2 + (dl.title_h - text_height(dl.tf)) / 2;
  textout_centre_ex(b, dl.tf, dl.title.c_str(), tx + 1, ty + 1, c.dark, -1);
  textout_centre_ex(b, dl.tf, dl.title.c_str(), tx, ty, c.text, -1);
}

void draw_label(open_dialog& dl, DIALOG* d) {
  obj_data* od = data_of(d);
  // A background of -1 makes Allegro draw the text transparently, over the body colour already
  // there.
  textout_ex(gui_get_screen(), od->f, od->text.c_str(), d->x, d->y, dl.col.text, -1);
}

void draw_line(open_dialog& dl, DIALOG* d) {
  BITMAP* b = gui_get_screen();
  obj_data* od = data_of(d);
  int x = d->x;
  if (!od->text.empty()) {
    textout_ex(b, od->f, od->text.c_str(), x, d->y + (d->h - text_height(od->f)) / 2,
               dl.col.text, -1);
    x += text_length(od->f, od->text.c_str()) + 6;
  }
  int my = d->y + d->h / 2 - 1;
  // A caption that fills the width leaves no room for the rule, which is then left out.
  if (x < d->x + d->w - 1) {
    hline(b, x, my, d->x + d->w - 1, dl.col.shadow);
    hline(b, x, my + 1, d->x + d->w - 1, dl.col.light);
  }
}

// The border of a text, number or list field: a double focus ring, or a
// sunken edge with a body-coloured ring outside it.
void field_border(BITMAP* b, const colours& c, int x1, int y1, int x2, int y2, int focused) {
  if (focused) {
    rect(b, x1, y1, x2, y2, c.focus);
    rect(b, x1 - 1, y1 - 1, x2 + 1, y2 + 1, c.focus);
  } else {
    rect(b, x1 - 1, y1 - 1, x2 + 1, y2 + 1, c.body);
    bevel(b, x1, y1, x2, y2, c.shadow, c.dark);
  }
}

// The sunken box around a text or number field (drawn just outside the
// Allegro edit object, which paints only its text line).
void draw_edit_box(open_dialog& dl, DIALOG* d) {
  BITMAP* b = gui_get_screen();
  // Undoes the inset given by layout: the object sits at xf + 4 and y + 3 with a width of ew - 8,
  // so the box comes out exactly ew wide and th + 6 high, the full row.
  int x1 = d->x - 4, y1 = d->y - 3, x2 = d->x + d->w + 3, y2 = d->y + d->h + 2;
  rectfill(b, x1 + 1, y1 + 1, x2 - 1, y2 - 1, dl.col.edit);
  field_border(b, dl.col, x1, y1, x2, y2, d->flags & D_GOTFOCUS);
}

void draw_button(open_dialog& dl, DIALOG* d) {
  BITMAP* b = gui_get_screen();
  obj_data* od = data_of(d);
  const colours& c = dl.col;
  int pressed = (d->flags & D_SELECTED) ? 1 : 0;
  int x1 = d->x, y1 = d->y, x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
  rectfill(b, x1, y1, x2, y2, c.button);
  rect(b, x1, y1, x2, y2, c.dark);
  if (pressed) {
    bevel(b, x1 + 1, y1 + 1, x2 - 1, y2 - 1, c.shadow, c.light);
  } else {
    bevel(b, x1 + 1, y1 + 1, x2 - 1, y2 - 1, c.light, c.shadow);
    bevel(b, x1 + 2, y1 + 2, x2 - 2, y2 - 2, c.light, c.shadow);
  }
  int tx = d->x + d->w / 2 + pressed;
  int ty = d->y + (d->h - text_height(od->f)) / 2 + pressed;
  textout_centre_ex(b, od->f, od->text.c_str(), tx + 1, ty + 1, c.dark, -1);
  textout_centre_ex(b, od->f, od->text.c_str(), tx, ty, c.text, -1);
  int focused = (d->flags & D_GOTFOCUS) != 0;
  // Drawn in the body colour when there is no focus, to wipe off the ring left from an earlier
  // draw, because a single button can be redrawn without the frame.
  rect(b, x1 - 1, y1 - 1, x2 + 1, y2 + 1, focused ? c.focus : c.body);
  if (focused) rect(b, x1 + 4, y1 + 4, x2 - 4, y2 - 4, c.edit);
}

void draw_check(open_dialog& dl, DIALOG* d) {
  BITMAP* b = gui_get_screen();
  const colours& c = dl.col;
  int x1 = d->x, y1 = d->y, x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
  rectfill(b, x1, y1, x2, y2, c.edit);
  if (d->flags & D_GOTFOCUS) {
    rect(b, x1, y1, x2, y2, c.focus);
    rect(b, x1 + 1, y1 + 1, x2 - 1, y2 - 1, c.focus);
  } else {
    bevel(b, x1, y1, x2, y2, c.shadow, c.dark);
  }
  if (d->flags & D_SELECTED) {
    // A tick, three pixels thick.
    int s = d->w;
    // The corners of the tick scale with the box: at 20 pixels they are (4, 10), (8, 15) and (15,
    // 4) from its top left.
    int ax = x1 + s / 5, ay = y1 + s / 2;
    int bx = x1 + s * 2 / 5, by = y2 - s / 5;
    int cx = x2 - s / 5, cy = y1 + s / 5;
    for (int t = -1; t <= 1; t++) {
      line(b, ax, ay + t, bx, by + t, c.edit_text);
      line(b, bx, by + t, cx, cy + t, c.edit_text);
    }
  }
}

// Only the look is drawn here; clicks, keys and scrolling are left to Allegro's d_list_proc, which
// keeps d1 and d2 up to date.
void draw_list(open_dialog& dl, DIALOG* d) {
  BITMAP* b = gui_get_screen();
  obj_data* od = data_of(d);
  const colours& c = dl.col;
  const adime_field& f = dl.fields[od->field];
  const adime_binding& bind = dl.binds[od->field];
  int count = adime_entry_count(f, bind);
  int th = text_height(od->f);
  int rows = visible_rows(*d, od->f);
  // A bar appears only when some entries are hidden, which also guarantees that count - rows, the
  // divisor used for its position, is above zero.
  int bar = count > rows;
  int x1 = d->x, y1 = d->y, x2 = d->x + d->w - 1, y2 = d->y + d->h - 1;
  int focused = (d->flags & D_GOTFOCUS) != 0;
  rectfill(b, x1, y1, x2, y2, c.edit);
  int rx2 = bar ? x2 - SCROLLBAR_W : x2 - 2;
  int cl, ct, cr, cb;
  get_clip_rect(b, &cl, &ct, &cr, &cb);
  for (int i = 0; i < rows; i++) {
    int idx = d->d2 + i;
    if (idx >= count) break;
    int ry = y1 + 2 + i * th;
    int fg = c.edit_text;
    if (idx == d->d1) {
      rectfill(b, x1 + 2, ry, rx2, ry + th - 1, focused ? c.light : c.shadow);
      fg = c.text;
    }
    // Keeps a long entry out of the scroll bar and the border. The old clip is put back after each
    // row because the border is drawn outside it.
    set_clip_rect(b, x1 + 2, ry, rx2, ry + th - 1);
    textout_ex(b, od->f, adime_entry_text(f, bind, idx), x1 + 5, ry, fg, -1);
    set_clip_rect(b, cl, ct, cr, cb);
  }
  if (bar) {
    int bx1 = x2 - SCROLLBAR_W + 1, by1 = y1 + 2, bx2 = x2 - 2, by2 = y2 - 2;
    rectfill(b, bx1, by1, bx2, by2, c.shadow);
    int span = by2 - by1 + 1;
    // The thumb's length is the visible share of the entries. With 20 entries, 10 rows and a span
    // of 100 it is 50 long, and at the last scroll position, d2 = 10, it starts 50 down and so
    // ends at the bottom.
    int len = span * rows / count;
    if (len < 6) len = 6;
    int pos = by1 + (span - len) * d->d2 / (count - rows);
    rectfill(b, bx1 + 1, pos, bx2 - 1, pos + len - 1, c.light);
    rect(b, bx1 + 1, pos, bx2 - 1, pos + len - 1, c.dark);
  }
  field_border(b, c, x1, y1, x2, y2, focused);
}

// ---------------------------------------------------------------------------
// Object procedures.

int with_font(int (*proc)(int, DIALOG*, int), FONT* f, int msg, DIALOG* d, int c) {
  // Allegro's own procedures measure and draw with the global font, so it is swapped for the
  // length of one call. Button callbacks run after it has been restored.
  FONT* old = font;
  font = f;
  int r = proc(msg, d, c);
  font = old;
  return r;
}

int frame_proc(int msg, DIALOG* d, int c) {
  open_dialog& dl = *data_of(d)->dl;
  switch (msg) {
    case MSG_DRAW:
      // Object 0 is drawn first in a whole redraw: from here to the
      // presenter object at the end everything goes to the canvas.
      if (dl.canvas && !dl.gui_before) {
        // Remembered so that present_proc can switch back. Being set, it also keeps a second frame
        // draw from taking the canvas itself as the target.
        dl.gui_before = gui_get_screen();
        // Start from what is on screen, so the corners beside the drop
        // shadow keep showing what lies under the dialog.
        scare_mouse();
        blit(dl.gui_before, dl.canvas, d->x, d->y, d->x, d->y, d->w + SHADOW, d->h + SHADOW);
        unscare_mouse();
        gui_set_screen(dl.canvas);
      }
      draw_frame(dl, d);
      break;
    case MSG_IDLE:
      run_idle(dl.objs.data());
      rest(1);  // also reached from Allegro's mouse-tracking loops
      break;
    case MSG_XCHAR:
      // Allegro sends MSG_XCHAR only for a key that the focused object did not use, so typing in a
      // field comes before the shortcuts.
      return handle_shortcut(dl, c);
    default:
      break;
  }
  return D_O_K;
}

// Last object: shows the canvas once a whole redraw is done.
int present_proc(int msg, DIALOG* d, int) {
  open_dialog& dl = *data_of(d)->dl;
  if (msg == MSG_DRAW && dl.gui_before) {
    // Null tells Allegro to follow the global screen, so if that was the target, later drawing
    // keeps following it after a change of mode.
    gui_set_screen(dl.gui_before == screen ? nullptr : dl.gui_before);
    BITMAP* target = gui_get_screen();
    // Ends the whole redraw. From here on a single object, such as a field gaining focus, draws
    // straight to the target.
    dl.gui_before = nullptr;
    DIALOG& frame = dl.objs[0];
    scare_mouse();
    blit(dl.canvas, target, frame.x, frame.y, frame.x, frame.y, frame.w + SHADOW, frame.h + SHADOW);
    unscare_mouse();
  }
  return D_O_K;
}

int label_proc(int msg, DIALOG* d, int) {
  obj_data* od = data_of(d);
  if (msg == MSG_DRAW) {
    if (od->r == R_LINE) draw_line(*od->dl, d);
    else draw_label(*od->dl, d);
  }
  return D_O_K;
}

int edit_common(int msg, DIALOG* d, int c) {
  obj_data* od = data_of(d);
  if (msg == MSG_DRAW) {
    // The box is filled first, since d_edit_proc then paints its line of text on top.
    draw_edit_box(*od->dl, d);
  }
  return with_font(d_edit_proc, od->f, msg, d, c);
}

// Wraps Allegro's text field to act as a number field. While fresh is set the old number counts as
// selected: the first digit replaces it, later ones are added.
int pint_proc(int msg, DIALOG* d, int c) {
  obj_data* od = data_of(d);
  open_dialog& dl = *od->dl;
  const adime_field& f = dl.fields[od->field];
  char* text = static_cast<char*>(d->dp);
  switch (msg) {
    case MSG_START:
    case MSG_GOTFOCUS:
      od->fresh = 1;
      break;
    case MSG_CLICK:
      // A click puts the cursor at a chosen place, so the next digit belongs there instead of
      // replacing the number.
      od->fresh = 0;
      break;
    case MSG_LOSTFOCUS: {
      // Show the number that will be used.
      int v = adime_pint_from_text(text, f.lo, f.hi, dl.cur[od->field].i);
      dl.cur[od->field].i = v;
      char num[24];
      snprintf(num, sizeof num, "%d", v);
      // Redraws only if the text really changes, for example when a number outside the limits has
      // been brought back into range.
      if (strcmp(num, text) != 0) {
        set_edit_text(dl, od->field, num);
        object_message(d, MSG_DRAW, 0);
      }
      break;
    }
    case MSG_CHAR: {
      int sc = (c >> 8) & 0xff;
      // long long leaves room beyond the limits: with hi at INT_MAX a step of 10 would overflow an
      // int before the clamp. In a range of 2 to 6, Page Up on 4 gives 14 and then 6.
      long long step = 0;
      if (sc == KEY_UP) step = 1;
      else if (sc == KEY_DOWN) step = -1;
      else if (sc == KEY_PGUP) step = 10;
      else if (sc == KEY_PGDN) step = -10;
      if (step) {
        long long v = adime_pint_from_text(text, f.lo, f.hi, dl.cur[od->field].i) + step;
        if (v < f.lo) v = f.lo;
        if (v > f.hi) v = f.hi;
        dl.cur[od->field].i = static_cast<int>(v);
        char num[24];
        snprintf(num, sizeof num, "%lld", v);
        set_edit_text(dl, od->field, num);
        od->fresh = 1;
        object_message(d, MSG_DRAW, 0);
        return D_USED_CHAR;
      }
      // These keys show that the user wants to edit the existing number. They still go on to
      // d_edit_proc, which does the actual work.
      if (sc == KEY_BACKSPACE || sc == KEY_DEL || sc == KEY_LEFT || sc == KEY_RIGHT ||
          sc == KEY_HOME || sc == KEY_END)
        od->fresh = 0;
      break;
    }
    case MSG_UCHAR:
      // A minus sign is accepted only where the range goes below zero.
      if ((c >= '0' && c <= '9') || (c == '-' && f.lo < 0)) {
        if (od->fresh) {
          // Text and cursor are reset together; the character then goes on to d_edit_proc, which
          // inserts it at the start of the empty field.
          text[0] = '\0';
          d->d2 = 0;
          od->fresh = 0;
        }
      } else if (c >= ' ') {
        return D_USED_CHAR;  // letters and the like do not belong in a number
      }
      break;
    default:
      break;
  }
  return edit_common(msg, d, c);
}

int string_proc(int msg, DIALOG* d, int c) {
  // The game's fonts cover printable ASCII only.
  if (msg == MSG_UCHAR && c > 126) return D_USED_CHAR;
  return edit_common(msg, d, c);
}

obj_data* g_list = nullptr;  // list whose entries the getter serves

// Allegro passes a list getter only an index, not the object, so the list concerned has to be
// found through g_list. A negative index asks for the number of entries, which goes to list_size.
char* list_getter(int index, int* list_size) {
  if (!g_list) {
    if (list_size) *list_size = 0;
    return nullptr;
  }
  open_dialog& dl = *g_list->dl;
  const adime_field& f = dl.fields[g_list->field];
  const adime_binding& b = dl.binds[g_list->field];
  if (index < 0) {
    if (list_size) *list_size = adime_entry_count(f, b);
    return nullptr;
  }
  return const_cast<char*>(adime_entry_text(f, b, index));
}

int list_proc(int msg, DIALOG* d, int c) {
  obj_data* od = data_of(d);
  // The previous list is put back at the end, so a list handled in the middle of another one's
  // message does not leave g_list pointing at itself.
  obj_data* prev = g_list;
  g_list = od;
  int r = D_O_K;
  if (msg == MSG_DRAW) draw_list(*od->dl, d);
  else r = with_font(d_list_proc, od->f, msg, d, c);
  g_list = prev;
  return r;
}

int check_proc(int msg, DIALOG* d, int c) {
  obj_data* od = data_of(d);
  if (msg == MSG_DRAW) {
    draw_check(*od->dl, d);
    return D_O_K;
  }
  return with_font(d_check_proc, od->f, msg, d, c);
}

int button_proc(int msg, DIALOG* d, int c) {
  obj_data* od = data_of(d);
  open_dialog& dl = *od->dl;
  switch (msg) {
    case MSG_DRAW:
      draw_button(dl, d);
      return D_O_K;
    case MSG_CLICK: {
      // Allegro tracks the mouse and reports D_CLOSE when released on the
      // button (the object carries D_EXIT).
      int r = with_font(d_button_proc, od->f, msg, d, c);
      // Allegro's D_CLOSE only means that the button was released over itself. It is removed so
      // that the answer from press decides whether the dialog closes.
      if (r & D_CLOSE) return (r & ~D_CLOSE) | press(dl, d);
      return r;
    }
    case MSG_KEY:
      return press(dl, d);
    case MSG_CHAR: {
      int sc = (c >> 8) & 0xff;
      // The focused object gets MSG_CHAR before the shortcuts are tried, so with the focus on
      // Cancel, Enter presses Cancel even though it is also the shortcut for OK.
      if (sc == KEY_ENTER || sc == KEY_ENTER_PAD || sc == KEY_SPACE)
        return press(dl, d) | D_USED_CHAR;
      return D_O_K;
    }
    default:
      return with_font(d_button_proc, od->f, msg, d, c);
  }
}

// ---------------------------------------------------------------------------
// Layout: builds the objects at positions relative to (0, 0).

DIALOG make_obj(int (*proc)(int, DIALOG*, int), int x, int y, int w, int h) {
  DIALOG d;
  memset(&d, 0, sizeof d);
  d.proc = proc;
  d.x = x;
  d.y = y;
  d.w = w;
  d.h = h;
  return d;
}

int row_button_width(open_dialog& dl, const std::string& text) {
  // A caption 60 pixels wide gives a button of 88; one of 20 would give 48 and is raised to 72, so
  // short captions still make buttons of equal size.
  int w = text_length(dl.btf, text.c_str()) + 28;
  return w < 72 ? 72 : w;
}

// A button row's buttons side by side, 10 apart.
int row_width(open_dialog& dl, const adime_field& f) {
  int rw = 0;
  for (const adime_rowbutton& b : f.buttons) rw += row_button_width(dl, b.text) + 10;
  // The loop adds a gap after the last button as well, which is taken off here: two buttons of 72
  // make 154.
  return rw - 10;
}

// Needs the fonts and bindings in place, since text widths and list lengths set the sizes. It
// measures first, then fits the height to the screen, then creates the objects; run_dialog moves
// them into place afterwards.
void layout(open_dialog& dl) {
  int th = text_height(dl.bf);
  int bth = text_height(dl.btf);
  dl.title_h = text_height(dl.tf) + 8;
  int button_h = bth + 10;
  int edit_h = th + 6;
  int check = th + 2 < 12 ? 12 : th + 2;
  int ew = dl.edit_w * (adime_scale2 > 0 ? adime_scale2 : 2) / 2;
  if (ew < 24) ew = 24;
  size_t nf = dl.fields.size();

  // Label column and overall width.
  int lw = 0, wide = 0;
  for (const adime_field& f : dl.fields) {
    int l = text_length(dl.bf, f.label.c_str());
    // Plain text and button rows use the full width and must not widen the label column; only
    // labels that stand beside a control do that. Lines stretch to whatever width results.
    if (f.kind == ADIME_NOTHING) {
      if (l > wide) wide = l;
    } else if (f.kind == ADIME_BUTTONROW) {
      int rw = row_width(dl, f);
      if (!f.label.empty()) rw += l + GAP;
      if (rw > wide) wide = rw;
    } else if (f.kind != ADIME_LINE) {
      if (l > lw) lw = l;
    }
  }
  int fx = lw ? lw + GAP : 0;
  int content_w = fx + ew;
  for (const adime_field& f : dl.fields) {
    if (f.kind == ADIME_BUTTON) {
      int bw = text_length(dl.btf, f.text.c_str()) + 28;
      if (fx + bw > content_w) content_w = fx + bw;
    }
  }
  if (wide > content_w) content_w = wide;
  int tw = text_length(dl.tf, dl.title.c_str()) + 16;
  if (tw > content_w) content_w = tw;

  // List heights: all entries up to a limit, fewer if the screen is short.
  std::vector<int> list_rows(nf, 0);
  for (size_t k = 0; k < nf; k++) {
    const adime_field& f = dl.fields[k];
    if (f.kind == ADIME_LIST || f.kind == ADIME_VLIST) {
      int n = adime_entry_count(f, dl.binds[k]);
      list_rows[k] = n < 1 ? 1 : (n > MAX_LIST_ROWS ? MAX_LIST_ROWS : n);
    }
  }
  // Reads list_rows afresh on each call, so total_h follows the shrinking below, and the placing
  // loop uses the very same heights.
  auto row_h = [&](size_t k) {
    switch (dl.fields[k].kind) {
      case ADIME_PINT:
      case ADIME_STRING: return edit_h;
      case ADIME_LIST:
      case ADIME_VLIST: return list_rows[k] * th + 4;
      case ADIME_BOOL: return check > th ? check : th;
      case ADIME_LINE: return dl.fields[k].label.empty() ? 6 : th;
      case ADIME_NOTHING: return th;
      case ADIME_BUTTON: return button_h;
      case ADIME_BUTTONROW: return button_h + 6;
    }
    return th;
  };
  auto total_h = [&]() {
    int h = 2 + dl.title_h + 1 + PAD;
    for (size_t k = 0; k < nf; k++) h += row_h(k) + (k + 1 < nf ? ROW_GAP : 0);
    return h + PAD;
  };
  // Takes one row at a time from the longest list, so long lists give way first and then shrink
  // together. When no list has more than MIN_LIST_ROWS the loop stops, even if the dialog is still
  // too tall.
  while (total_h() > SCREEN_H - SHADOW) {
    size_t big = nf;
    for (size_t k = 0; k < nf; k++)
      if (list_rows[k] > MIN_LIST_ROWS && (big == nf || list_rows[k] > list_rows[big])) big = k;
    if (big == nf) break;
    list_rows[big]--;
  }

  int w = content_w + 2 * PAD;
  int h = total_h();
  dl.objs.clear();
  dl.data.clear();
  dl.field_obj.assign(nf, -1);
  dl.buf.assign(nf, std::vector<char>());
  // Objects and their data are added in step; dp/dp3 pointers are set once
  // both vectors are complete.
  auto add = [&](DIALOG d, role r, int field, int button, const std::string& text, FONT* f) {
    obj_data od;
    od.r = r;
    od.field = field;
    od.button = button;
    od.text = text;
    od.f = f;
    dl.objs.push_back(d);
    dl.data.push_back(od);
    return static_cast<int>(dl.objs.size()) - 1;
  };
  // The frame has to be object 0: place, save_under and present_proc read the dialog's position
  // and size from objs[0], and it must be drawn before all others.
  add(make_obj(frame_proc, 0, 0, w, h), R_FRAME, -1, -1, dl.title, dl.tf);

  int y = 2 + dl.title_h + 1 + PAD;
  int x0 = PAD, xf = PAD + fx;
  for (size_t k = 0; k < nf; k++) {
    const adime_field& f = dl.fields[k];
    int ki = static_cast<int>(k);
    int rh = row_h(k);
    auto label_at = [&](int dy) {
      if (!f.label.empty())
        add(make_obj(label_proc, x0, y + dy, text_length(dl.bf, f.label.c_str()), th), R_LABEL,
            ki, -1, f.label, dl.bf);
    };
    switch (f.kind) {
      case ADIME_PINT:
      case ADIME_STRING: {
        label_at((edit_h - th) / 2);
        // d1 is the most characters d_edit_proc accepts. Twelve are enough for the longest int,
        // -2147483648, which has eleven.
        int size = f.kind == ADIME_PINT ? 12 : f.size - 1;
        // Four bytes for each character and its terminator plus a reserve: a number field gets (12
        // + 1) * 4 + 8 = 60.
        dl.buf[k].assign(static_cast<size_t>(size + 1) * 4 + 8, '\0');
        DIALOG d = make_obj(f.kind == ADIME_PINT ? pint_proc : string_proc, xf + 4, y + 3, ew - 8, th);
        d.d1 = size;
        dl.field_obj[k] = add(d, f.kind == ADIME_PINT ? R_PINT : R_STRING, ki, -1, "", dl.bf);
        break;
      }
      case ADIME_LIST:
      case ADIME_VLIST: {
        label_at(2);
        // Inset by a pixel on each side because field_border draws its outer ring one pixel beyond
        // the object.
        DIALOG d = make_obj(list_proc, xf + 1, y, ew - 2, rh);
        d.dp = reinterpret_cast<void*>(list_getter);
        dl.field_obj[k] = add(d, R_LIST, ki, -1, "", dl.bf);
        break;
      }
      case ADIME_BOOL:
        label_at((rh - th) / 2);
        dl.field_obj[k] =
            add(make_obj(check_proc, xf + 1, y + (rh - check) / 2, check, check), R_CHECK, ki, -1, "", dl.bf);
        break;
      case ADIME_LINE:
        add(make_obj(label_proc, x0, y, content_w, rh), R_LINE, ki, -1, f.label, dl.bf);
        break;
      case ADIME_NOTHING:
        label_at(0);
        break;
      case ADIME_BUTTON: {
        label_at((button_h - th) / 2);
        int bw = text_length(dl.btf, f.text.c_str()) + 28;
        DIALOG d = make_obj(button_proc, xf, y, bw, button_h);
        // D_EXIT makes Allegro's button report D_CLOSE on release, which is the signal button_proc
        // waits for.
        d.flags = D_EXIT;
        add(d, R_BUTTON, ki, -1, f.text, dl.btf);
        break;
      }
      case ADIME_BUTTONROW: {
        // The 6 extra pixels set the row off from the fields above and are included in its height
        // by row_h.
        int by = y + 6;
        int rw = row_width(dl, f);
        int bx;
        if (!f.label.empty()) {
          label_at(6 + (button_h - th) / 2);
          bx = x0 + text_length(dl.bf, f.label.c_str()) + GAP;
        } else {
          bx = x0 + (content_w - rw) / 2;
        }
        for (size_t i = 0; i < f.buttons.size(); i++) {
          int bw = row_button_width(dl, f.buttons[i].text);
          DIALOG d = make_obj(button_proc, bx, by, bw, button_h);
          d.flags = D_EXIT;
          add(d, R_ROWBUTTON, ki, static_cast<int>(i), f.buttons[i].text, dl.btf);
          bx += bw + 10;
        }
        dl.has_row = 1;
        break;
      }
    }
    y += rh + ROW_GAP;
  }
  // Has to stay the last real object, since it shows the canvas and anything drawn after it would
  // miss that blit.
  add(make_obj(present_proc, 0, 0, 0, 0), R_PRESENT, -1, -1, "", dl.bf);
  // Allegro finds the end of the array by a null proc. This entry gets no obj_data.
  DIALOG end;
  memset(&end, 0, sizeof end);
  dl.objs.push_back(end);

  for (size_t i = 0; i + 1 < dl.objs.size(); i++) {
    dl.data[i].dl = &dl;
    dl.objs[i].dp3 = &dl.data[i];
    role r = dl.data[i].r;
    if (r == R_PINT || r == R_STRING) dl.objs[i].dp = dl.buf[dl.data[i].field].data();
  }
  colour_objects(dl);
}

// An index into data is also the index in objs. With nothing to focus the result is -1, which
// init_dialog takes as no focus.
int first_focus(const open_dialog& dl) {
  for (size_t i = 0; i < dl.data.size(); i++) {
    role r = dl.data[i].r;
    if (r == R_PINT || r == R_STRING || r == R_LIST || r == R_CHECK || r == R_BUTTON ||
        r == R_ROWBUTTON)
      return static_cast<int>(i);
  }
  return -1;
}

int run_dialog(open_dialog& dl) {
  if (!screen) return ADIME_ERROR;
  // Comes before the fonts and colours are read, so that whatever it sets applies to this dialog
  // already.
  if (adime_prepare) adime_prepare();
  dl.bf = adime_font ? adime_font : font;
  dl.tf = adime_title_font ? adime_title_font : font;
  dl.btf = adime_button_font ? adime_button_font : font;
  make_colours(dl);
  layout(dl);
  // The objects and buffers have to exist before values can be put into them, so this follows
  // layout.
  adime_load_values(dl.fields, dl.binds, &dl.start);
  dl.cur = dl.start;
  sync_to_objects(dl);
  // save_under copies the area at the frame's position, so the dialog must be in its final place
  // by then and not yet drawn.
  place(dl);
  save_under(dl);
  make_canvas(dl);

  int old_mouse_focus = gui_mouse_focus;
  gui_mouse_focus = FALSE;  // focus moves by click or key, not by pointing
  clear_keybuf();           // keys typed before the dialog are not for it
  show_mouse(screen);

  DIALOG_PLAYER* player = init_dialog(dl.objs.data(), first_focus(dl));
  // Allegro starts each dialog waiting for joystick buttons to be let go,
  // sleeping 20 ms per pass while it does; the game uses no joystick.
  player->joy_on = FALSE;
  run_idle(dl.objs.data());
  // update_dialog returns zero once an object has answered D_CLOSE; a lost screen ends the loop as
  // well.
  while (update_dialog(player) && !dl.lost_screen) {
    run_idle(dl.objs.data());
    rest(10);
  }
  shutdown_dialog(player);
  // The setting is global to Allegro, so a surrounding dialog or the caller's own GUI gets back
  // what it had.
  gui_mouse_focus = old_mouse_focus;
  restore_under(dl);
  if (dl.canvas) destroy_bitmap(dl.canvas);
  dl.canvas = nullptr;
  if (screen) show_mouse(screen);
  return dl.result;
}

// Turns format and arguments into an open_dialog and runs it. Errors in either are reported on
// stderr before anything is drawn. The caller starts and ends ap.
int open_with(const char* title, int x, int y, int edit_w, const char* format, int with_ok_cancel,
              va_list ap) {
  open_dialog dl;
  std::string err;
  if (adime_parse_format(format, &dl.fields, &err)) {
    fprintf(stderr, "dialog \"%s\": bad format %s\n", title ? title : "", err.c_str());
    return ADIME_ERROR;
  }
  if (adime_bind_args(dl.fields, &dl.binds, ap, &err)) {
    fprintf(stderr, "dialog \"%s\": %s\n", title ? title : "", err.c_str());
    return ADIME_ERROR;
  }
  if (with_ok_cancel) {
    std::vector<adime_field> row;
    adime_parse_format("%buttonrow[OK;ENTER;CTRL+O;Cancel;ESC]", &row, &err);
    // Added after the arguments have been bound, so this row takes none of them. The empty binding
    // keeps binds in step with fields, and the index noted here lets press recognise the row.
    dl.auto_row = static_cast<int>(dl.fields.size());
    dl.fields.push_back(row[0]);
    dl.binds.push_back(adime_binding());
  }
  dl.title = title ? title : "";
  dl.xcode = x;
  dl.ycode = y;
  dl.edit_w = edit_w;
  return run_dialog(dl);
}

}  // namespace

int adime_init(void) {
  // Allegro sets system_driver when it is installed, so null means there is nothing to build on
  // yet.
  if (!system_driver) return -1;
  g_last_idle = std::chrono::steady_clock::time_point();
  return 0;
}

int adime_lowlevel_dialogf(const char* title, int x, int y, int edit_w, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int r = open_with(title, x, y, edit_w, format, 0, ap);
  va_end(ap);
  return r;
}

int adime_dialogf(const char* title, int x, int y, int edit_w, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  int r = open_with(title, x, y, edit_w, format, 1, ap);
  va_end(ap);
  return r;
}
