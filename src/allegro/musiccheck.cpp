// Structure checks of music files. Every offset and size a loader will
// follow is checked against the file's length, counts against the limits of
// the format, and packed pattern data is walked to its end.
#include "musiccheck.h"
#include "plain_file.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

int read_music_file(const char* path, std::vector<unsigned char>& data)
{
    data.clear();
    if (!path) return 0;
    char why[120];
    FILE* f = fopen_plain(path, why, sizeof why);  // never waits on a pipe
    if (!f) return 0;
    int ok = 0;
    if (fseek(f, 0, SEEK_END) == 0) {
        long len = ftell(f);
        if (len > 0 && len <= MAX_MUSIC_FILE && fseek(f, 0, SEEK_SET) == 0) {
            data.resize((size_t)len);
            ok = fread(data.data(), 1, data.size(), f) == data.size();
        }
    }
    fclose(f);
    if (!ok) data.clear();
    return ok;
}

namespace {

// A bounded view of the file: reads past the end give 0 and mark it bad.
struct reader {
    const unsigned char* b;
    size_t n;
    bool has(uint64_t off, uint64_t len) const { return off <= n && len <= n - off; }
    unsigned u8(uint64_t o) const { return o < n ? b[o] : 0; }
    unsigned le16(uint64_t o) const { return u8(o) | u8(o + 1) << 8; }
    uint32_t le32(uint64_t o) const { return le16(o) | (uint32_t)le16(o + 2) << 16; }
    unsigned be16(uint64_t o) const { return u8(o) << 8 | u8(o + 1); }
    uint32_t be32(uint64_t o) const { return (uint32_t)be16(o) << 16 | be16(o + 2); }
    bool tag(uint64_t o, const char* t) const
    {
        size_t l = strlen(t);
        return has(o, l) && memcmp(b + o, t, l) == 0;
    }
};

int bad(const char** why, const char* reason)
{
    if (why) *why = reason;
    return 0;
}

// ---------------------------------------------------------------------------
// Standard MIDI files: the header chunk and every track chunk lie inside.
int midi_ok(const reader& r, const char** why)
{
    if (!r.tag(0, "MThd")) return bad(why, "no MIDI header");
    uint32_t hl = r.be32(4);
    if (hl < 6 || !r.has(8, hl)) return bad(why, "MIDI header cut short");
    unsigned type = r.be16(8), tracks = r.be16(10);
    if (type > 1) return bad(why, "MIDI type not 0 or 1");
    if (tracks < 1 || tracks > 32) return bad(why, "MIDI track count out of range");
    uint64_t p = 8 + (uint64_t)hl;
    for (unsigned t = 0; t < tracks; t++) {
        if (!r.tag(p, "MTrk")) return bad(why, "MIDI track missing");
        uint32_t len = r.be32(p + 4);
        if (!r.has(p + 8, len)) return bad(why, "MIDI track cut short");
        p += 8 + (uint64_t)len;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Impulse Tracker.
const int IT_HEADER = 0xC0;

int it_envelope_ok(const reader& r, uint64_t o)
{
    unsigned flags = r.u8(o), nodes = r.u8(o + 1);
    if (nodes > 25) return 0;
    if (!(flags & 1)) return 1;
    if (nodes < 1) return 0;
    unsigned ls = r.u8(o + 2), le = r.u8(o + 3), ss = r.u8(o + 4), se = r.u8(o + 5);
    if ((flags & 2) && (ls > le || le >= nodes)) return 0;
    if ((flags & 4) && (ss > se || se >= nodes)) return 0;
    return 1;
}

int it_sample_ok(const reader& r, uint64_t o, const char** why)
{
    if (!r.has(o, 0x50) || !r.tag(o, "IMPS")) return bad(why, "IT sample header missing");
    unsigned flags = r.u8(o + 0x12);
    if (!(flags & 1)) return 1;  // no sample data
    uint64_t len = r.le32(o + 0x30);
    uint64_t lb = r.le32(o + 0x34), le = r.le32(o + 0x38);
    uint64_t sb = r.le32(o + 0x40), se = r.le32(o + 0x44);
    uint64_t ptr = r.le32(o + 0x48);
    if (len > 16u * 1024 * 1024) return bad(why, "IT sample too long");
    if ((flags & 0x10) && (lb >= le || le > len)) return bad(why, "IT sample loop outside the sample");
    if ((flags & 0x20) && (sb >= se || se > len)) return bad(why, "IT sustain loop outside the sample");
    int width = (flags & 2) ? 2 : 1, chans = (flags & 4) ? 2 : 1;
    if (flags & 8) {
        // Packed data: blocks of a 16-bit length, each unpacking to at most
        // 0x8000 bytes of sample.
        uint64_t per_block = 0x8000 / width, left = len * chans, p = ptr;
        while (left > 0) {
            if (!r.has(p, 2)) return bad(why, "IT packed sample cut short");
            uint64_t bl = r.le16(p);
            if (!r.has(p + 2, bl)) return bad(why, "IT packed sample cut short");
            p += 2 + bl;
            left -= left < per_block ? left : per_block;
        }
        return 1;
    }
    if (!r.has(ptr, len * width * chans)) return bad(why, "IT sample data cut short");
    return 1;
}

int it_instrument_ok(const reader& r, uint64_t o, unsigned cmwt, unsigned smpnum,
                     const char** why)
{
    if (cmwt < 0x200) {
        // The old instrument layout: 0x1E0 bytes with a volume envelope.
        if (!r.has(o, 0x1E0) || !r.tag(o, "IMPI")) return bad(why, "IT instrument missing");
        for (int k = 0; k < 120; k++)
            if (r.u8(o + 0x40 + 2 * k) > 119 || r.u8(o + 0x41 + 2 * k) > smpnum)
                return bad(why, "IT instrument maps a note to a missing sample");
        unsigned fl = r.u8(o + 0x11), ls = r.u8(o + 0x12), le = r.u8(o + 0x13);
        unsigned ss = r.u8(o + 0x14), se = r.u8(o + 0x15);
        if (((fl & 2) && (ls > le || le > 24)) || ((fl & 4) && (ss > se || se > 24)))
            return bad(why, "IT envelope loop out of range");
        return 1;
    }
    if (!r.has(o, 554) || !r.tag(o, "IMPI")) return bad(why, "IT instrument missing");
    for (int k = 0; k < 120; k++)
        if (r.u8(o + 0x40 + 2 * k) > 119 || r.u8(o + 0x41 + 2 * k) > smpnum)
            return bad(why, "IT instrument maps a note to a missing sample");
    for (int e = 0; e < 3; e++)
        if (!it_envelope_ok(r, o + 0x130 + 82 * e)) return bad(why, "IT envelope out of range");
    return 1;
}

int it_pattern_ok(const reader& r, uint64_t o, const char** why)
{
    if (o == 0) return 1;  // an empty pattern of 64 rows
    if (!r.has(o, 8)) return bad(why, "IT pattern header cut short");
    uint64_t len = r.le16(o);
    unsigned rows = r.le16(o + 2);
    if (rows < 1 || rows > 200) return bad(why, "IT pattern row count out of range");
    if (!r.has(o + 8, len)) return bad(why, "IT pattern data cut short");
    uint64_t p = o + 8, end = o + 8 + len;
    unsigned row = 0;
    unsigned char mask[64] = {0};
    uint64_t seen = 0;  // channels with an entry in this row
    while (row < rows) {
        if (p >= end) return bad(why, "IT pattern data ends inside a row");
        unsigned cv = r.u8(p++);
        if (cv == 0) {
            row++;
            seen = 0;
            continue;
        }
        unsigned ch = (cv - 1) & 63;
        // The loader reports a second entry for a channel in one row into a
        // file of its own in the current folder: such a song is refused.
        if (seen >> ch & 1) return bad(why, "IT pattern has two entries for a channel in one row");
        seen |= (uint64_t)1 << ch;
        if (cv & 128) {
            if (p >= end) return bad(why, "IT pattern data ends inside a row");
            mask[ch] = (unsigned char)r.u8(p++);
        }
        unsigned m = mask[ch];
        uint64_t need = ((m & 1) ? 1 : 0) + ((m & 2) ? 1 : 0) + ((m & 4) ? 1 : 0) + ((m & 8) ? 2 : 0);
        if (p + need > end) return bad(why, "IT pattern data ends inside a row");
        p += need;
    }
    return 1;
}

int it_ok(const reader& r, const char** why)
{
    if (!r.tag(0, "IMPM")) return bad(why, "no IT header");
    if (!r.has(0, IT_HEADER)) return bad(why, "IT header cut short");
    unsigned ordnum = r.le16(0x20), insnum = r.le16(0x22), smpnum = r.le16(0x24);
    unsigned patnum = r.le16(0x26), cmwt = r.le16(0x2A), special = r.le16(0x2E);
    if (ordnum > 256 || insnum > 99 || smpnum > 99 || patnum > 256)
        return bad(why, "IT counts out of range");
    uint64_t tables = IT_HEADER + (uint64_t)ordnum;
    if (!r.has(tables, 4ull * (insnum + smpnum + patnum))) return bad(why, "IT tables cut short");
    for (unsigned k = 0; k < ordnum; k++) {
        unsigned ord = r.u8(IT_HEADER + k);
        if (ord < 254 && ord >= patnum) return bad(why, "IT order names a missing pattern");
    }
    if (special & 1) {
        uint64_t ml = r.le16(0x36), mo = r.le32(0x38);
        if (!r.has(mo, ml)) return bad(why, "IT message cut short");
    }
    uint64_t t = tables;
    for (unsigned k = 0; k < insnum; k++, t += 4)
        if (!it_instrument_ok(r, r.le32(t), cmwt, smpnum, why)) return 0;
    for (unsigned k = 0; k < smpnum; k++, t += 4)
        if (!it_sample_ok(r, r.le32(t), why)) return 0;
    for (unsigned k = 0; k < patnum; k++, t += 4)
        if (!it_pattern_ok(r, r.le32(t), why)) return 0;
    return 1;
}

// ---------------------------------------------------------------------------
// FastTracker 2.
int xm_ok(const reader& r, const char** why)
{
    if (!r.tag(0, "Extended Module: ") || r.u8(37) != 0x1a) return bad(why, "no XM header");
    if (!r.has(0, 80)) return bad(why, "XM header cut short");
    uint64_t hsize = r.le32(60);
    unsigned songlen = r.le16(64), chans = r.le16(68), patnum = r.le16(70), insnum = r.le16(72);
    if (hsize < 20 + songlen || hsize > 276) return bad(why, "XM header size out of range");
    if (songlen < 1 || songlen > 256 || chans < 1 || chans > 64 || patnum > 256 || insnum > 128)
        return bad(why, "XM counts out of range");
    if (!r.has(60, hsize)) return bad(why, "XM header cut short");
    for (unsigned k = 0; k < songlen; k++)
        if (r.u8(80 + k) >= patnum && patnum > 0) return bad(why, "XM order names a missing pattern");
    uint64_t p = 60 + hsize;
    for (unsigned k = 0; k < patnum; k++) {
        if (!r.has(p, 9)) return bad(why, "XM pattern header cut short");
        uint64_t hl = r.le32(p);
        unsigned rows = r.le16(p + 5);
        uint64_t packed = r.le16(p + 7);
        if (hl < 9 || hl > 64 || rows < 1 || rows > 256) return bad(why, "XM pattern header out of range");
        if (!r.has(p + hl, packed)) return bad(why, "XM pattern data cut short");
        // Walk the packed notes: exactly rows x channels of them.
        uint64_t q = p + hl, end = p + hl + packed;
        if (packed > 0) {
            for (uint64_t cell = 0; cell < (uint64_t)rows * chans; cell++) {
                if (q >= end) return bad(why, "XM pattern data ends inside a row");
                unsigned c = r.u8(q);
                uint64_t need = 5;
                if (c & 0x80) {
                    need = 1;
                    for (int bit = 0; bit < 5; bit++) need += (c >> bit) & 1;
                }
                if (q + need > end) return bad(why, "XM pattern data ends inside a row");
                q += need;
            }
        }
        p += hl + packed;
    }
    for (unsigned k = 0; k < insnum; k++) {
        if (!r.has(p, 29)) return bad(why, "XM instrument cut short");
        uint64_t isize = r.le32(p);
        unsigned nsmp = r.le16(p + 27);
        if (isize < 29 || isize > 1024 || nsmp > 16) return bad(why, "XM instrument out of range");
        if (!r.has(p, isize)) return bad(why, "XM instrument cut short");
        uint64_t data = 0;
        if (nsmp > 0) {
            if (isize < 243) return bad(why, "XM instrument cut short");
            uint64_t shsize = r.le32(p + 29);
            if (shsize < 40 || shsize > 1024) return bad(why, "XM sample header size out of range");
            for (int kk = 0; kk < 96; kk++)
                if (r.u8(p + 33 + kk) >= nsmp) return bad(why, "XM instrument maps a note to a missing sample");
            unsigned vpts = r.u8(p + 225), ppts = r.u8(p + 226);
            if (vpts > 12 || ppts > 12) return bad(why, "XM envelope out of range");
            uint64_t s = p + isize;
            for (unsigned j = 0; j < nsmp; j++, s += shsize) {
                if (!r.has(s, shsize)) return bad(why, "XM sample header cut short");
                uint64_t len = r.le32(s), ls = r.le32(s + 4), ll = r.le32(s + 8);
                unsigned type = r.u8(s + 14);
                if (len > 64u * 1024 * 1024) return bad(why, "XM sample too long");
                if ((type & 3) && ll > 0 && (ls > len || ll > len - ls))
                    return bad(why, "XM sample loop outside the sample");
                if ((type & 0x10) && (len & 1)) return bad(why, "XM 16-bit sample of odd length");
                data += len;
            }
            p = s;
        } else {
            p += isize;
        }
        if (!r.has(p, data)) return bad(why, "XM sample data cut short");
        p += data;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Scream Tracker 3.
int s3m_pattern_ok(const reader& r, uint64_t o, const char** why)
{
    if (!r.has(o, 2)) return bad(why, "S3M pattern cut short");
    uint64_t len = r.le16(o);
    if (len < 2 || !r.has(o, len)) return bad(why, "S3M pattern cut short");
    uint64_t p = o + 2, end = o + len;
    for (int row = 0; row < 64;) {
        if (p >= end) return bad(why, "S3M pattern data ends inside a row");
        unsigned w = r.u8(p++);
        if (w == 0) {
            row++;
            continue;
        }
        uint64_t need = ((w & 32) ? 2 : 0) + ((w & 64) ? 1 : 0) + ((w & 128) ? 2 : 0);
        if (p + need > end) return bad(why, "S3M pattern data ends inside a row");
        p += need;
    }
    return 1;
}

int s3m_ok(const reader& r, const char** why)
{
    if (!r.tag(44, "SCRM") || r.u8(29) != 16) return bad(why, "no S3M header");
    unsigned ordnum = r.le16(32), insnum = r.le16(34), patnum = r.le16(36);
    if (ordnum > 256 || insnum > 99 || patnum > 256) return bad(why, "S3M counts out of range");
    uint64_t t = 0x60 + (uint64_t)ordnum;
    bool panning = r.u8(53) == 252;
    if (!r.has(0x60, ordnum + 2ull * (insnum + patnum) + (panning ? 32 : 0)))
        return bad(why, "S3M tables cut short");
    for (unsigned k = 0; k < ordnum; k++) {
        unsigned ord = r.u8(0x60 + k);
        if (ord < 254 && ord >= patnum) return bad(why, "S3M order names a missing pattern");
    }
    for (unsigned k = 0; k < insnum; k++, t += 2) {
        uint64_t o = (uint64_t)r.le16(t) * 16;
        if (!r.has(o, 0x50)) return bad(why, "S3M instrument cut short");
        unsigned type = r.u8(o);
        if (type > 7) return bad(why, "S3M instrument of unknown type");
        if (type != 1) continue;
        unsigned flags = r.u8(o + 0x1F);
        if (r.u8(o + 0x1E) != 0) return bad(why, "S3M packed samples are not supported");
        uint64_t seg = ((uint64_t)r.u8(o + 0x0D) << 16 | r.le16(o + 0x0E)) * 16;
        uint64_t len = r.le32(o + 0x10), lb = r.le32(o + 0x14), le = r.le32(o + 0x18);
        if (len > 64u * 1024 * 1024) return bad(why, "S3M sample too long");
        if ((flags & 1) && (lb >= le || le > len)) return bad(why, "S3M sample loop outside the sample");
        uint64_t bytes = len * ((flags & 4) ? 2 : 1) * ((flags & 2) ? 2 : 1);
        if (!r.has(seg, bytes)) return bad(why, "S3M sample data cut short");
    }
    for (unsigned k = 0; k < patnum; k++, t += 2) {
        uint64_t o = (uint64_t)r.le16(t) * 16;
        if (o != 0 && !s3m_pattern_ok(r, o, why)) return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// ProTracker and its kin: only files with a signature (31 samples); the old
// 15-sample files have none and cannot be told from any other bytes.
int mod_channels(const reader& r)
{
    static const struct { const char* tag; int ch; } tags[] = {
        {"M.K.", 4}, {"M!K!", 4}, {"FLT4", 4}, {"4CHN", 4}, {"6CHN", 6},
        {"8CHN", 8}, {"FLT8", 8}, {"OKTA", 8}, {"CD81", 8}};
    for (const auto& t : tags)
        if (r.tag(1080, t.tag)) return t.ch;
    unsigned a = r.u8(1080), b = r.u8(1081);
    if (a >= '1' && a <= '9' && b >= '0' && b <= '9' && r.tag(1082, "CH")) return (a - '0') * 10 + (b - '0');
    if (a >= '1' && a <= '9' && r.tag(1081, "CHN")) return a - '0';
    return 0;
}

int mod_ok(const reader& r, const char** why)
{
    if (!r.has(0, 1084)) return bad(why, "MOD header cut short");
    int chans = mod_channels(r);
    if (chans < 1 || chans > 32) return bad(why, "no MOD signature");
    unsigned songlen = r.u8(950);
    if (songlen < 1 || songlen > 128) return bad(why, "MOD song length out of range");
    unsigned maxpat = 0;
    for (int k = 0; k < 128; k++) {
        unsigned o = r.u8(952 + k);
        if (o > 127) return bad(why, "MOD order out of range");
        if (o > maxpat) maxpat = o;
    }
    uint64_t data = 0;
    for (int s = 0; s < 31; s++) {
        uint64_t o = 20 + 30 * (uint64_t)s;
        uint64_t len = 2ull * r.be16(o + 22), ls = 2ull * r.be16(o + 26), ll = 2ull * r.be16(o + 28);
        if (ll > 2 && (ls > len || ll > len - ls)) return bad(why, "MOD sample loop outside the sample");
        data += len;
    }
    uint64_t pats = (uint64_t)(maxpat + 1) * 64 * 4 * chans;
    if (!r.has(1084, pats + data)) return bad(why, "MOD file cut short");
    return 1;
}

}  // namespace

int midi_file_ok(const unsigned char* b, size_t n, const char** why) { return midi_ok({b, n}, why); }
int xm_file_ok(const unsigned char* b, size_t n, const char** why) { return xm_ok({b, n}, why); }
int it_file_ok(const unsigned char* b, size_t n, const char** why) { return it_ok({b, n}, why); }
int s3m_file_ok(const unsigned char* b, size_t n, const char** why) { return s3m_ok({b, n}, why); }
int mod_file_ok(const unsigned char* b, size_t n, const char** why) { return mod_ok({b, n}, why); }

int music_file_ok(int fmt, const unsigned char* b, size_t n, const char** why)
{
    switch (fmt) {
    case mus_midi: return midi_file_ok(b, n, why);
    case mus_xm: return xm_file_ok(b, n, why);
    case mus_it: return it_file_ok(b, n, why);
    case mus_s3m: return s3m_file_ok(b, n, why);
    case mus_mod: return mod_file_ok(b, n, why);
    }
    return bad(why, "unknown format");
}
