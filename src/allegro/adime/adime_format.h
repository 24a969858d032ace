// Inner workings of the dialog layer that need no display: the format
// parser, the binding of the variadic arguments to the fields, and the
// exchange of values between the caller's variables and a dialog's state.
//
// A format string is a run of fields. Each field is the text before it
// (its label) followed by a specifier %name[args]:
//
//   %vlist[]            list from an array     args: int* sel, char** entries, int count
//   %list[,A;B;C]       list of fixed entries  args: int* sel
//   %pint[lo,hi]        integer in lo..hi      args: int* value
//   %bool[]             check box              args: int* flag (0/1)
//   %string[n]          text, n-byte buffer    args: char* buffer (n bytes incl. NUL)
//   %line[]             separator              no args
//   %nothing[]          the label alone        no args
//   %button[Caption]    push button            args: int (*)(DIALOG*)
//   %buttonrow[...]     row of buttons         args: int (*)(DIALOG*, int)
//
// A literal percent sign is written "%%". Text after the last field is a
// label with no field (drawn like %nothing[]).
//
// %list: the entries follow the first ',' and are split at ';'.
// %buttonrow: tokens split at ';'. A token that names a key (upper case:
// ENTER, ESC, SPACE, F1..F12, CTRL+<letter or digit>, ALT+<letter or digit>)
// is a shortcut of the button before it; any other token starts a new button
// with that caption. "OK;CTRL+O;ENTER;Cancel;ESC" is two buttons.
#ifndef VORNA_ADIME_FORMAT_H
#define VORNA_ADIME_FORMAT_H

#include <cstdarg>
#include <string>
#include <vector>

struct DIALOG;

enum adime_kind {
  ADIME_VLIST,
  ADIME_LIST,
  ADIME_PINT,
  ADIME_BOOL,
  ADIME_STRING,
  ADIME_LINE,
  ADIME_NOTHING,
  ADIME_BUTTON,
  ADIME_BUTTONROW
};

// Largest %string buffer accepted; anything bigger is taken as a typo.
constexpr int ADIME_MAX_STRING = 4096;

// A keyboard shortcut: an Allegro scancode (KEY_*) and the modifiers it
// needs.
struct adime_keydef {
  int scancode = 0;
  int ctrl = 0;
  int alt = 0;
};

struct adime_rowbutton {
  std::string text;
  std::vector<adime_keydef> keys;
};

struct adime_field {
  adime_kind kind = ADIME_NOTHING;
  std::string label;                     // text before the specifier, as written
  std::vector<std::string> entries;      // %list
  int lo = 0, hi = 0;                    // %pint
  int size = 0;                          // %string: buffer bytes incl. NUL
  std::string text;                      // %button caption
  std::vector<adime_rowbutton> buttons;  // %buttonrow
};

// The caller's variables for one field, taken from the argument list.
struct adime_binding {
  int* ip = nullptr;                         // list/vlist/pint/bool
  char* sp = nullptr;                        // string
  char** list = nullptr;                     // vlist entries
  int count = 0;                             // vlist entry count
  int (*button_cb)(DIALOG*) = nullptr;       // %button
  int (*row_cb)(DIALOG*, int) = nullptr;     // %buttonrow
};

// The dialog's own copy of one field's value while it is open.
struct adime_value {
  int i = 0;        // selection, number or flag
  std::string s;    // text of a %string
};

// Parses fmt into fields. Returns 0, or -1 with a message in *error (which
// names the offending position) and an empty field list.
int adime_parse_format(const char* fmt, std::vector<adime_field>* fields,
                       std::string* error);

// Parses one key name ("ENTER", "CTRL+O", ...). Returns 1 if it is one.
int adime_parse_key(const std::string& name, adime_keydef* key);

// 1 if a key read from Allegro's keyboard buffer (readkey() format: scancode
// in the high byte, ASCII in the low byte) with the given key_shifts matches.
int adime_key_matches(const adime_keydef& key, int readkey_code, int shifts);

// How many variadic arguments a field takes.
int adime_field_arg_count(const adime_field& f);

// Takes the fields' arguments from ap, in field order. Returns 0, or -1 with
// a message when a required pointer is null.
int adime_bind_args(const std::vector<adime_field>& fields,
                    std::vector<adime_binding>* binds, va_list ap,
                    std::string* error);

// Number of entries of a list field (0 for other kinds) and the text of one.
int adime_entry_count(const adime_field& f, const adime_binding& b);
const char* adime_entry_text(const adime_field& f, const adime_binding& b,
                             int index);

// Variables -> dialog state. Values that cannot be shown are brought into
// range: list selections to 0..count-1, numbers to lo..hi, flags to 0/1,
// text cut to the buffer size (and at the first byte outside printable
// ASCII).
void adime_load_values(const std::vector<adime_field>& fields,
                       const std::vector<adime_binding>& binds,
                       std::vector<adime_value>* values);

// Dialog state -> variables. Numbers are clamped, text is cut to fit its
// buffer and always NUL-terminated; the selection of an empty list is not
// written.
void adime_store_values(const std::vector<adime_field>& fields,
                        const std::vector<adime_binding>& binds,
                        const std::vector<adime_value>& values);

// The number typed into a %pint field: optional sign and digits, clamped to
// lo..hi; text without digits gives fallback (clamped).
int adime_pint_from_text(const char* text, int lo, int hi, int fallback);

#endif
