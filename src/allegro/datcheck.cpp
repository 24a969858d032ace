// Structure check of an Allegro datafile: see datcheck.h.
//
// Layout of a datafile (all numbers big-endian):
//   "slh!" + LZSS-packed rest, or "slh." + plain rest
//   "ALL."  object count  objects...
// where an object is
//   ("prop" type size bytes)*  type  packed-size  size  data
// and a negative size means the data is LZSS-packed and unpacks to -size
// bytes. A "FILE" object holds a nested object count and objects.
#include "datcheck.h"
#include "plain_file.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <vector>

namespace {

const int MAX_DEPTH = 4;           // nested datafiles
const long MAX_PROPERTY = 65536;   // bytes of one property string

int be32(const unsigned char* p)
{
    return (int)(((unsigned)p[0] << 24) | ((unsigned)p[1] << 16) | ((unsigned)p[2] << 8) | p[3]);
}

int be16(const unsigned char* p) { return (short)(((unsigned)p[0] << 8) | p[1]); }

void say(char* why, int why_len, const char* fmt, ...)
{
    if (!why || why_len <= 0) return;
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(why, why_len, fmt, ap);
    va_end(ap);
}

// Type id as text for messages, with unprintable bytes shown as '?'.
void type_text(int type, char out[5])
{
    for (int i = 0; i < 4; i++) {
        unsigned char c = (unsigned char)((unsigned)type >> (24 - 8 * i));
        out[i] = (c >= 32 && c < 127) ? (char)c : '?';
    }
    out[4] = 0;
}

struct Walker {
    char* why;
    int why_len;
    datobj_info* info;
    int max_info;
};

// Bytes per pixel the library reads for a picture of the given depth, or 0
// for a depth it cannot read.
int picture_bytes(int bits)
{
    switch (bits) {
    case 8: return 1;
    case 15: case 16: return 2;
    case 24: case 32: return 3;
    case -32: return 4;
    default: return 0;
    }
}

// Checks the contents of one object; fills o. Returns 1 if the library can
// read it.
int check_contents(Walker& w, int depth, int index, int type, const unsigned char* d, long n,
                   datobj_info& o);

// Checks count objects at p[0 .. n-1]. Returns the number of bytes used,
// or -1.
long walk_objects(Walker& w, int depth, const unsigned char* p, long n, int count, int top)
{
    long pos = 0;
    for (int i = 0; i < count; i++) {
        int type;
        for (;;) {
            if (n - pos < 4) {
                say(w.why, w.why_len, "object %d of %d: the file ends early", i, count);
                return -1;
            }
            type = be32(p + pos);
            pos += 4;
            if (type != DATCHECK_ID('p', 'r', 'o', 'p')) break;
            if (n - pos < 8) {
                say(w.why, w.why_len, "object %d: a property is cut off", i);
                return -1;
            }
            int plen = be32(p + pos + 4);
            pos += 8;
            if (plen < 0 || plen > MAX_PROPERTY || plen > n - pos) {
                say(w.why, w.why_len, "object %d: a property claims %d bytes", i, plen);
                return -1;
            }
            pos += plen;
        }
        if (n - pos < 8) {
            say(w.why, w.why_len, "object %d: its sizes are cut off", i);
            return -1;
        }
        long packed = be32(p + pos);
        long size = be32(p + pos + 4);
        pos += 8;
        if (packed < 0 || packed > n - pos) {
            say(w.why, w.why_len, "object %d claims %ld bytes, %ld are left", i, packed, n - pos);
            return -1;
        }
        datobj_info o;
        memset(&o, 0, sizeof o);
        o.type = type;
        int ok;
        if (size >= 0) {
            if (size != packed) {
                say(w.why, w.why_len, "object %d: sizes %ld and %ld differ", i, packed, size);
                return -1;
            }
            o.size = size;
            ok = check_contents(w, depth, i, type, p + pos, size, o);
        } else {
            long want = -size;
            if (want > DATCHECK_MAX_UNPACKED) {
                say(w.why, w.why_len, "object %d claims to unpack to %ld bytes", i, want);
                return -1;
            }
            std::vector<unsigned char> data((size_t)want);
            long got = datafile_unpack(p + pos, packed, data.data(), want);
            if (got != want) {
                say(w.why, w.why_len, "object %d unpacks to %ld of its %ld bytes", i, got, want);
                return -1;
            }
            o.size = want;
            ok = check_contents(w, depth, i, type, data.data(), want, o);
        }
        if (!ok) return -1;
        if (top && w.info && i < w.max_info) w.info[i] = o;
        pos += packed;
    }
    return pos;
}

int check_contents(Walker& w, int depth, int index, int type, const unsigned char* d, long n,
                   datobj_info& o)
{
    char tt[5];
    type_text(type, tt);
    if (type == DATCHECK_BITMAP || type == DATCHECK_ID('C', 'M', 'P', ' ') ||
        type == DATCHECK_ID('X', 'C', 'M', 'P')) {
        if (n < 6) {
            say(w.why, w.why_len, "picture %d: its header is cut off", index);
            return 0;
        }
        o.bits = be16(d);
        o.w = be16(d + 2);
        o.h = be16(d + 4);
        int bpp = picture_bytes(o.bits);
        if (!bpp) {
            say(w.why, w.why_len, "picture %d has a colour depth of %d", index, o.bits);
            return 0;
        }
        if (o.w < 1 || o.h < 1 || o.w > DATCHECK_MAX_SIDE || o.h > DATCHECK_MAX_SIDE) {
            say(w.why, w.why_len, "picture %d is %d x %d", index, o.w, o.h);
            return 0;
        }
        long need = 6 + (long)o.w * o.h * bpp;
        if (n < need) {
            say(w.why, w.why_len, "picture %d (%d x %d) has %ld of its %ld bytes", index, o.w,
                o.h, n, need);
            return 0;
        }
        return 1;
    }
    if (type == DATCHECK_SAMPLE) {
        if (n < 8) {
            say(w.why, w.why_len, "sample %d: its header is cut off", index);
            return 0;
        }
        int bits = be16(d);
        o.samp_channels = bits < 0 ? 2 : 1;
        o.samp_bits = bits < 0 ? -bits : bits;
        o.samp_freq = (int)(((unsigned)d[2] << 8) | d[3]);
        o.samp_len = be32(d + 4);
        if (o.samp_bits != 8 && o.samp_bits != 16) {
            say(w.why, w.why_len, "sample %d has %d bits", index, bits);
            return 0;
        }
        if (o.samp_len < 0 || o.samp_freq < 1) {
            say(w.why, w.why_len, "sample %d has length %ld at %d Hz", index, o.samp_len,
                o.samp_freq);
            return 0;
        }
        long need = 8 + o.samp_len * o.samp_channels * (o.samp_bits / 8);
        if (o.samp_len > DATCHECK_MAX_UNPACKED || n < need) {
            say(w.why, w.why_len, "sample %d (%ld frames) has %ld of its %ld bytes", index,
                o.samp_len, n, need);
            return 0;
        }
        return 1;
    }
    if (type == DATCHECK_FILE) {
        if (depth >= MAX_DEPTH) {
            say(w.why, w.why_len, "datafiles nested too deep");
            return 0;
        }
        if (n < 4) {
            say(w.why, w.why_len, "nested datafile %d: its count is cut off", index);
            return 0;
        }
        int count = be32(d);
        if (count < 0 || count > DATCHECK_MAX_OBJECTS || count > (n - 4) / 12) {
            say(w.why, w.why_len, "nested datafile %d claims %d objects", index, count);
            return 0;
        }
        return walk_objects(w, depth + 1, d + 4, n - 4, count, 0) >= 0;
    }
    if (type == DATCHECK_ID('P', 'A', 'L', ' ')) {
        if (n < 1024) {
            say(w.why, w.why_len, "palette %d has %ld of its 1024 bytes", index, n);
            return 0;
        }
        return 1;
    }
    // The library's readers for these types follow counts inside the data;
    // none of our datafiles uses them.
    if (type == DATCHECK_ID('F', 'O', 'N', 'T') || type == DATCHECK_ID('M', 'I', 'D', 'I') ||
        type == DATCHECK_ID('R', 'L', 'E', ' ') || type == DATCHECK_ID('J', 'P', 'E', 'G') ||
        type == DATCHECK_ID('P', 'N', 'G', ' ')) {
        say(w.why, w.why_len, "object %d has the type \"%s\", which is not read", index, tt);
        return 0;
    }
    // The loader ends its object list at this id: an object of it would
    // hide those after it.
    if (type == -1) {
        say(w.why, w.why_len, "object %d has the type of the list's end", index);
        return 0;
    }
    // Anything else is kept as raw bytes by the loader.
    return 1;
}

}  // namespace

namespace {

// Where unpacking stands: the next byte in, the next byte out, and the flag
// bits of the items left in the current group.
struct unpack_state {
    long ip = 0, op = 0;
    unsigned flags = 0;
};

// Unpacks LZSS data (a 4096-byte window, matches of 3 to 18 bytes, one flag
// byte per eight items: bit set, a literal byte; clear, a 12-bit position
// and a 4-bit length) from where st stands into out, which holds all that
// was unpacked before, up to out_max bytes. The window is the output itself:
// window slot s holds the byte last written while the window's write
// position was s, which moves on with every byte out; before the first 4096
// bytes, slots not yet written hold 0. With `whole`, stops before a match
// that does not fit, so that unpacking can go on into a larger buffer;
// without, writes what fits of it. Returns 1 when the input has ended.
int unpack(const unsigned char* in, long in_len, unsigned char* out, long out_max, unpack_state& st,
           bool whole)
{
    const int N = 4096, F = 18, THRESHOLD = 2;
    long ip = st.ip, op = st.op;
    unsigned flags = st.flags;
    int ended = 0;
    while (op < out_max) {
        unsigned flags_before = flags;
        long ip_before = ip;
        flags >>= 1;
        if (!(flags & 256)) {
            if (ip >= in_len) {
                ended = 1;
                break;
            }
            flags = in[ip++] | 0xFF00;
        }
        if (flags & 1) {
            if (ip >= in_len) {
                ended = 1;
                break;
            }
            out[op++] = in[ip++];
        } else {
            if (in_len - ip < 2) {
                ended = 1;
                break;
            }
            int i = in[ip] | ((in[ip + 1] & 0xF0) << 4);
            long len = (in[ip + 1] & 0x0F) + THRESHOLD + 1;
            if (len > out_max - op) {
                if (whole) {
                    flags = flags_before;
                    ip = ip_before;
                    break;
                }
                len = out_max - op;
            }
            ip += 2;
            // How far back in the output the match starts: from the write
            // position to slot i, a whole window when they are the same.
            int r = (int)((N - F + op) & (N - 1));
            long back = (r - i) & (N - 1);
            if (back == 0) back = N;
            if (op >= back) {
                for (long k = 0; k < len; k++, op++) out[op] = out[op - back];
            } else {
                for (long k = 0; k < len; k++, op++) out[op] = op >= back ? out[op - back] : 0;
            }
        }
    }
    st.ip = ip;
    st.op = op;
    st.flags = flags;
    return ended;
}

}  // namespace

long datafile_unpack(const unsigned char* in, long in_len, unsigned char* out, long out_max)
{
    unpack_state st;
    unpack(in, in_len, out, out_max, st, false);
    return st.op;
}

namespace {

// The check of a file's bytes; with `plain`, a file that passes is handed
// back there as a plain datafile (a packed one unpacked, after "slh.").
int check_bytes(const unsigned char* bytes, long len, datobj_info* info, int max_info, char* why,
                int why_len, std::vector<unsigned char>* plain)
{
    say(why, why_len, "%s", "");
    if (!bytes || len < 12) {
        say(why, why_len, "too short for a datafile (%ld bytes)", len < 0 ? 0 : len);
        return -1;
    }
    if (len > DATCHECK_MAX_FILE) {
        say(why, why_len, "too large for a datafile (%ld bytes)", len);
        return -1;
    }
    int magic = be32(bytes);
    std::vector<unsigned char> unpacked;
    const unsigned char* p = bytes + 4;
    long n = len - 4;
    if (magic == DATCHECK_ID('s', 'l', 'h', '!')) {
        // The packed size is not stored: unpack into a buffer that grows,
        // going on from where the last one was full. Its first four bytes
        // are kept for the mark of a plain datafile, so that it can be
        // handed back as one without a copy.
        const long head = 4;
        long cap = n * 4 + 4096;
        unpack_state st;
        for (;;) {
            if (cap > DATCHECK_MAX_UNPACKED) cap = DATCHECK_MAX_UNPACKED;
            unpacked.resize((size_t)(head + cap));
            if (unpack(p, n, unpacked.data() + head, cap, st, true)) {
                unpacked.resize((size_t)(head + st.op));
                break;
            }
            if (cap == DATCHECK_MAX_UNPACKED) {
                say(why, why_len, "unpacks to more than %ld bytes", (long)DATCHECK_MAX_UNPACKED);
                return -1;
            }
            cap *= 2;
        }
        memcpy(unpacked.data(), "slh.", head);
        p = unpacked.data() + head;
        n = (long)unpacked.size() - head;
    } else if (magic != DATCHECK_ID('s', 'l', 'h', '.')) {
        say(why, why_len, "not a datafile (it does not start with slh! or slh.)");
        return -1;
    }
    if (n < 8 || be32(p) != DATCHECK_ID('A', 'L', 'L', '.')) {
        say(why, why_len, "not a datafile (no ALL. mark)");
        return -1;
    }
    int count = be32(p + 4);
    // Every object takes at least twelve bytes: its type and two sizes.
    if (count < 0 || count > DATCHECK_MAX_OBJECTS || count > (n - 8) / 12) {
        say(why, why_len, "claims %d objects in %ld bytes", count, n - 8);
        return -1;
    }
    Walker w = {why, why_len, info, max_info};
    if (walk_objects(w, 0, p + 8, n - 8, count, 1) < 0) return -1;
    if (plain) {
        if (magic == DATCHECK_ID('s', 'l', 'h', '!')) {
            plain->swap(unpacked);
        } else {
            plain->assign(bytes, bytes + len);
        }
    }
    return count;
}

// The whole file at path in bytes; 0 with the reason when it cannot be read.
int read_file(const char* path, std::vector<unsigned char>& bytes, char* why, int why_len)
{
    // A pipe or a device in the file's place is refused, not waited on.
    char fail[120] = "no name";
    FILE* f = path ? fopen_plain(path, fail, sizeof fail) : nullptr;
    if (!f) {
        // A name that is there but no plain file cannot be read; one that
        // is not there cannot be opened.
        int there = path && errno != ENOENT && errno != EACCES;
        say(why, why_len, "cannot %s %s: %s", there ? "read" : "open", path ? path : "(no name)", fail);
        return 0;
    }
    unsigned char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, f)) > 0) {
        if ((long)(bytes.size() + got) > DATCHECK_MAX_FILE) {
            fclose(f);
            say(why, why_len, "%s is too large for a datafile", path);
            return 0;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    int failed = ferror(f);
    int err = errno;
    fclose(f);
    if (failed) {
        say(why, why_len, "cannot read %s: %s", path, strerror(err));
        return 0;
    }
    return 1;
}

}  // namespace

int datafile_check_memory(const unsigned char* bytes, long len, datobj_info* info, int max_info,
                          char* why, int why_len)
{
    return check_bytes(bytes, len, info, max_info, why, why_len, nullptr);
}

int datafile_check_objects(const char* path, datobj_info* info, int max_info, char* why,
                           int why_len)
{
    std::vector<unsigned char> bytes;
    if (!read_file(path, bytes, why, why_len)) return -1;
    return check_bytes(bytes.data(), (long)bytes.size(), info, max_info, why, why_len, nullptr);
}

int datafile_check_plain(const char* path, datobj_info* info, int max_info,
                         std::vector<unsigned char>& plain, char* why, int why_len)
{
    plain.clear();
    std::vector<unsigned char> bytes;
    if (!read_file(path, bytes, why, why_len)) return -1;
    return check_bytes(bytes.data(), (long)bytes.size(), info, max_info, why, why_len, &plain);
}

int datafile_check(const char* path, char* why, int why_len)
{
    return datafile_check_objects(path, nullptr, 0, why, why_len);
}
