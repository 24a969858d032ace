// Small driver for the dialog layer: opens one of the game's dialogs in a
// 640x480 window over a patterned backdrop and prints what was written back.
// Used by tests/e2e/test_dialogs.sh and handy for looking at the dialogs.
//
//   adime_dialogdemo <scenario> [arguments]
//     setup [players bs hand]  "Game Setup" with its nested "Video/Sound Options"
//     player [name style]      "Player 1 Setup"
//     bet [max]                "How much do you want to bet?"
//     season                   "Season Change"
//     wacha [count]            "wacha want?"
//     element                  "Element"
//     bad                      a malformed format (must return an error at once)
//
// Output (stdout, one "key=value" per line): "ready" once the first dialog
// is up; for each dialog opened "button=x,y,w,h" (its last button) and
// "first=x,y,w,h" (its first object after the frame); then the values, the
// dialog's result, the idle callback's statistics and whether the screen
// under the dialog was restored. F12 during a dialog saves the screen to
// $DIALOGDEMO_SHOT (default dialogdemo_shot.bmp), as the game does.
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "adime.h"
#include "fonts.h"
#include "qfe.h"
#include "vorna.h"
#include "vorna_ai.h"

namespace {

using clk = std::chrono::steady_clock;

long g_calls = 0;
long g_max_gap_ms = 0;
clk::time_point g_last;
DIALOG* g_last_dialog = nullptr;
DIALOG* g_first_dialog = nullptr;
long g_calls_nested = 0;  // calls while a dialog other than the first was open
int g_f12_down = 0;
int g_lost_mode = 0;

void backdrop() {
  BITMAP* s = screen;
  for (int y = 0; y < SCREEN_H; y += 16)
    for (int x = 0; x < SCREEN_W; x += 16)
      rectfill(s, x, y, x + 15, y + 15,
               ((x + y) / 16) % 2 ? makecol(40, 70, 40) : makecol(60, 100, 60));
}

void demo_callback(DIALOG* d) {
  clk::time_point now = clk::now();
  if (g_calls > 0) {
    long gap = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - g_last).count());
    if (gap > g_max_gap_ms) g_max_gap_ms = gap;
    if (gap > 20 && getenv("DIALOGDEMO_GAPS")) fprintf(stderr, "gap %ld ms at call %ld\n", gap, g_calls);
  } else {
    printf("ready\n");
  }
  g_last = now;
  g_calls++;
  if (!g_first_dialog) g_first_dialog = d;
  if (d != g_first_dialog) g_calls_nested++;
  if (d != g_last_dialog) {
    // A new dialog: report where its last button is, so a test can click it.
    g_last_dialog = d;
    int last = -1;
    for (int i = 0; d[i].proc; i++)
      if (d[i].flags & D_EXIT) last = i;
    if (last >= 0)
      printf("button=%d,%d,%d,%d\n", d[last].x, d[last].y, d[last].w, d[last].h);
    if (d[0].proc && d[1].proc)  // the first control (or label) below the title
      printf("first=%d,%d,%d,%d\n", d[1].x, d[1].y, d[1].w, d[1].h);
  }
  fflush(stdout);
  // Screenshot on F12, taken when the key is released.
  if (key[KEY_F12]) {
    g_f12_down = 1;
  } else if (g_f12_down) {
    g_f12_down = 0;
    const char* name = getenv("DIALOGDEMO_SHOT");
    scare_mouse();
    save_bitmap(name ? name : "dialogdemo_shot.bmp", screen, nullptr);
    unscare_mouse();
  }
}

// The nested options dialog; like the game, it may switch the screen mode.
int g_gmode = 0, g_windowed = 1, g_ai_wait = 500, g_fast = 0, g_sfx = 200, g_allow_sfx = 1;
int g_music = 150, g_allow_music = 1, g_quality = 1, g_freq = 2, g_buffer = 8192;
int g_options_result = -100;

int options_cb(DIALOG*) {
  int old_mode = g_gmode;
  g_options_result = adime_dialogf(
      "Video/Sound Options", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160,
      "Graphics mode:%list[,640x480;800x600;1024x768]Windowed:%bool[]%line[]"
      "AI Wait (ms):%pint[0,5000]Fast Spinner:%bool[]%line[]"
      "SFX Volume [0-255]:%pint[0,255]Allow SFX:%bool[]"
      "Music Volume [0-255]:%pint[0,255]Allow Music:%bool[]%line[]"
      "Advanced Sound:%nothing[]Resample Quality: %list[,Poor;Normal;High]"
      "Music Freq: %list[,8000;11025;22050;44100]Music Buffer (bytes): %pint[1000,1000000]",
      &g_gmode, &g_windowed, &g_ai_wait, &g_fast, &g_sfx, &g_allow_sfx, &g_music,
      &g_allow_music, &g_quality, &g_freq, &g_buffer);
  if (g_gmode != old_mode) {
    static const int w[3] = {640, 800, 1024}, h[3] = {480, 600, 768};
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w[g_gmode], h[g_gmode], 0, 0) != 0) {
      g_lost_mode = 1;
      return ADIME_REDRAW;
    }
    backdrop();
  }
  show_mouse(screen);
  return ADIME_REDRAW;
}

int run(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "setup";
  auto arg = [&](int i, int def) { return argc > i ? atoi(argv[i]) : def; };
  int result = 0;
  if (!strcmp(what, "setup")) {
    int players = arg(2, 4), bs = arg(3, 2), hand = arg(4, 5);
    result = adime_lowlevel_dialogf(
        "Game Setup", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160,
        "Players [2-6]:%pint[2,6]Board Size:%list[,Tiny;Small;Medium;Large;Extra Large]"
        "Hand Size:%pint[3,6]Video/Sound:%button[Configure...]%buttonrow[OK;CTRL+O;ENTER]",
        &players, &bs, &hand, options_cb, ok_adime);
    printf("players=%d\nbs=%d\nhand=%d\n", players, bs, hand);
    printf("options_result=%d\n", g_options_result);
    printf("gmode=%d\nwindowed=%d\nai_wait=%d\nfast=%d\nsfx=%d\nallow_sfx=%d\n", g_gmode,
           g_windowed, g_ai_wait, g_fast, g_sfx, g_allow_sfx);
    printf("music=%d\nallow_music=%d\nquality=%d\nfreq=%d\nbuffer=%d\n", g_music,
           g_allow_music, g_quality, g_freq, g_buffer);
  } else if (!strcmp(what, "player")) {
    char name[26];
    snprintf(name, sizeof name, "%s", argc > 2 ? argv[2] : "Ann");
    int style = arg(3, 0);
    result = adime_lowlevel_dialogf("Player 1 Setup", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE,
                                    200,
                                    "Name:%string[26]Player Style:%vlist[]"
                                    "%buttonrow[OK;CTRL+O;ENTER]",
                                    name, &style, const_cast<char**>(ai_name_list),
                                    NUM_AI_KINDS, ok_adime);
    printf("name=%s\nstyle=%d\n", name, style);
  } else if (!strcmp(what, "bet")) {
    int max_bet = arg(2, 10), stake = 0;
    char edit[80];
    snprintf(edit, sizeof edit, "Amount [0-%i]: %%pint[0,%i]%%buttonrow[OK;CTRL+O;ENTER]",
             max_bet, max_bet);
    result = adime_lowlevel_dialogf("How much do you want to bet?", ADIME_ALIGN_CENTRE,
                                    ADIME_ALIGN_CENTRE, 200, edit, &stake, ok_adime);
    printf("stake=%d\n", stake);
  } else if (!strcmp(what, "season")) {
    int sc = 0;
    result = adime_lowlevel_dialogf("Season Change", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 140,
                                    "%list[,No Change;Spring;Summer;Fall;Winter]"
                                    "%buttonrow[OK;CTRL+O;ENTER]",
                                    &sc, ok_adime);
    printf("season=%d\n", sc);
  } else if (!strcmp(what, "wacha")) {
    static const char* menu[13] = {
        " $0. nothing",        " $1. random",           " $2. fill enemy with xenon",
        " $3. cards x2",       " $4. get new hand",     " $5. swap cards with enemy",
        " $6. 12 point gamble", " $7. 3 wilds",         " $8. fill all with xenon",
        " $9. clear board of card", "$10. 18 point gamble", "$11. 2 lightnigs",
        "$12. cards x3"};
    int count = arg(2, 13), pick = 0;
    result = adime_lowlevel_dialogf("wacha want?", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 240,
                                    "%vlist[]%buttonrow[OK;CTRL+O;ENTER]", &pick,
                                    const_cast<char**>(menu), count, ok_adime);
    printf("pick=%d\n", pick);
  } else if (!strcmp(what, "element")) {
    // The seven elements follow each other in the piece types, from wind.
    int pos = 0;
    result = adime_lowlevel_dialogf("Element", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160,
                                    "%vlist[]%buttonrow[OK;CTRL+O;ENTER]", &pos,
                                    const_cast<char**>(piecestr + wind), 7, ok_adime);
    printf("element=%d\n", pos + 1);
  } else if (!strcmp(what, "bad")) {
    int v = 7;
    result = adime_lowlevel_dialogf("Broken", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160,
                                    "Value:%pint[9,1]%buttonrow[OK;ENTER]", &v, ok_adime);
    printf("value=%d\n", v);
  } else {
    fprintf(stderr, "unknown scenario %s\n", what);
    return 2;
  }
  printf("result=%d\n", result);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (allegro_init() != 0) return 1;
  install_timer();
  install_keyboard();
  install_mouse();
  int depth = desktop_color_depth();
  set_color_depth(depth >= 15 ? depth : 32);
  if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) != 0) {
    fprintf(stderr, "no graphics mode: %s\n", allegro_error);
    return 1;
  }
  set_window_title("dialogdemo");
  fixup_datafile(font_data);
  if (!getenv("DIALOGDEMO_PLAIN_FONTS")) {
    adime_font = font_tiny;
    adime_title_font = font_bold;
    adime_button_font = font_bold;
  }
  if (adime_init() != 0) return 1;
  adime_callback = demo_callback;
  backdrop();
  show_mouse(screen);

  // What lies under the dialog, to check that it comes back.
  BITMAP* before = create_bitmap(SCREEN_W, SCREEN_H);
  scare_mouse();
  blit(screen, before, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
  unscare_mouse();

  int rc = run(argc, argv);

  int restored = 1;
  if (!screen) {
    restored = 0;
  } else if (SCREEN_W != before->w || SCREEN_H != before->h) {
    restored = -1;  // mode changed: nothing to compare with
  } else {
    scare_mouse();
    for (int y = 0; y < SCREEN_H && restored; y += 3)
      for (int x = 0; x < SCREEN_W; x += 3)
        if (getpixel(screen, x, y) != getpixel(before, x, y)) {
          restored = 0;
          break;
        }
    unscare_mouse();
  }
  printf("nested_callbacks=%ld\n", g_calls_nested);
  printf("callbacks=%ld\nmaxgap=%ld\nrestored=%d\nscreen=%dx%d\nlost_mode=%d\n", g_calls,
         g_max_gap_ms, restored, screen ? SCREEN_W : 0, screen ? SCREEN_H : 0, g_lost_mode);
  fflush(stdout);
  destroy_bitmap(before);
  return rc;
}
END_OF_MAIN()
