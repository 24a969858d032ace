// itwriter: turns a song description into an Impulse Tracker module.
//
//   itwriter <song.txt> <out.it> [<sample dir>]
//
// The description holds the instruments (synthesised here, no sample files),
// the tracks (groups of channels playing one instrument), reusable phrases,
// the sections (one pattern each) and the order in which they play.  When a
// sample directory is given, every synthesised sample is also written there
// as a WAV file so it can be inspected.
//
// Statements (one a line, '#' starts a comment):
//   include FILE                   reads FILE (beside this one) first
//   title TEXT                     song name (up to 25 characters)
//   tempo BPM / speed TICKS        initial tempo and ticks per row
//   globalvol 0..128 / mixvol 0..128
//   instrument NAME                starts an instrument; then:
//     kind oneshot|loop            decaying sample, or a looped sustained one
//     zones N N ...                MIDI notes at which a sample is rendered;
//                                  each note plays the nearest zone's sample
//     length S                     one-shot length in seconds
//     op RATIO AMP DECAY [FMRATIO FMINDEX FMDECAY]
//                                  one-shot: a sine partial at RATIO x pitch
//                                  with exponential decay (0: none), itself
//                                  frequency-modulated if FMRATIO is given
//     noise AMP DECAY low|high|band CUTOFF
//                                  one-shot: filtered noise
//     drop FACTOR TIME             one-shot: pitch starts FACTOR x higher and
//                                  falls back with time constant TIME
//     attack S                     one-shot: linear attack
//     keytrack K                   one-shot: decays shrink by (f/261.6)^K
//     wave sine|saw|square|triangle  loop: source waveform
//     bright HZ                    loop: harmonics fall off above HZ
//     maxfreq HZ                   loop: no harmonic above HZ
//     voices N SPREAD              loop: N detuned copies, SPREAD cents apart
//     env A D S R                  volume envelope in seconds (S 0..1)
//     nna cut|continue|off|fade    what a new note does to the old one
//     fadeout N                    fade speed after note off (0..256)
//     vibrato SPEED DEPTH          sample auto-vibrato
//     vol 0..64                    sample default volume
//   track NAME INSTRUMENT CHANNELS [pan 0..64] [vol 0..64] [note NOTE]
//   phrase NAME TOKENS...          reusable tokens, used as $NAME
//   section NAME ROWS              starts a pattern; then lines
//     TRACK: TOKENS...
//   order NAME NAME ...            the play order (several order lines add up)
//
// Tokens: C4:4@50 (note C4 = MIDI 60, 4 rows, volume 50; length and volume
// default to the previous ones), [C4 E4 G4]:8 (chord across the track's
// channels), r:4 (note off, then rest), -:4 (hold the sounding note),
// |x..o.X.. (one row per character: x hit, X accent, o soft, . nothing;
// plays the track's note), ( TOKENS )*N (repeat), $NAME (a phrase),
// $NAME@50 (a phrase at volume 50).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "synthio.h"

namespace {

const double kPi = 3.14159265358979323846;
const int kRate = 44100;
const double kMiddleC = 261.6255653;

struct optyp { double ratio = 1, amp = 1, decay = 0, fmratio = 0, fmindex = 0, fmdecay = 0; };
struct noisetyp { double amp = 0, decay = 0.1; int type = 0; double cutoff = 1000; };

struct samptyp {
    std::vector<int16_t> data;
    int loop = 0;        // 1: whole sample loops
    long c5speed = kRate;  // sample rate at which note C-5 (value 60) sounds right
    int root = 60;
};

struct instrtyp {
    std::string name;
    bool loop = false;
    std::vector<int> zones{60};
    double length = 1.5;
    std::vector<optyp> ops;
    std::vector<noisetyp> noises;
    double dropfactor = 1, droptime = 0.05, attack = 0.002, keytrack = 0.5;
    int wave = 1;  // 0 sine 1 saw 2 square 3 triangle
    double bright = 3000, maxfreq = 6000;
    int voices = 1;
    double spread = 0;
    bool env = false;
    double ea = 0.01, ed = 0.1, es = 1, er = 0.2;
    int nna = 0, fadeout = 0, vibspeed = 0, vibdepth = 0, vol = 64;
    std::vector<samptyp> samples;
    int firstsample = 0;  // 0-based index of its first sample in the module
};

struct tracktyp {
    std::string name;
    int instr = 0;
    int channels = 1, firstchannel = 0;
    int pan = 32, vol = 48, note = 60;
};

struct celltyp { int note = -1, instr = 0, vol = -1; };

struct sectiontyp {
    std::string name;
    int rows = 64;
    std::map<int, std::vector<std::string>> lines;  // track index -> tokens
};

struct songtyp {
    std::string title = "Vorna";
    int tempo = 120, speed = 6, globalvol = 128, mixvol = 48;
    std::vector<instrtyp> instruments;
    std::vector<tracktyp> tracks;
    std::map<std::string, std::vector<std::string>> phrases;
    std::vector<sectiontyp> sections;
    std::vector<std::string> order;
};

struct rng {
    uint32_t s = 0x12345678u;
    double next() {
        s = s * 1664525u + 1013904223u;
        return (double)(s >> 8) / (double)(1u << 23) - 1.0;
    }
};

int fail(const std::string &msg) {
    std::fprintf(stderr, "itwriter: %s\n", msg.c_str());
    return 0;
}

// ---------------------------------------------------------------- synthesis

std::vector<int16_t> to_pcm(std::vector<double> &s, double peak) {
    double m = 0;
    for (double v : s) m = std::max(m, std::fabs(v));
    std::vector<int16_t> out(s.size());
    double g = m > 0 ? peak * 32767.0 / m : 0;
    for (size_t i = 0; i < s.size(); i++) out[i] = (int16_t)std::lround(s[i] * g);
    return out;
}

samptyp render_oneshot(const instrtyp &in, int root) {
    double f = kMiddleC * std::pow(2.0, (root - 60) / 12.0);
    double kt = std::pow(f / kMiddleC, -in.keytrack);
    int n = (int)(in.length * kRate);
    std::vector<double> s(n, 0.0);
    for (const optyp &op : in.ops) {
        double ph = 0, mph = 0;
        for (int i = 0; i < n; i++) {
            double t = (double)i / kRate;
            double drop = 1 + (in.dropfactor - 1) * std::exp(-t / in.droptime);
            double fr = f * op.ratio * drop;
            if (fr > kRate * 0.45) break;
            double a = op.amp * (op.decay > 0 ? std::exp(-t / (op.decay * kt)) : 1.0);
            double v;
            if (op.fmratio > 0) {
                double idx = op.fmindex * (op.fmdecay > 0 ? std::exp(-t / (op.fmdecay * kt)) : 1.0);
                v = std::sin(2 * kPi * ph + idx * std::sin(2 * kPi * mph));
                mph += f * op.fmratio * drop / kRate;
                mph -= std::floor(mph);
            } else {
                v = std::sin(2 * kPi * ph);
            }
            ph += fr / kRate;
            ph -= std::floor(ph);
            s[i] += a * v;
        }
    }
    rng r;
    for (const noisetyp &nz : in.noises) {
        double low = 0, band = 0;
        double g = 2.0 * std::sin(kPi * std::min(nz.cutoff, kRate * 0.25) / (2.0 * kRate));
        for (int i = 0; i < n; i++) {
            double t = (double)i / kRate;
            double v = r.next();
            double high = 0;
            for (int pass = 0; pass < 2; pass++) {
                high = v - low - 1.2 * band;
                band += g * high;
                low += g * band;
            }
            v = nz.type == 0 ? low : nz.type == 1 ? high : band;
            s[i] += nz.amp * v * std::exp(-t / (nz.decay * kt));
        }
    }
    int att = std::max(1, (int)(in.attack * kRate));
    for (int i = 0; i < att && i < n; i++) s[i] *= (double)i / att;
    int fade = std::min(n, kRate / 50);  // the last 20 ms fade to silence
    for (int i = 0; i < fade; i++) s[n - 1 - i] *= (double)i / fade;
    samptyp out;
    out.data = to_pcm(s, 0.9);
    // rendered at the true pitch of its root note
    out.c5speed = std::lround(kRate * std::pow(2.0, (60 - root) / 12.0));
    out.root = root;
    return out;
}

// A looped sample: every partial of every voice completes a whole number of
// cycles in the loop, so the loop point is seamless.
samptyp render_loop(const instrtyp &in, int root) {
    double f = kMiddleC * std::pow(2.0, (root - 60) / 12.0);
    const int cycles = 200;
    int len = (int)std::lround(cycles * kRate / f);
    double fr = cycles * (double)kRate / len;  // actual pitch of the loop
    std::vector<double> s(len, 0.0);
    rng r;
    for (int v = 0; v < in.voices; v++) {
        double cents = in.voices > 1 ? in.spread * (v - (in.voices - 1) / 2.0) : 0;
        int vc = (int)std::lround(cycles * std::pow(2.0, cents / 1200.0));
        for (int k = 1; k * fr <= in.maxfreq; k++) {
            double a;
            switch (in.wave) {
            case 0: a = k == 1 ? 1 : 0; break;
            case 2: a = k % 2 ? 1.0 / k : 0; break;
            case 3: a = k % 2 ? 1.0 / (k * k) : 0; break;
            default: a = 1.0 / k; break;
            }
            if (a == 0) continue;
            double hf = k * fr;
            a /= 1.0 + (hf / in.bright) * (hf / in.bright);
            double phase = (r.next() + 1) * kPi;
            double w = 2 * kPi * k * vc / len;
            for (int i = 0; i < len; i++) s[i] += a * std::sin(w * i + phase);
        }
    }
    samptyp out;
    out.data = to_pcm(s, 0.9);
    out.loop = 1;
    out.c5speed = std::lround(kRate * kMiddleC / fr);
    out.root = root;
    return out;
}

void render_instrument(instrtyp &in) {
    in.samples.clear();
    for (int z : in.zones) in.samples.push_back(in.loop ? render_loop(in, z) : render_oneshot(in, z));
}

// ---------------------------------------------------------------- parsing

int parse_note(const std::string &t, int *note) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (t.empty() || t[0] < 'A' || t[0] > 'G') return 0;
    int n = semis[t[0] - 'A'];
    size_t i = 1;
    if (i < t.size() && t[i] == '#') { n++; i++; }
    else if (i < t.size() && t[i] == 'b') { n--; i++; }
    if (i >= t.size()) return 0;
    char *end = nullptr;
    long oct = std::strtol(t.c_str() + i, &end, 10);
    if (*end || oct < 0 || oct > 8) return 0;
    *note = (int)(12 * (oct + 1) + n);
    return *note >= 0 && *note <= 119;
}

int find_instr(const songtyp &s, const std::string &name) {
    for (size_t i = 0; i < s.instruments.size(); i++)
        if (s.instruments[i].name == name) return (int)i;
    return -1;
}

int find_track(const songtyp &s, const std::string &name) {
    for (size_t i = 0; i < s.tracks.size(); i++)
        if (s.tracks[i].name == name) return (int)i;
    return -1;
}

// Reads the rest of a line as tokens; a chord [C4 E4 G4]:8 is one token.
std::vector<std::string> tokens(std::istringstream &ss) {
    std::vector<std::string> v;
    std::string w;
    bool inchord = false;
    while (ss >> w) {
        if (inchord) v.back() += " " + w;
        else v.push_back(w);
        if (w.find('[') != std::string::npos) inchord = true;
        if (w.find(']') != std::string::npos) inchord = false;
    }
    return v;
}

int parse_song(const char *path, songtyp &song, int depth = 0) {
    std::ifstream in(path);
    if (!in) return fail(std::string("cannot read ") + path);
    if (depth > 4) return fail(std::string("includes nest too deep at ") + path);
    std::string line;
    int lineno = 0;
    instrtyp *ins = nullptr;
    sectiontyp *sec = nullptr;
    while (std::getline(in, line)) {
        lineno++;
        size_t hash = line.find('#');
        // '#' is also a sharp sign: only a '#' at the start of a word comments.
        while (hash != std::string::npos && hash > 0 && line[hash - 1] != ' ' && line[hash - 1] != '\t')
            hash = line.find('#', hash + 1);
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ss(line);
        std::string key;
        if (!(ss >> key)) continue;
        int ok = 1;
        std::string where = std::string(path) + ":" + std::to_string(lineno);
        if (key == "include") {
            std::string name, dir = path;
            ok = !!(ss >> name);
            size_t slash = dir.rfind('/');
            dir = slash == std::string::npos ? "" : dir.substr(0, slash + 1);
            if (ok && !parse_song((dir + name).c_str(), song, depth + 1)) return 0;
            ins = nullptr;
            sec = nullptr;
        } else if (key == "title") { std::getline(ss >> std::ws, song.title); }
        else if (key == "tempo") ok = !!(ss >> song.tempo) && song.tempo >= 32 && song.tempo <= 255;
        else if (key == "speed") ok = !!(ss >> song.speed) && song.speed >= 1 && song.speed <= 32;
        else if (key == "globalvol") ok = !!(ss >> song.globalvol);
        else if (key == "mixvol") ok = !!(ss >> song.mixvol);
        else if (key == "instrument") {
            song.instruments.emplace_back();
            ins = &song.instruments.back();
            sec = nullptr;
            ok = !!(ss >> ins->name);
        } else if (key == "track") {
            tracktyp t;
            std::string iname;
            ok = !!(ss >> t.name >> iname >> t.channels) && t.channels >= 1;
            t.instr = find_instr(song, iname);
            if (t.instr < 0) return fail(where + ": no instrument " + iname);
            std::string k, v;
            while (ok && ss >> k >> v) {
                if (k == "pan") t.pan = std::atoi(v.c_str());
                else if (k == "vol") t.vol = std::atoi(v.c_str());
                else if (k == "note") ok = parse_note(v, &t.note);
                else ok = 0;
            }
            t.firstchannel = song.tracks.empty() ? 0 : song.tracks.back().firstchannel + song.tracks.back().channels;
            song.tracks.push_back(t);
            ins = nullptr;
        } else if (key == "phrase") {
            std::string name;
            ok = !!(ss >> name);
            song.phrases[name] = tokens(ss);
        } else if (key == "section") {
            song.sections.emplace_back();
            sec = &song.sections.back();
            ins = nullptr;
            ok = !!(ss >> sec->name >> sec->rows) && sec->rows >= 1 && sec->rows <= 200;
        } else if (key == "order") {
            std::string w;
            while (ss >> w) song.order.push_back(w);
            sec = nullptr;
        } else if (key.back() == ':' && sec) {
            int t = find_track(song, key.substr(0, key.size() - 1));
            if (t < 0) return fail(where + ": no track " + key);
            for (const std::string &tok : tokens(ss)) sec->lines[t].push_back(tok);
        } else if (ins) {
            std::vector<double> v;
            if (key == "kind") {
                std::string k;
                ok = !!(ss >> k) && (k == "oneshot" || k == "loop");
                ins->loop = k == "loop";
            } else if (key == "zones") {
                ins->zones.clear();
                std::string z;
                while (ok && ss >> z) {
                    int n;
                    ok = parse_note(z, &n);
                    ins->zones.push_back(n);
                }
                ok = ok && !ins->zones.empty();
            } else if (key == "length") ok = !!(ss >> ins->length) && ins->length > 0.05;
            else if (key == "op") {
                v = read_numbers(ss);
                ok = v.size() == 3 || v.size() == 6;
                if (ok) {
                    optyp o;
                    o.ratio = v[0]; o.amp = v[1]; o.decay = v[2];
                    if (v.size() == 6) { o.fmratio = v[3]; o.fmindex = v[4]; o.fmdecay = v[5]; }
                    ins->ops.push_back(o);
                }
            } else if (key == "noise") {
                noisetyp nz;
                std::string type;
                ok = !!(ss >> nz.amp >> nz.decay >> type >> nz.cutoff) && nz.decay > 0;
                nz.type = type == "low" ? 0 : type == "high" ? 1 : type == "band" ? 2 : -1;
                ok = ok && nz.type >= 0;
                ins->noises.push_back(nz);
            } else if (key == "drop") ok = !!(ss >> ins->dropfactor >> ins->droptime) && ins->droptime > 0;
            else if (key == "attack") ok = !!(ss >> ins->attack);
            else if (key == "keytrack") ok = !!(ss >> ins->keytrack);
            else if (key == "wave") {
                std::string w;
                ss >> w;
                ins->wave = w == "sine" ? 0 : w == "saw" ? 1 : w == "square" ? 2 : w == "triangle" ? 3 : -1;
                ok = ins->wave >= 0;
            } else if (key == "bright") ok = !!(ss >> ins->bright) && ins->bright > 0;
            else if (key == "maxfreq") ok = !!(ss >> ins->maxfreq);
            else if (key == "voices") ok = !!(ss >> ins->voices >> ins->spread) && ins->voices >= 1;
            else if (key == "env") {
                v = read_numbers(ss);
                ok = v.size() == 4;
                if (ok) { ins->env = true; ins->ea = v[0]; ins->ed = v[1]; ins->es = v[2]; ins->er = v[3]; }
            } else if (key == "nna") {
                std::string w;
                ss >> w;
                ins->nna = w == "cut" ? 0 : w == "continue" ? 1 : w == "off" ? 2 : w == "fade" ? 3 : -1;
                ok = ins->nna >= 0;
            } else if (key == "fadeout") ok = !!(ss >> ins->fadeout);
            else if (key == "vibrato") ok = !!(ss >> ins->vibspeed >> ins->vibdepth);
            else if (key == "vol") ok = !!(ss >> ins->vol);
            else ok = 0;
        } else ok = 0;
        if (!ok) return fail(where + ": cannot understand \"" + line + "\"");
    }
    if (depth > 0) return 1;
    if (song.instruments.empty() || song.tracks.empty() || song.sections.empty() || song.order.empty())
        return fail(std::string(path) + ": needs instruments, tracks, sections and an order");
    return 1;
}

// Expands phrases and repeats into a flat token list.
int expand(const songtyp &song, const std::vector<std::string> &in, std::vector<std::string> &out, int depth) {
    if (depth > 8) return fail("phrases nest too deep");
    for (size_t i = 0; i < in.size(); i++) {
        const std::string &t = in[i];
        if (t[0] == '$') {
            std::string name = t.substr(1);
            size_t at = name.find('@');
            if (at != std::string::npos) {
                out.push_back(name.substr(at));  // sets the volume first
                name.erase(at);
            }
            auto it = song.phrases.find(name);
            if (it == song.phrases.end()) return fail("no phrase " + t);
            if (!expand(song, it->second, out, depth + 1)) return 0;
        } else if (t == "(") {
            int level = 1;
            size_t j = i + 1;
            for (; j < in.size(); j++) {
                if (in[j] == "(") level++;
                else if (in[j].rfind(")", 0) == 0 && --level == 0) break;
            }
            if (j >= in.size()) return fail("unclosed (");
            int times = 1;
            if (in[j].size() > 2 && in[j][1] == '*') times = std::atoi(in[j].c_str() + 2);
            std::vector<std::string> inner(in.begin() + i + 1, in.begin() + j);
            for (int k = 0; k < times; k++)
                if (!expand(song, inner, out, depth + 1)) return 0;
            i = j;
        } else {
            out.push_back(t);
        }
    }
    return 1;
}

// Fills the pattern cells of one track in a section.
int place_track(const songtyp &song, const sectiontyp &sec, int ti, std::vector<std::vector<celltyp>> &cells) {
    const tracktyp &tr = song.tracks[ti];
    std::vector<std::string> toks;
    auto it = sec.lines.find(ti);
    if (it == sec.lines.end()) {
        // A track that is silent in this section releases what it held.
        for (int c = 0; c < tr.channels; c++) cells[0][tr.firstchannel + c].note = 255;
        return 1;
    }
    if (!expand(song, it->second, toks, 0)) return 0;
    int row = 0, dur = 4, vol = tr.vol;
    std::string where = "section " + sec.name + ", track " + tr.name;
    for (const std::string &t : toks) {
        if (t[0] == '|') {
            for (size_t k = 1; k < t.size(); k++, row++) {
                if (row >= sec.rows) return fail(where + ": longer than the section");
                char c = t[k];
                if (c == '.') continue;
                int v = c == 'X' ? std::min(64, tr.vol * 5 / 4) : c == 'o' ? tr.vol * 3 / 5 : tr.vol;
                if (c != 'x' && c != 'X' && c != 'o') return fail(where + ": bad grid " + t);
                celltyp &cell = cells[row][tr.firstchannel];
                cell.note = tr.note;
                cell.instr = tr.instr + 1;
                cell.vol = v;
            }
            continue;
        }
        if (t[0] == '@') {
            vol = std::atoi(t.c_str() + 1);
            if (vol < 0 || vol > 64) return fail(where + ": bad volume " + t);
            continue;
        }
        std::string body = t;
        size_t at = body.find('@');
        if (at != std::string::npos) {
            vol = std::atoi(body.c_str() + at + 1);
            body.erase(at);
        }
        size_t colon = body.rfind(':');
        if (colon != std::string::npos) {
            dur = std::atoi(body.c_str() + colon + 1);
            body.erase(colon);
        }
        if (dur <= 0 || vol < 0 || vol > 64) return fail(where + ": bad token " + t);
        if (row + dur > sec.rows) return fail(where + ": longer than the section at " + t);
        std::vector<int> notes;
        if (body == "r") {
            for (int c = 0; c < tr.channels; c++) cells[row][tr.firstchannel + c].note = 255;
        } else if (body == "-") {
        } else {
            std::string inner = body;
            if (body[0] == '[') {
                if (body.back() != ']') return fail(where + ": bad chord " + t);
                inner = body.substr(1, body.size() - 2);
                for (char &ch : inner)
                    if (ch == ',') ch = ' ';
            }
            std::istringstream ns(inner);
            std::string nt;
            while (ns >> nt) {
                int n;
                if (!parse_note(nt, &n)) return fail(where + ": bad note " + nt);
                notes.push_back(n);
            }
            if (notes.empty() || (int)notes.size() > tr.channels)
                return fail(where + ": wrong number of notes in " + t);
            for (int c = 0; c < tr.channels; c++) {
                celltyp &cell = cells[row][tr.firstchannel + c];
                if (c < (int)notes.size()) {
                    cell.note = notes[c];
                    cell.instr = tr.instr + 1;
                    cell.vol = vol;
                } else {
                    cell.note = 255;
                }
            }
        }
        row += dur;
    }
    if (row < sec.rows)
        for (int c = 0; c < tr.channels; c++) cells[row][tr.firstchannel + c].note = 255;
    return 1;
}

// ---------------------------------------------------------------- writing

void write_empty_envelope(bytebuf &o) {
    for (int i = 0; i < 82; i++) o.u8(0);
}

void write_envelope(bytebuf &o, const songtyp &song, const instrtyp &in) {
    if (!in.env) {
        write_empty_envelope(o);
        return;
    }
    double tick = 2.5 / song.tempo;
    int ta = std::max(1, (int)std::lround(in.ea / tick));
    int td = ta + std::max(1, (int)std::lround(in.ed / tick));
    int tr = td + std::max(1, (int)std::lround(in.er / tick));
    int s = (int)std::lround(64 * in.es);
    int pts[4][2] = {{0, 0}, {ta, 64}, {td, s}, {tr, 0}};
    o.u8(1 | 4);  // on, with a sustain loop
    o.u8(4);      // nodes
    o.u8(0); o.u8(0);
    o.u8(2); o.u8(2);  // sustain on the third node
    for (int i = 0; i < 25; i++) {
        o.u8(i < 4 ? pts[i][1] : 0);
        o.u16(i < 4 ? pts[i][0] : 0);
    }
    o.u8(0);
}

std::vector<uint8_t> pack_pattern(const std::vector<std::vector<celltyp>> &cells) {
    bytebuf p;
    for (const auto &row : cells) {
        for (size_t c = 0; c < row.size(); c++) {
            const celltyp &cell = row[c];
            int mask = 0;
            if (cell.note >= 0) mask |= 1;
            if (cell.instr > 0) mask |= 2;
            if (cell.vol >= 0) mask |= 4;
            if (!mask) continue;
            p.u8((int)(c + 1) | 128);
            p.u8(mask);
            if (mask & 1) p.u8(cell.note);
            if (mask & 2) p.u8(cell.instr);
            if (mask & 4) p.u8(cell.vol);
        }
        p.u8(0);
    }
    return p.b;
}

int write_it(const songtyp &song, const char *path) {
    int nchannels = song.tracks.back().firstchannel + song.tracks.back().channels;
    if (nchannels > 64) return fail("more than 64 channels");

    std::vector<int> orders;
    for (const std::string &name : song.order) {
        int idx = -1;
        for (size_t i = 0; i < song.sections.size(); i++)
            if (song.sections[i].name == name) idx = (int)i;
        if (idx < 0) return fail("order names no section " + name);
        orders.push_back(idx);
    }
    if (orders.size() > 255) return fail("order too long");
    orders.push_back(255);
    if (orders.size() % 2) orders.push_back(255);

    std::vector<std::vector<uint8_t>> patterns;
    std::vector<int> prows;
    for (const sectiontyp &sec : song.sections) {
        std::vector<std::vector<celltyp>> cells(sec.rows, std::vector<celltyp>(nchannels));
        for (size_t t = 0; t < song.tracks.size(); t++)
            if (!place_track(song, sec, (int)t, cells)) return 0;
        patterns.push_back(pack_pattern(cells));
        prows.push_back(sec.rows);
    }

    std::vector<const samptyp *> samples;
    std::vector<const instrtyp *> owners;  // the instrument of each sample
    for (const instrtyp &in : song.instruments)
        for (const samptyp &s : in.samples) {
            samples.push_back(&s);
            owners.push_back(&in);
        }

    bytebuf o;
    o.str("IMPM", 4);
    o.str(song.title, 26);
    o.u16(0x1004);  // row highlight: beat 4, bar 16
    o.u16((int)orders.size());
    o.u16((int)song.instruments.size());
    o.u16((int)samples.size());
    o.u16((int)patterns.size());
    o.u16(0x0214);  // created with
    o.u16(0x0214);  // compatible with
    o.u16(1 | 4 | 8);  // stereo, instruments, linear slides
    o.u16(0);           // no message
    o.u8(song.globalvol);
    o.u8(song.mixvol);
    o.u8(song.speed);
    o.u8(song.tempo);
    o.u8(128);  // panning separation
    o.u8(0);
    o.u16(0);
    o.u32(0);
    o.u32(0);
    for (int c = 0; c < 64; c++) {
        int pan = 32 | 128;  // unused channels are disabled
        for (const tracktyp &t : song.tracks)
            if (c >= t.firstchannel && c < t.firstchannel + t.channels) pan = t.pan;
        o.u8(pan);
    }
    for (int c = 0; c < 64; c++) o.u8(64);
    for (int ord : orders) o.u8(ord);
    size_t instoffs = o.b.size();
    for (size_t i = 0; i < song.instruments.size(); i++) o.u32(0);
    size_t sampoffs = o.b.size();
    for (size_t i = 0; i < samples.size(); i++) o.u32(0);
    size_t patoffs = o.b.size();
    for (size_t i = 0; i < patterns.size(); i++) o.u32(0);

    for (size_t i = 0; i < song.instruments.size(); i++) {
        const instrtyp &in = song.instruments[i];
        o.put32(instoffs + 4 * i, (long)o.b.size());
        o.str("IMPI", 4);
        o.str("", 12);
        o.u8(0);
        o.u8(in.nna);
        o.u8(0);  // no duplicate check
        o.u8(0);
        o.u16(in.fadeout);
        o.u8(0); o.u8(60);  // no pitch-pan
        o.u8(128);          // instrument global volume
        o.u8(32 | 128);     // default pan not used: the channel pans
        o.u8(0); o.u8(0);   // no random volume or pan
        o.u16(0x0214);
        o.u8((int)in.samples.size());
        o.u8(0);
        o.str(in.name, 26);
        o.u8(0); o.u8(0);   // no filter
        o.u8(0); o.u8(0); o.u16(0);
        for (int n = 0; n < 120; n++) {
            // Each note plays the sample whose root is nearest.
            int best = 0;
            for (size_t z = 1; z < in.zones.size(); z++)
                if (std::abs(in.zones[z] - n) < std::abs(in.zones[best] - n)) best = (int)z;
            o.u8(n);
            o.u8(in.firstsample + best + 1);
        }
        write_envelope(o, song, in);
        write_empty_envelope(o);
        write_empty_envelope(o);
        o.u32(0);
    }

    std::vector<size_t> datafix;
    for (size_t i = 0; i < samples.size(); i++) {
        const samptyp &s = *samples[i];
        const instrtyp *owner = owners[i];
        o.put32(sampoffs + 4 * i, (long)o.b.size());
        o.str("IMPS", 4);
        o.str("", 12);
        o.u8(0);
        o.u8(64);                                  // sample global volume
        o.u8(1 | 2 | (s.loop ? 16 : 0));           // has data, 16-bit, loop
        o.u8(owner->vol);
        o.str(owner->name, 26);
        o.u8(1);                                   // signed samples
        o.u8(0);                                   // no default pan
        o.u32((long)s.data.size());
        o.u32(0);
        o.u32(s.loop ? (long)s.data.size() : 0);
        o.u32(s.c5speed);
        o.u32(0);
        o.u32(0);
        datafix.push_back(o.b.size());
        o.u32(0);
        o.u8(owner->vibspeed);
        o.u8(owner->vibdepth);
        o.u8(owner->vibspeed ? 64 : 0);            // vibrato sweep
        o.u8(0);                                   // sine vibrato
    }

    for (size_t i = 0; i < patterns.size(); i++) {
        o.put32(patoffs + 4 * i, (long)o.b.size());
        o.u16((int)patterns[i].size());
        o.u16(prows[i]);
        o.u32(0);
        o.b.insert(o.b.end(), patterns[i].begin(), patterns[i].end());
    }

    for (size_t i = 0; i < samples.size(); i++) {
        o.put32(datafix[i], (long)o.b.size());
        for (int16_t v : samples[i]->data) o.u16((uint16_t)v);
    }

    if (!write_bytes(path, o.b)) return fail(std::string("cannot write ") + path);
    return 1;
}

int write_wav(const std::string &path, const std::vector<int16_t> &s) {
    if (!write_wav16(path, s, kRate)) return fail("cannot write " + path);
    return 1;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: itwriter <song.txt> <out.it> [<sample dir>]\n");
        return 2;
    }
    songtyp song;
    if (!parse_song(argv[1], song)) return 1;
    // Only the instruments that a track plays go into the module.
    std::vector<instrtyp> used;
    for (size_t i = 0; i < song.instruments.size(); i++) {
        bool play = false;
        for (tracktyp &t : song.tracks)
            if (t.instr == (int)i) {
                t.instr = (int)used.size();
                play = true;
            }
        if (play) used.push_back(song.instruments[i]);
    }
    song.instruments = used;
    int first = 0;
    for (instrtyp &in : song.instruments) {
        if (!in.loop && in.ops.empty() && in.noises.empty())
            return !fail("instrument " + in.name + " has no sound");
        render_instrument(in);
        in.firstsample = first;
        first += (int)in.samples.size();
        if (argc == 4)
            for (const samptyp &s : in.samples)
                if (!write_wav(std::string(argv[3]) + "/" + in.name + "_" + std::to_string(s.root) + ".wav", s.data))
                    return 1;
    }
    if (first > 99) return !fail("more than 99 samples");
    if (!write_it(song, argv[2])) return 1;
    return 0;
}
