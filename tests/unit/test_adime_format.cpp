// The dialog layer's format parser, argument binding and value exchange,
// with the format strings the game really uses. No display needed.
#include <gtest/gtest.h>

#include <allegro.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "screen.h"
#include "adime.h"
#include "adime_format.h"

namespace {

// Format strings of the dialogs, shared by the tests below: parsed into fields, bound to variables
// in field order, then used to load and store values. Text between one field's ']' and the next
// '%' is the label of the next field, so "Board Size:" belongs to the %list after it. The
// positions matter, as the tests index fields by their place here.
const char* const kGameSetup =
    "Players [2-6]:%pint[2,6]Board Size:%list[,Tiny;Small;Medium;Large;Extra Large]"
    "Hand Size:%pint[3,6]Video/Sound:%button[Configure...]%buttonrow[OK;CTRL+O;ENTER]";

// There is no button field here, and the %line[] and %nothing[] fields take no argument. They
// still take up a place in the parsed list, so field indexes and argument positions drift apart:
// allow music is field 9 but the eighth argument.
const char* const kOptions =
    "Graphics mode:%list[,640x480;800x600;1024x768]Windowed:%bool[]%line[]"
    "AI Wait (ms):%pint[0,5000]Fast Spinner:%bool[]%line[]"
    "SFX Volume [0-255]:%pint[0,255]Allow SFX:%bool[]"
    "Music Volume [0-255]:%pint[0,255]Allow Music:%bool[]%line[]"
    "Advanced Sound:%nothing[]Resample Quality: %list[,Poor;Normal;High]"
    "Music Freq: %list[,8000;11025;22050;44100]Music Buffer (bytes): %pint[1000,1000000]";

// The brackets of %vlist[] are empty because its entries come with the arguments, while %list
// carries its entries in the format, after a leading comma.
const char* const kPlayer = "Name:%string[26]Player Style:%vlist[]%buttonrow[OK;CTRL+O;ENTER]";
const char* const kSeason = "%list[,No Change;Spring;Summer;Fall;Winter]%buttonrow[OK;CTRL+O;ENTER]";
const char* const kPickList = "%vlist[]%buttonrow[OK;CTRL+O;ENTER]";

// The doubled %% survives snprintf as a single '%', so a bet of 10 gives "Amount [0-10]:
// %pint[0,10]" and then the button row. The fixed text is 49 characters and the number goes in
// twice, so even an 11-character int needs only 71 of the 80 bytes, plus the NUL.
std::string bet_format(int max_bet) {
  char edit[80];
  snprintf(edit, sizeof edit, "Amount [0-%i]: %%pint[0,%i]%%buttonrow[OK;CTRL+O;ENTER]", max_bet,
           max_bet);
  return edit;
}

// A failed parse is recorded with EXPECT, which doesn't stop the test, and the fields are returned
// anyway. Callers therefore check the kinds or the size with ASSERT before they index the result.
std::vector<adime_field> parse_ok(const char* fmt) {
  std::vector<adime_field> f;
  std::string err;
  EXPECT_EQ(0, adime_parse_format(fmt, &f, &err)) << fmt << ": " << err;
  return f;
}

// Turns a field list into one string such as "pint list pint", so that a single comparison checks
// both the number of fields and their order.
std::string kinds(const std::vector<adime_field>& fields) {
  // Indexed directly by the field's kind, so the order must match the kind values in
  // adime_format.h. A new kind needs its name at the same position here, or the lookup gives the
  // wrong name or runs past the array.
  static const char* names[] = {"vlist", "list", "pint", "bool", "string",
                                "line", "nothing", "button", "buttonrow"};
  std::string s;
  for (const adime_field& f : fields) s += std::string(s.empty() ? "" : " ") + names[f.kind];
  return s;
}

// Adds up how many variadic arguments the fields take. A %vlist counts three (selection, array,
// count) and a %line or %nothing none, so kPlayer gives 1 + 3 + 1 = 5.
int arg_total(const std::vector<adime_field>& fields) {
  int n = 0;
  for (const adime_field& f : fields) n += adime_field_arg_count(f);
  return n;
}

// Checks a row written as "OK;CTRL+O;ENTER": one button with two keys, because a word that reads
// as a key joins the caption before it. The ASSERTs guard the indexing below them, but a failure
// leaves only this helper and the calling test runs on.
void expect_ok_row(const adime_field& f) {
  ASSERT_EQ(ADIME_BUTTONROW, f.kind);
  ASSERT_EQ(1u, f.buttons.size());
  EXPECT_EQ("OK", f.buttons[0].text);
  ASSERT_EQ(2u, f.buttons[0].keys.size());
  EXPECT_EQ(KEY_O, f.buttons[0].keys[0].scancode);
  EXPECT_EQ(1, f.buttons[0].keys[0].ctrl);
  EXPECT_EQ(KEY_ENTER, f.buttons[0].keys[1].scancode);
  EXPECT_EQ(0, f.buttons[0].keys[1].ctrl);
}

// ---------------------------------------------------------------------------
// The game's formats.

TEST(AdimeFormat, GameSetup) {
  std::vector<adime_field> f = parse_ok(kGameSetup);
  // Must be an ASSERT: the checks below index f[0] to f[4], which would read past the vector if
  // fields were missing.
  ASSERT_EQ("pint list pint button buttonrow", kinds(f));
  EXPECT_EQ("Players [2-6]:", f[0].label);
  EXPECT_EQ(2, f[0].lo);
  EXPECT_EQ(6, f[0].hi);
  EXPECT_EQ("Board Size:", f[1].label);
  EXPECT_EQ((std::vector<std::string>{"Tiny", "Small", "Medium", "Large", "Extra Large"}),
            f[1].entries);
  EXPECT_EQ("Hand Size:", f[2].label);
  EXPECT_EQ(3, f[2].lo);
  EXPECT_EQ(6, f[2].hi);
  EXPECT_EQ("Video/Sound:", f[3].label);
  EXPECT_EQ("Configure...", f[3].text);
  EXPECT_EQ("", f[4].label);
  expect_ok_row(f[4]);
  EXPECT_EQ(5, arg_total(f));  // numplayers, bs, piecesowned, options callback, OK callback
}

TEST(AdimeFormat, VideoSoundOptions) {
  std::vector<adime_field> f = parse_ok(kOptions);
  ASSERT_EQ(
      "list bool line pint bool line pint bool pint bool line nothing list list pint",
      kinds(f));
  EXPECT_EQ("Graphics mode:", f[0].label);
  EXPECT_EQ((std::vector<std::string>{"640x480", "800x600", "1024x768"}), f[0].entries);
  EXPECT_EQ("Windowed:", f[1].label);
  // A line field has an empty label because nothing stands between the ']' before it and its own
  // '%'.
  EXPECT_EQ("", f[2].label);
  EXPECT_EQ("AI Wait (ms):", f[3].label);
  EXPECT_EQ(0, f[3].lo);
  EXPECT_EQ(5000, f[3].hi);
  EXPECT_EQ("SFX Volume [0-255]:", f[6].label);
  EXPECT_EQ(255, f[6].hi);
  EXPECT_EQ("Advanced Sound:", f[11].label);
  EXPECT_EQ("Resample Quality: ", f[12].label);  // the space is part of the label
  EXPECT_EQ((std::vector<std::string>{"Poor", "Normal", "High"}), f[12].entries);
  EXPECT_EQ("Music Freq: ", f[13].label);
  EXPECT_EQ((std::vector<std::string>{"8000", "11025", "22050", "44100"}), f[13].entries);
  EXPECT_EQ("Music Buffer (bytes): ", f[14].label);
  EXPECT_EQ(1000, f[14].lo);
  EXPECT_EQ(1000000, f[14].hi);
  EXPECT_EQ(11, arg_total(f));  // no buttons: adime_dialogf adds its own
}

TEST(AdimeFormat, PlayerSetupAndPrompts) {
  std::vector<adime_field> f = parse_ok(kPlayer);
  ASSERT_EQ("string vlist buttonrow", kinds(f));
  EXPECT_EQ("Name:", f[0].label);
  EXPECT_EQ(26, f[0].size);
  EXPECT_EQ("Player Style:", f[1].label);
  expect_ok_row(f[2]);
  EXPECT_EQ(5, arg_total(f));  // name, &ps, ai_name_list, 5, ok

  f = parse_ok(kSeason);
  ASSERT_EQ("list buttonrow", kinds(f));
  EXPECT_EQ("", f[0].label);
  EXPECT_EQ((std::vector<std::string>{"No Change", "Spring", "Summer", "Fall", "Winter"}),
            f[0].entries);
  EXPECT_EQ(2, arg_total(f));

  // "wacha want?", "which player?" and "Element" share one format.
  f = parse_ok(kPickList);
  ASSERT_EQ("vlist buttonrow", kinds(f));
  expect_ok_row(f[1]);
  EXPECT_EQ(4, arg_total(f));
}

// A limit of 0 is the edge case: it gives %pint[0,0], where both bounds are equal. That range
// holds one value and must parse, unlike [9,1] in the malformed formats, which holds none.
TEST(AdimeFormat, BetTemplateAfterSprintf) {
  struct {
    int max_bet;
    const char* label;
  } cases[] = {{10, "Amount [0-10]: "}, {3, "Amount [0-3]: "}, {0, "Amount [0-0]: "}};
  for (const auto& c : cases) {
    std::string fmt = bet_format(c.max_bet);
    std::vector<adime_field> f = parse_ok(fmt.c_str());
    ASSERT_EQ("pint buttonrow", kinds(f)) << fmt;
    EXPECT_EQ(c.label, f[0].label);
    EXPECT_EQ(0, f[0].lo);
    EXPECT_EQ(c.max_bet, f[0].hi);
    expect_ok_row(f[1]);
  }
}

// A doubled percent sign becomes one '%' in the label instead of starting a field. Text after the
// last field isn't lost: it becomes a "nothing" field of its own that takes no argument.
TEST(AdimeFormat, PercentSignsAndTrailingText) {
  std::vector<adime_field> f = parse_ok("100%% sure:%bool[]That is all.");
  ASSERT_EQ("bool nothing", kinds(f));
  EXPECT_EQ("100% sure:", f[0].label);
  EXPECT_EQ("That is all.", f[1].label);
  EXPECT_EQ(0, arg_total(std::vector<adime_field>{f[1]}));

  // An empty format is valid and gives no fields; a null one is an error, as
  // MalformedFormatsAreReported checks.
  f = parse_ok("");
  EXPECT_TRUE(f.empty());
}

// The words are read from left to right: ENTER and CTRL+O join OK, Cancel isn't a key name and so
// starts a second button, ESC joins that, and Help starts a third with no keys.
TEST(AdimeFormat, ButtonRowOfSeveralButtons) {
  std::vector<adime_field> f = parse_ok("%buttonrow[OK;ENTER;CTRL+O;Cancel;ESC;Help]");
  ASSERT_EQ(1u, f.size());
  ASSERT_EQ(3u, f[0].buttons.size());
  EXPECT_EQ("OK", f[0].buttons[0].text);
  EXPECT_EQ(2u, f[0].buttons[0].keys.size());
  EXPECT_EQ("Cancel", f[0].buttons[1].text);
  ASSERT_EQ(1u, f[0].buttons[1].keys.size());
  EXPECT_EQ(KEY_ESC, f[0].buttons[1].keys[0].scancode);
  EXPECT_EQ("Help", f[0].buttons[2].text);
  EXPECT_TRUE(f[0].buttons[2].keys.empty());
}

TEST(AdimeFormat, MalformedFormatsAreReported) {
  const char* bad[] = {
      "Value:%foo[]",                  // unknown specifier
      "Value:%pint",                   // no '['
      "Value:%pint[1,5",               // no ']'
      "Board:%list[,Tiny;Small",       // no ']'
      "Value:%pint[a,b]",              // not numbers
      "Value:%pint[5]",                // one bound
      "Value:%pint[1,2,3]",            // three bounds
      "Value:%pint[9,1]",              // empty range
      "Value:%pint[0,99999999999]",    // out of int range
      "Name:%string[]",                // no size
      "Name:%string[0]",               // no room for the NUL
      "Name:%string[99999]",           // absurd size
      "Board:%list[]",                 // no entries
      "Board:%list[,]",                // no entries
      "Go:%button[]",                  // no caption
      "%buttonrow[]",                  // no buttons
      "%buttonrow[CTRL+O;OK]",         // key before any button
      "%buttonrow[OK;CTRL+]",          // broken key
      "%buttonrow[OK;;ENTER]",         // empty caption
      "Half a percent: %",             // lone percent at the end
      "% [x]",                         // no specifier name
      "Players:%pint[2,6]Size:%list",  // good field, then a broken one
  };
  for (const char* fmt : bad) {
    // Starts with three fields in it, so the check for an empty list proves that a failed parse
    // clears the output. The last format in the table also proves that a good field before the
    // broken one isn't left behind.
    std::vector<adime_field> f(3);
    std::string err;
    EXPECT_EQ(-1, adime_parse_format(fmt, &f, &err)) << fmt;
    EXPECT_TRUE(f.empty()) << fmt;
    EXPECT_NE(std::string::npos, err.find("at offset")) << fmt << " -> " << err;
  }
  std::vector<adime_field> f;
  std::string err;
  // With no text to point into, only some message is asked for here, not an offset.
  EXPECT_EQ(-1, adime_parse_format(nullptr, &f, &err));
  EXPECT_FALSE(err.empty());
}

TEST(AdimeFormat, ErrorNamesTheOffendingField) {
  std::vector<adime_field> f;
  std::string err;
  ASSERT_EQ(-1, adime_parse_format("Players:%pint[2,6]Size:%lisst[,a]", &f, &err));
  // The offset counts from 0 to the '%' of the bad field: "Players:%pint[2,6]" is 18 characters
  // and "Size:" 5 more, which makes 23.
  EXPECT_NE(std::string::npos, err.find("offset 23")) << err;
  EXPECT_NE(std::string::npos, err.find("lisst")) << err;
}

// ---------------------------------------------------------------------------
// Keys.

TEST(AdimeKeys, Names) {
  struct {
    const char* name;
    int ok, scancode, ctrl, alt;
  } cases[] = {
      {"ENTER", 1, KEY_ENTER, 0, 0}, {"ESC", 1, KEY_ESC, 0, 0},
      {"SPACE", 1, KEY_SPACE, 0, 0}, {"CTRL+O", 1, KEY_O, 1, 0},
      {"CTRL+7", 1, KEY_7, 1, 0},    {"ALT+X", 1, KEY_X, 0, 1},
      {"F1", 1, KEY_F1, 0, 0},       {"F12", 1, KEY_F12, 0, 0},
      {"OK", 0, 0, 0, 0},            {"Enter", 0, 0, 0, 0},
      {"ctrl+o", 0, 0, 0, 0},        {"CTRL+OO", 0, 0, 0, 0},
      {"CTRL+", 0, 0, 0, 0},         {"F13", 0, 0, 0, 0},
      {"F0", 0, 0, 0, 0},            {"F+1", 0, 0, 0, 0},
      {"", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    adime_keydef k;
    // The result is 1 for a key and 0 for anything else, the other way round from
    // adime_parse_format and adime_bind_args, where 0 means success.
    EXPECT_EQ(c.ok, adime_parse_key(c.name, &k)) << c.name;
    // For a refused name nothing is promised about the contents of k, so its fields aren't
    // compared.
    if (!c.ok) continue;
    EXPECT_EQ(c.scancode, k.scancode) << c.name;
    EXPECT_EQ(c.ctrl, k.ctrl) << c.name;
    EXPECT_EQ(c.alt, k.alt) << c.name;
  }
}

// Codes are laid out as Allegro's readkey() gives them, with the scancode in the high byte and the
// character in the low one. Ctrl+O may arrive as character 15, O being the 15th letter, or as 'o'
// with the Ctrl flag set; both must match, and a plain 'o' must not.
TEST(AdimeKeys, Matching) {
  adime_keydef ctrl_o, enter, alt_x;
  ASSERT_TRUE(adime_parse_key("CTRL+O", &ctrl_o));
  ASSERT_TRUE(adime_parse_key("ENTER", &enter));
  ASSERT_TRUE(adime_parse_key("ALT+X", &alt_x));
  struct {
    const adime_keydef* key;
    int code, shifts, match;
    const char* what;
  } cases[] = {
      {&ctrl_o, (KEY_O << 8) | 15, 0, 1, "Ctrl+O as a control code"},
      {&ctrl_o, (KEY_O << 8) | 'o', KB_CTRL_FLAG, 1, "O with Ctrl held"},
      {&ctrl_o, (KEY_O << 8) | 'o', 0, 0, "plain o"},
      {&ctrl_o, (KEY_P << 8) | 16, KB_CTRL_FLAG, 0, "Ctrl+P"},
      {&enter, (KEY_ENTER << 8) | 13, 0, 1, "Enter"},
      {&enter, (KEY_ENTER_PAD << 8) | 13, 0, 1, "keypad Enter"},
      {&enter, (KEY_SPACE << 8) | ' ', 0, 0, "space"},
      {&alt_x, KEY_X << 8, KB_ALT_FLAG, 1, "Alt+X"},
      {&alt_x, (KEY_X << 8) | 'x', 0, 0, "plain x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.match, adime_key_matches(*c.key, c.code, c.shifts)) << c.what;
}

// ---------------------------------------------------------------------------
// Arguments.

int bind_vars(const std::vector<adime_field>& fields, std::vector<adime_binding>* binds,
         std::string* err, ...) {
  va_list ap;
  // The variadic arguments start after err, the last named parameter. They carry no type
  // information, so callers must pass exactly the pointers and counts that the fields expect, in
  // field order.
  va_start(ap, err);
  int r = adime_bind_args(fields, binds, ap, err);
  va_end(ap);
  return r;
}

// The two callbacks differ in signature: a single button's takes only the dialog, a button row's
// also takes an int. The binding tests compare their addresses and never call them.
int cb_a(DIALOG*) { return ADIME_REDRAW; }
int row_a(DIALOG*, int) { return ADIME_CLOSE; }

// Each field here takes one argument, so binding and argument share an index. The two callbacks
// end up in different members, button_cb and row_cb, according to the kind of field.
TEST(AdimeBind, GameSetupArgumentsInFieldOrder) {
  std::vector<adime_field> f = parse_ok(kGameSetup);
  int players = 4, bs = 2, hand = 5;
  std::vector<adime_binding> b;
  std::string err;
  ASSERT_EQ(0, bind_vars(f, &b, &err, &players, &bs, &hand, cb_a, row_a)) << err;
  ASSERT_EQ(5u, b.size());
  EXPECT_EQ(&players, b[0].ip);
  EXPECT_EQ(&bs, b[1].ip);
  EXPECT_EQ(&hand, b[2].ip);
  EXPECT_EQ(&cb_a, b[3].button_cb);
  EXPECT_EQ(&row_a, b[4].row_cb);
}

// The vlist takes three arguments, so the row callback is the fifth argument but the third
// binding. Bindings are indexed by field, not by argument.
TEST(AdimeBind, PlayerSetupTakesTheListTriple) {
  std::vector<adime_field> f = parse_ok(kPlayer);
  char name[26] = "Ann";
  int ps = 1;
  const char* styles[] = {"Human", "Stoopid", "Sparky", "Holes", "Mega-X"};
  std::vector<adime_binding> b;
  std::string err;
  ASSERT_EQ(0, bind_vars(f, &b, &err, name, &ps, styles, 5, row_a)) << err;
  EXPECT_EQ(name, b[0].sp);
  EXPECT_EQ(&ps, b[1].ip);
  EXPECT_EQ(const_cast<char**>(styles), b[1].list);
  EXPECT_EQ(5, b[1].count);
  EXPECT_EQ(&row_a, b[2].row_cb);
  // The format holds no entries for a vlist, so count and text come from the binding. An index
  // outside 0 to 4 gives an empty string rather than a read outside the array.
  EXPECT_EQ(5, adime_entry_count(f[1], b[1]));
  EXPECT_STREQ("Holes", adime_entry_text(f[1], b[1], 3));
  EXPECT_STREQ("", adime_entry_text(f[1], b[1], 5));  // past the end
  EXPECT_STREQ("", adime_entry_text(f[1], b[1], -1));
}

// Each null is cast to the pointer type its place expects, since the variadic call can't convert
// it. The error text names the field by its label, which tells the caller which argument was
// wrong.
TEST(AdimeBind, NullPointersAreRefused) {
  std::vector<adime_field> f = parse_ok(kPlayer);
  int ps = 0;
  const char* styles[] = {"Human"};
  std::vector<adime_binding> b;
  std::string err;
  EXPECT_EQ(-1, bind_vars(f, &b, &err, static_cast<char*>(nullptr), &ps, styles, 1, row_a));
  EXPECT_NE(std::string::npos, err.find("Name:")) << err;
  char name[26] = "";
  EXPECT_EQ(-1, bind_vars(f, &b, &err, name, static_cast<int*>(nullptr), styles, 1, row_a));
  EXPECT_EQ(-1, bind_vars(f, &b, &err, name, &ps, static_cast<char**>(nullptr), 1, row_a));
  // An empty list may come without an array (a "wacha want?" with no options).
  EXPECT_EQ(0, bind_vars(f, &b, &err, name, &ps, static_cast<char**>(nullptr), 0, row_a));
  EXPECT_EQ(0, b[1].count);
  // A negative count is bound as 0, an empty list, and isn't treated as an error.
  EXPECT_EQ(0, bind_vars(f, &b, &err, name, &ps, styles, -4, row_a));
  EXPECT_EQ(0, b[1].count);
}

// ---------------------------------------------------------------------------
// Values between variables and the dialog.

TEST(AdimeValues, NumberText) {
  // Leading digits count and the rest is dropped, so "12abc" gives 12. Text without a number, such
  // as "-" or "", gives the fallback. Whatever comes out is then brought into lo..hi: "abc" with
  // fallback 50 and a lower bound of 1000 gives 1000, and a number too big for an int gives the
  // upper bound.
  struct {
    const char* text;
    int lo, hi, fallback, want;
  } cases[] = {
      {"5", 2, 6, 4, 5},        {"9", 2, 6, 4, 6},           {"1", 2, 6, 4, 2},
      {"", 2, 6, 4, 4},         {"-", 0, 10, 3, 3},          {"007", 0, 10, 3, 7},
      {" 12", 0, 100, 0, 12},   {"12abc", 0, 100, 0, 12},    {"-5", 0, 10, 3, 0},
      {"-5", -10, 10, 3, -5},   {"99999999999999999999", 1000, 1000000, 8192, 1000000},
      {"abc", 1000, 1000000, 50, 1000},  // fallback is clamped too
      {nullptr, 0, 255, 300, 255},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.want, adime_pint_from_text(c.text, c.lo, c.hi, c.fallback))
        << (c.text ? c.text : "(null)");
}

// Loading clamps only the copies in the value list. Players 9 shows as 6, the upper bound, and
// list position 8 as 4, the last of five entries. The variables change only when the values are
// stored.
TEST(AdimeValues, LoadBringsValuesIntoRange) {
  std::vector<adime_field> f = parse_ok(kGameSetup);
  struct {
    int players, bs, hand;
    int want_players, want_bs, want_hand;
  } cases[] = {
      {4, 2, 5, 4, 2, 5},     // as they are
      {9, 8, 1, 6, 4, 3},     // board side 12 from the file gives position 8: "Extra Large"
      {-1, -1, 7, 2, 0, 6},   // a side of 3 or less: "Tiny"
  };
  for (const auto& c : cases) {
    int players = c.players, bs = c.bs, hand = c.hand;
    std::vector<adime_binding> b;
    std::string err;
    ASSERT_EQ(0, bind_vars(f, &b, &err, &players, &bs, &hand, cb_a, row_a));
    std::vector<adime_value> v;
    adime_load_values(f, b, &v);
    EXPECT_EQ(c.want_players, v[0].i);
    EXPECT_EQ(c.want_bs, v[1].i);
    EXPECT_EQ(c.want_hand, v[2].i);
    // Nothing is written by looking.
    EXPECT_EQ(c.players, players);
    EXPECT_EQ(c.bs, bs);
    // OK writes what was shown.
    adime_store_values(f, b, v);
    EXPECT_EQ(c.want_players, players);
    EXPECT_EQ(c.want_bs, bs);
    EXPECT_EQ(c.want_hand, hand);
  }
}

TEST(AdimeValues, OptionsWriteBackAndCancel) {
  std::vector<adime_field> f = parse_ok(kOptions);
  int gmode = 0, windowed = 1, wait = 500, fast = 0, sfx = 200, allow_sfx = 7, music = 150,
      allow_music = 0, quality = 1, freq = 2, buffer = 8192;
  std::vector<adime_binding> b;
  std::string err;
  ASSERT_EQ(0, bind_vars(f, &b, &err, &gmode, &windowed, &wait, &fast, &sfx, &allow_sfx, &music,
                    &allow_music, &quality, &freq, &buffer));
  std::vector<adime_value> start;
  adime_load_values(f, b, &start);
  // Values are indexed by field, so the two line fields before it count too and allow_sfx, the
  // sixth argument, is number 7. Its 7 loads as 1, and storing writes that 1 back.
  EXPECT_EQ(1, start[7].i);  // any non-zero flag shows as checked

  // The edits go into a copy, because start must keep the opening values for the cancel step at
  // the end.
  std::vector<adime_value> cur = start;
  cur[0].i = 2;                                                      // 1024x768
  cur[1].i = 0;                                                      // not windowed
  // Typed text goes through the field's own bounds before it is stored, so 7000 becomes 5000; the
  // current value serves as the fallback if the text has no number.
  cur[3].i = adime_pint_from_text("7000", f[3].lo, f[3].hi, cur[3].i);  // AI wait, clamped
  cur[9].i = 1;                                                      // allow music
  cur[13].i = 3;                                                     // 44100
  adime_store_values(f, b, cur);
  EXPECT_EQ(2, gmode);
  EXPECT_EQ(0, windowed);
  EXPECT_EQ(5000, wait);
  EXPECT_EQ(1, allow_music);
  EXPECT_EQ(3, freq);
  EXPECT_EQ(1, allow_sfx);
  EXPECT_EQ(8192, buffer);

  // Cancel puts the opening values back.
  adime_store_values(f, b, start);
  EXPECT_EQ(0, gmode);
  EXPECT_EQ(1, windowed);
  EXPECT_EQ(500, wait);
  EXPECT_EQ(0, allow_music);
  EXPECT_EQ(2, freq);
}

TEST(AdimeValues, TextFitsItsBuffer) {
  std::vector<adime_field> f = parse_ok(kPlayer);
  // The field is 26 bytes and the area 40, which leaves 14 guard bytes that show any write past
  // the field's size.
  char area[40];
  memset(area, 'X', sizeof area);
  char* name = area;  // 26 bytes are the field's, the rest must stay untouched
  // Four bytes, so that the NUL goes along; without it the text would run on into the X filling.
  memcpy(name, "Ann", 4);
  int ps = 0;
  const char* styles[] = {"Human", "Stoopid"};
  std::vector<adime_binding> b;
  std::string err;
  ASSERT_EQ(0, bind_vars(f, &b, &err, name, &ps, styles, 2, row_a));

  std::vector<adime_value> v;
  adime_load_values(f, b, &v);
  EXPECT_EQ("Ann", v[0].s);

  v[0].s = std::string(60, 'q');
  adime_store_values(f, b, v);
  // The size in %string[26] includes the NUL, so 60 typed characters are cut to 25.
  EXPECT_EQ(std::string(25, 'q'), std::string(name));
  for (size_t i = 26; i < sizeof area; i++) EXPECT_EQ('X', area[i]) << i;

  // A buffer without a NUL within its size is read no further than the field.
  memset(area, 'Y', sizeof area);
  adime_load_values(f, b, &v);
  EXPECT_EQ(std::string(25, 'Y'), v[0].s);

  // Bytes the fonts cannot show end the text.
  memcpy(name, "Bo\tb", 5);
  adime_load_values(f, b, &v);
  EXPECT_EQ("Bo", v[0].s);
}

// A selection outside the list moves to the nearest end: 5 of three entries shows as 2, and -1 as
// 0. An empty list has no position to store, so a selection of 3 shows as 0 but is still 3 after
// storing.
TEST(AdimeValues, ListSelections) {
  std::vector<adime_field> f = parse_ok(kPickList);
  const char* menu[] = {" $0. nothing", " $1. random", " $2. fill enemy with xenon"};
  struct {
    int count, sel, shown, stored;
  } cases[] = {
      {3, 0, 0, 0}, {3, 2, 2, 2}, {3, 5, 2, 2}, {3, -1, 0, 0},
      {0, 0, 0, 0},    // empty list: the selection stays as it was
      {0, 3, 0, 3},
  };
  for (const auto& c : cases) {
    int sel = c.sel;
    std::vector<adime_binding> b;
    std::string err;
    ASSERT_EQ(0, bind_vars(f, &b, &err, &sel, menu, c.count, row_a));
    std::vector<adime_value> v;
    adime_load_values(f, b, &v);
    EXPECT_EQ(c.shown, v[0].i) << c.count << " " << c.sel;
    adime_store_values(f, b, v);
    EXPECT_EQ(c.stored, sel) << c.count << " " << c.sel;
  }
}

// The dialog calls refuse bad input without opening anything (no graphics
// mode is needed to see that).
TEST(AdimeDialog, BadFormatOrArgumentsReturnError) {
  int v = 3;
  // The range 9 to 1 fails in the parser, before the arguments matter. The next call has a good
  // format and fails on its null pointer instead, so both checks are covered.
  EXPECT_EQ(ADIME_ERROR, adime_lowlevel_dialogf("Broken", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE,
                                                160, "Value:%pint[9,1]", &v));
  EXPECT_EQ(ADIME_ERROR, adime_dialogf("Broken", ADIME_ALIGN_CENTRE, ADIME_ALIGN_CENTRE, 160,
                                       "Value:%pint[1,9]", static_cast<int*>(nullptr)));
  // A good format with no graphics mode is refused as well.
  EXPECT_EQ(ADIME_ERROR, adime_lowlevel_dialogf("No screen", ADIME_ALIGN_CENTRE,
                                                ADIME_ALIGN_CENTRE, 160,
                                                "Value:%pint[1,9]%buttonrow[OK;ENTER]", &v, row_a));
  // None of the refused calls may write to the variable, so it still holds its first value.
  EXPECT_EQ(3, v);
}

// Compared as unsigned because the top bit is set: a literal such as 0x80000003 doesn't fit a
// 32-bit int and has an unsigned type, while the constants may be negative ints.
TEST(AdimeDialog, PlacementCodes) {
  EXPECT_EQ(0x80000003u, static_cast<unsigned>(ADIME_ALIGN_CENTRE));
  EXPECT_EQ(0x80000000u, static_cast<unsigned>(ADIME_REDRAW));
  EXPECT_EQ(-1, ADIME_CLOSE);
}

}  // namespace
