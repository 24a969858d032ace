// Format parsing and value exchange of the dialog layer; no drawing here.
#include "adime_format.h"

#include <allegro.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// Turns a dialog format string into a list of fields, ties each field to the caller's variables,
// and moves values between those variables and the dialog's own copy. Parsing comes first, because
// binding walks the parsed fields to know which variadic arguments to read. Loading and storing
// then go through fields, bindings and values by the same index. The field carries the limits
// (range, buffer size, fixed entries) and the binding carries the pointers, so both are needed to
// clamp a value. Parse and bind errors come back as -1 with a message, and the output list is left
// empty.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t p = s.find(sep, start);
    if (p == std::string::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, p - start));
    start = p + 1;
  }
}

// Whole-string decimal integer with optional sign; 1 on success.
int parse_int(const std::string& s, int* out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') i++;
  size_t end = s.size();
  while (end > i && s[end - 1] == ' ') end--;
  if (i == end) return 0;
  bool neg = false;
  if (s[i] == '-' || s[i] == '+') {
    neg = s[i] == '-';
    i++;
  }
  if (i == end) return 0;
  long long v = 0;
  for (; i < end; i++) {
    if (s[i] < '0' || s[i] > '9') return 0;
    v = v * 10 + (s[i] - '0');
    // Stopping here keeps v far from overflow however many digits follow. The limit is one above
    // INT_MAX so that the digits of INT_MIN, 2147483648, get through before the sign is applied;
    // without a minus sign the range check below rejects them.
    if (v > 1LL + INT_MAX) return 0;
  }
  if (neg) v = -v;
  if (v < INT_MIN || v > INT_MAX) return 0;
  *out = static_cast<int>(v);
  return 1;
}

// Returns -1 so that a caller can report and leave in one statement. A null error pointer just
// drops the message.
int fail(std::string* error, size_t pos, const std::string& msg) {
  if (error) {
    char where[40];
    snprintf(where, sizeof where, "at offset %zu: ", pos);
    *error = where + msg;
  }
  return -1;
}

int parse_buttonrow(const std::string& args, adime_field* f, std::string* msg) {
  for (const std::string& tok : split(args, ';')) {
    adime_keydef key;
    // The order of the tests matters. A valid key is attached to the latest button, while a CTRL+
    // or ALT+ token that is no valid key, such as "CTRL+ENTER", is an error instead of silently
    // becoming a caption. Other near misses, such as "F13" or "Enter", do become captions.
    if (adime_parse_key(tok, &key)) {
      if (f->buttons.empty()) {
        *msg = "key \"" + tok + "\" before any button";
        return -1;
      }
      f->buttons.back().keys.push_back(key);
    } else if (tok.compare(0, 5, "CTRL+") == 0 || tok.compare(0, 4, "ALT+") == 0) {
      *msg = "unknown key \"" + tok + "\"";
      return -1;
    } else if (tok.empty()) {
      *msg = "empty button caption";
      return -1;
    } else {
      adime_rowbutton b;
      b.text = tok;
      f->buttons.push_back(b);
    }
  }
  return 0;
}

// Fills the kind-specific part of f from the specifier's name and args.
int parse_specifier(const std::string& name, const std::string& args, adime_field* f,
               std::string* msg) {
  if (name == "vlist") {
    f->kind = ADIME_VLIST;
  } else if (name == "list") {
    f->kind = ADIME_LIST;
    size_t comma = args.find(',');
    // Only the first comma is special: ",A,B;C" gives the entries "A,B" and "C". Without a comma
    // the whole argument is the list.
    std::string body = comma == std::string::npos ? args : args.substr(comma + 1);
    if (body.empty()) {
      *msg = "%list has no entries";
      return -1;
    }
    f->entries = split(body, ';');
  } else if (name == "pint") {
    f->kind = ADIME_PINT;
    if (args.empty()) {
      // Empty brackets mean the full int range, so the later clamping to lo..hi changes nothing.
      f->lo = INT_MIN;
      f->hi = INT_MAX;
    } else {
      std::vector<std::string> r = split(args, ',');
      if (r.size() != 2 || !parse_int(r[0], &f->lo) || !parse_int(r[1], &f->hi)) {
        *msg = "%pint needs [lo,hi], got [" + args + "]";
        return -1;
      }
      // Guarantees lo <= hi for each parsed %pint, which the clamping in adime_pint_from_text and
      // adime_store_values builds on.
      if (f->lo > f->hi) {
        *msg = "%pint range [" + args + "] is empty";
        return -1;
      }
    }
  } else if (name == "bool") {
    f->kind = ADIME_BOOL;
  } else if (name == "string") {
    f->kind = ADIME_STRING;
    // The lower bound of 1 leaves room for the terminating NUL. Empty brackets fail in parse_int,
    // so the size cannot be left out.
    if (!parse_int(args, &f->size) || f->size < 1 || f->size > ADIME_MAX_STRING) {
      *msg = "%string needs a buffer size of 1 to 4096, got [" + args + "]";
      return -1;
    }
  } else if (name == "line") {
    f->kind = ADIME_LINE;
  } else if (name == "nothing") {
    f->kind = ADIME_NOTHING;
  } else if (name == "button") {
    f->kind = ADIME_BUTTON;
    if (args.empty()) {
      *msg = "%button needs a caption";
      return -1;
    }
    f->text = args;
  } else if (name == "buttonrow") {
    f->kind = ADIME_BUTTONROW;
    if (parse_buttonrow(args, f, msg)) return -1;
    if (f->buttons.empty()) {
      *msg = "%buttonrow has no buttons";
      return -1;
    }
  } else {
    *msg = "unknown specifier %" + name;
    return -1;
  }
  return 0;
}

}  // namespace

// Names are case sensitive. *key is written only on success and may be null when only the yes or
// no is wanted.
int adime_parse_key(const std::string& name, adime_keydef* key) {
  adime_keydef k;
  std::string base = name;
  if (base.compare(0, 5, "CTRL+") == 0) {
    k.ctrl = 1;
    base = base.substr(5);
  } else if (base.compare(0, 4, "ALT+") == 0) {
    k.alt = 1;
    base = base.substr(4);
  }
  if (k.ctrl || k.alt) {
    // Just one prefix has been removed, so "CTRL+ALT+X" still holds "ALT+X" here and is rejected
    // for its length; a shortcut has at most one modifier.
    if (base.size() != 1) return 0;
    char c = base[0];
    if (c >= 'A' && c <= 'Z') {
      // Works because Allegro numbers KEY_A to KEY_Z without gaps, as it does the digits and F1 to
      // F12 used below.
      k.scancode = KEY_A + (c - 'A');
    } else if (c >= '0' && c <= '9') {
      k.scancode = KEY_0 + (c - '0');
    } else {
      return 0;
    }
  } else if (base == "ENTER") {
    k.scancode = KEY_ENTER;
  } else if (base == "ESC") {
    k.scancode = KEY_ESC;
  } else if (base == "SPACE") {
    k.scancode = KEY_SPACE;
  } else if (base.size() >= 2 && base.size() <= 3 && base[0] == 'F') {
    int n = 0;
    // parse_int accepts a sign, so "F+5" would pass as F5 without the test of base[1].
    if (!parse_int(base.substr(1), &n) || n < 1 || n > 12 || base[1] == '+' ||
        base[1] == '-')
      return 0;
    k.scancode = KEY_F1 + (n - 1);
  } else {
    return 0;
  }
  if (key) *key = k;
  return 1;
}

// Modifiers are only checked when the shortcut asks for them: a plain ENTER shortcut also matches
// while Ctrl or Alt is held.
int adime_key_matches(const adime_keydef& key, int readkey_code, int shifts) {
  int scan = (readkey_code >> 8) & 0xff;
  int ascii = readkey_code & 0xff;
  bool same = scan == key.scancode;
  // The keypad's Enter has its own scancode but counts as ENTER.
  if (key.scancode == KEY_ENTER && scan == KEY_ENTER_PAD) same = true;
  if (!same) return 0;
  if (key.ctrl) {
    // Ctrl with a letter puts 1 to 26 in the low byte, so CTRL+O is recognised by ASCII 15 even if
    // the shift flags no longer show Ctrl. Digits have no such code and depend on the flag.
    bool ctrl_code = key.scancode >= KEY_A && key.scancode <= KEY_Z &&
                     ascii == key.scancode - KEY_A + 1;
    if (!(shifts & KB_CTRL_FLAG) && !ctrl_code) return 0;
  }
  if (key.alt && !(shifts & KB_ALT_FLAG)) return 0;
  return 1;
}

int adime_parse_format(const char* fmt, std::vector<adime_field>* fields,
                       std::string* error) {
  fields->clear();
  if (!fmt) return fail(error, 0, "no format string");
  // Fields are handed over only once the whole format is read.
  std::vector<adime_field> out;
  // Collects plain text until a specifier takes it as its label; it is then cleared for the next
  // field.
  std::string label;
  size_t i = 0;
  size_t n = strlen(fmt);
  while (i < n) {
    if (fmt[i] != '%') {
      label += fmt[i++];
      continue;
    }
    if (i + 1 < n && fmt[i + 1] == '%') {
      label += '%';
      i += 2;
      continue;
    }
    // Errors point at the '%' itself: "ab%x" reports offset 2.
    size_t at = i;
    size_t j = i + 1;
    while (j < n && ((fmt[j] >= 'a' && fmt[j] <= 'z') || (fmt[j] >= 'A' && fmt[j] <= 'Z')))
      j++;
    std::string name(fmt + i + 1, j - i - 1);
    if (name.empty())
      return fail(error, at, "'%' without a specifier name (write %% for a percent sign)");
    if (j >= n || fmt[j] != '[')
      return fail(error, at, "%" + name + " is not followed by '['");
    // The first ']' ends the arguments, so they can't contain one. They are taken as written: "%%"
    // is only folded to "%" in label text.
    const char* close = strchr(fmt + j + 1, ']');
    if (!close)
      return fail(error, at, "%" + name + "[ has no closing ']'");
    std::string args(fmt + j + 1, close - (fmt + j + 1));
    adime_field f;
    f.label = label;
    std::string msg;
    if (parse_specifier(name, args, &f, &msg))
      return fail(error, at, msg);
    out.push_back(f);
    label.clear();
    i = static_cast<size_t>(close - fmt) + 1;
  }
  if (!label.empty()) {
    adime_field f;
    f.kind = ADIME_NOTHING;
    f.label = label;
    out.push_back(f);
  }
  *fields = std::move(out);
  return 0;
}

// Must agree with the va_arg calls in adime_bind_args; a new kind needs a case in both.
int adime_field_arg_count(const adime_field& f) {
  switch (f.kind) {
    case ADIME_VLIST: return 3;
    case ADIME_LIST:
    case ADIME_PINT:
    case ADIME_BOOL:
    case ADIME_STRING:
    case ADIME_BUTTON:
    case ADIME_BUTTONROW: return 1;
    case ADIME_LINE:
    case ADIME_NOTHING: return 0;
  }
  return 0;
}

// Each va_arg type must match what the caller passed, and every field must consume exactly its own
// arguments, or all later fields read the wrong ones. After the call ap may only be given to
// va_end.
int adime_bind_args(const std::vector<adime_field>& fields,
                    std::vector<adime_binding>* binds, va_list ap,
                    std::string* error) {
  binds->assign(fields.size(), adime_binding());
  for (size_t k = 0; k < fields.size(); k++) {
    const adime_field& f = fields[k];
    adime_binding& b = (*binds)[k];
    const char* bad = nullptr;
    switch (f.kind) {
      case ADIME_VLIST:
        b.ip = va_arg(ap, int*);
        b.list = va_arg(ap, char**);
        b.count = va_arg(ap, int);
        // A negative count is treated as an empty list, for which a null array is accepted.
        if (b.count < 0) b.count = 0;
        if (!b.ip) bad = "null selection pointer";
        else if (!b.list && b.count > 0) bad = "null entry array";
        break;
      case ADIME_LIST:
      case ADIME_PINT:
      case ADIME_BOOL:
        b.ip = va_arg(ap, int*);
        if (!b.ip) bad = "null int pointer";
        break;
      case ADIME_STRING:
        b.sp = va_arg(ap, char*);
        if (!b.sp) bad = "null text buffer";
        break;
      case ADIME_BUTTON:
        // A null callback is not an error here, unlike the null data pointers above.
        b.button_cb = va_arg(ap, int (*)(DIALOG*));
        break;
      case ADIME_BUTTONROW:
        b.row_cb = va_arg(ap, int (*)(DIALOG*, int));
        break;
      case ADIME_LINE:
      case ADIME_NOTHING:
        break;
    }
    if (bad) {
      if (error) {
        char buf[120];
        // Fields are counted from 1, and those without arguments count too.
        snprintf(buf, sizeof buf, "field %zu (\"%s\"): %s", k + 1, f.label.c_str(), bad);
        *error = buf;
      }
      binds->clear();
      return -1;
    }
  }
  return 0;
}

int adime_entry_count(const adime_field& f, const adime_binding& b) {
  if (f.kind == ADIME_LIST) return static_cast<int>(f.entries.size());
  if (f.kind == ADIME_VLIST) return b.count;
  return 0;
}

// The text still belongs to the field or to the caller's array, so the pointer must not be freed
// or kept beyond them. A bad index or a null entry gives "".
const char* adime_entry_text(const adime_field& f, const adime_binding& b, int index) {
  if (index < 0 || index >= adime_entry_count(f, b)) return "";
  if (f.kind == ADIME_LIST) return f.entries[index].c_str();
  const char* s = b.list[index];
  return s ? s : "";
}

int adime_pint_from_text(const char* text, int lo, int hi, int fallback) {
  long long v = fallback;
  if (text) {
    const char* p = text;
    while (*p == ' ') p++;
    bool neg = false;
    if (*p == '-' || *p == '+') {
      neg = *p == '-';
      p++;
    }
    if (*p >= '0' && *p <= '9') {
      v = 0;
      while (*p >= '0' && *p <= '9') {
        // Further digits are skipped once v reaches 100000000000. That is already beyond any int,
        // so the clamp below gives the same result and v cannot overflow.
        if (v < 100000000000LL) v = v * 10 + (*p - '0');
        p++;
      }
      if (neg) v = -v;
    }
  }
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  return static_cast<int>(v);
}

void adime_load_values(const std::vector<adime_field>& fields,
                       const std::vector<adime_binding>& binds,
                       std::vector<adime_value>* values) {
  values->assign(fields.size(), adime_value());
  for (size_t k = 0; k < fields.size() && k < binds.size(); k++) {
    const adime_field& f = fields[k];
    const adime_binding& b = binds[k];
    adime_value& v = (*values)[k];
    switch (f.kind) {
      case ADIME_VLIST:
      case ADIME_LIST: {
        int count = adime_entry_count(f, b);
        int sel = b.ip ? *b.ip : 0;
        // The order covers the empty list: count 0 turns the selection into -1, and the next line
        // makes it 0. With three entries a selection of 7 becomes 2.
        if (sel >= count) sel = count - 1;
        if (sel < 0) sel = 0;
        v.i = sel;
        break;
      }
      case ADIME_PINT:
        // Null text makes the function clamp the fallback, here the caller's number.
        v.i = adime_pint_from_text(nullptr, f.lo, f.hi, b.ip ? *b.ip : f.lo);
        break;
      case ADIME_BOOL:
        v.i = (b.ip && *b.ip) ? 1 : 0;
        break;
      case ADIME_STRING:
        if (b.sp) {
          // Reads at most size - 1 bytes, so a buffer without a NUL is not overrun. A NUL ends the
          // loop too, being below 32.
          for (int c = 0; c < f.size - 1; c++) {
            unsigned char ch = static_cast<unsigned char>(b.sp[c]);
            if (ch < 32 || ch > 126) break;
            v.s += static_cast<char>(ch);
          }
        }
        break;
      default:
        break;
    }
  }
}

void adime_store_values(const std::vector<adime_field>& fields,
                        const std::vector<adime_binding>& binds,
                        const std::vector<adime_value>& values) {
  // Stops at the shortest of the three lists, so an empty binding list after a failed bind writes
  // nothing.
  for (size_t k = 0; k < fields.size() && k < binds.size() && k < values.size(); k++) {
    const adime_field& f = fields[k];
    const adime_binding& b = binds[k];
    const adime_value& v = values[k];
    switch (f.kind) {
      case ADIME_VLIST:
      case ADIME_LIST: {
        int count = adime_entry_count(f, b);
        if (b.ip && count > 0) *b.ip = v.i < 0 ? 0 : (v.i >= count ? count - 1 : v.i);
        break;
      }
      case ADIME_PINT:
        if (b.ip) *b.ip = v.i < f.lo ? f.lo : (v.i > f.hi ? f.hi : v.i);
        break;
      case ADIME_BOOL:
        if (b.ip) *b.ip = v.i ? 1 : 0;
        break;
      case ADIME_STRING:
        if (b.sp && f.size > 0) {
          size_t len = v.s.size();
          // Leaves the last byte for the NUL: with size 4, "hello" is stored as "hel".
          if (len > static_cast<size_t>(f.size - 1)) len = f.size - 1;
          memcpy(b.sp, v.s.data(), len);
          b.sp[len] = '\0';
        }
        break;
      default:
        break;
    }
  }
}
