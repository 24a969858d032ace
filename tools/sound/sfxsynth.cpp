// sfxsynth: renders the game's sound effects from a text description.
//
//   sfxsynth <effects.txt> <output dir>
//
// Every "effect NN name" block in the description becomes the file
// sNN_name.wav (16-bit mono PCM) in the output directory.  An effect is a sum
// of layers; each layer is an oscillator or noise source with a pitch sweep,
// an amplitude envelope and an optional swept filter.  The finished effect is
// optionally reversed, echoed, normalised to a fixed peak and faded in and out
// over a few milliseconds so it never clicks.
//
// Description syntax (one statement a line, '#' starts a comment):
//   rate HZ                    sample rate of every effect (before any effect)
//   peak DB                    normalisation peak in dBFS (before any effect)
//   effect NN name             starts an effect
//     length S                 length in seconds
//     reverse                  reverse the mixed effect
//     echo DELAY FEEDBACK      feedback echo on the mix
//     drive D                  soft saturation of the mix (peak driven to D)
//     layer WAVE               starts a layer: sine square saw triangle
//                              noise crackle
//       start S / dur S        placement of the layer inside the effect
//       gain G                 relative level (before normalisation)
//       freq F0 [F1 [CURVE]]   pitch sweep in Hz; CURVE > 0 bends the sweep
//                              towards its end, < 0 towards its start
//       curve C                bend of both sweeps, as in freq
//       vib RATE SEMITONES     vibrato
//       trem RATE DEPTH        tremolo (depth 0..1)
//       fm RATIO I0 [I1]       sine frequency modulation, index swept I0->I1
//       harm A2 A3 ...         add harmonics 2,3,... with these levels
//       attack S               linear attack
//       hold S                 full level after the attack
//       decay S                exponential decay time constant (0: none)
//       release S              linear fade at the layer end
//       lowpass F0 [F1]        swept 2-pole low-pass
//       highpass F0 [F1]       swept 2-pole high-pass
//       bandpass F0 [F1] [Q]   swept band-pass
//       density N              crackle: clicks per second
//       seed N                 noise seed (layers are reproducible)
//       reverse                reverse this layer only
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "synthio.h"

namespace {

const double kPi = 3.14159265358979323846;

enum wavetyp { w_sine, w_square, w_saw, w_triangle, w_noise, w_crackle };
enum filtertyp { f_none, f_low, f_high, f_band };

struct layertyp {
    wavetyp wave = w_sine;
    double start = 0, dur = -1, gain = 1;
    double f0 = 440, f1 = -1, curve = 0;
    double vibrate = 0, vibdepth = 0;
    double tremrate = 0, tremdepth = 0;
    double fmratio = 0, fmi0 = 0, fmi1 = -1;
    std::vector<double> harm;
    double attack = 0.002, hold = 0, decay = 0, release = 0.01;
    filtertyp filter = f_none;
    double c0 = 1000, c1 = -1, q = 0.7;
    double density = 200;
    unsigned seed = 1;
    bool reverse = false;
};

struct effecttyp {
    std::string num, name;
    double length = 0.5;
    bool reverse = false;
    double echodelay = 0, echofb = 0;
    double drive = 0;
    std::vector<layertyp> layers;
};

struct rng {
    unsigned s;
    explicit rng(unsigned seed) : s(seed * 2654435761u + 12345u) {}
    double next() {  // uniform in [-1, 1)
        s = s * 1664525u + 1013904223u;
        return (double)(s >> 8) / (double)(1u << 23) - 1.0;
    }
};

// Interpolates a swept parameter: exponential for frequencies, bent by curve.
double sweep(double a, double b, double t, double curve) {
    if (b < 0 || b == a) return a;
    if (curve > 0) t = std::pow(t, 1.0 + curve);
    else if (curve < 0) t = 1.0 - std::pow(1.0 - t, 1.0 - curve);
    if (a > 0 && b > 0) return a * std::pow(b / a, t);
    return a + (b - a) * t;
}

double osc(wavetyp w, double ph) {  // ph in [0,1)
    switch (w) {
    case w_sine: return std::sin(2 * kPi * ph);
    case w_square: return ph < 0.5 ? 1.0 : -1.0;
    case w_saw: return 2.0 * ph - 1.0;
    case w_triangle: return ph < 0.5 ? 4.0 * ph - 1.0 : 3.0 - 4.0 * ph;
    default: return 0;
    }
}

std::vector<double> render_layer(const layertyp &l, double length, int rate) {
    double dur = l.dur < 0 ? length - l.start : l.dur;
    int n = std::max(0, (int)(dur * rate));
    std::vector<double> out(n, 0.0);
    rng r(l.seed);
    double ph = 0, mph = 0;
    double low = 0, band = 0;      // state-variable filter state
    double click = 0, clickenv = 0; // crackle state
    for (int i = 0; i < n; i++) {
        double t = (double)i / rate;
        double u = dur > 0 ? t / dur : 0;
        double f = sweep(l.f0, l.f1, u, l.curve);
        if (l.vibdepth != 0) f *= std::pow(2.0, l.vibdepth * std::sin(2 * kPi * l.vibrate * t) / 12.0);
        double v;
        if (l.wave == w_noise) {
            v = r.next();
        } else if (l.wave == w_crackle) {
            if ((r.next() + 1.0) * 0.5 < l.density / rate) {
                click = 0.3 + 0.7 * (r.next() + 1.0) * 0.5;
                clickenv = 1.0;
            }
            clickenv *= 0.993;
            v = click * clickenv * r.next();
        } else if (l.fmratio > 0) {
            double idx = sweep(l.fmi0, l.fmi1, u, 0);
            v = std::sin(2 * kPi * ph + idx * std::sin(2 * kPi * mph));
            mph += f * l.fmratio / rate;
            mph -= std::floor(mph);
        } else {
            v = osc(l.wave, ph);
            for (size_t h = 0; h < l.harm.size(); h++) {
                double hp = ph * (double)(h + 2);
                v += l.harm[h] * osc(l.wave, hp - std::floor(hp));
            }
        }
        ph += f / rate;
        ph -= std::floor(ph);

        if (l.filter != f_none) {
            double fc = sweep(l.c0, l.c1, u, l.curve);
            // Chamberlin state-variable filter, run twice per sample so that
            // it stays stable up to a quarter of the sample rate.
            fc = std::min(fc, rate * 0.25);
            double g = 2.0 * std::sin(kPi * fc / (2.0 * rate));
            double damp = 1.0 / std::max(0.5, l.q);
            double high = 0;
            for (int pass = 0; pass < 2; pass++) {
                high = v - low - damp * band;
                band += g * high;
                low += g * band;
            }
            if (l.filter == f_low) v = low;
            else if (l.filter == f_high) v = high;
            else v = band;
        }

        double a = 1.0;
        if (t < l.attack) a = t / l.attack;
        else if (l.decay > 0 && t > l.attack + l.hold) a = std::exp(-(t - l.attack - l.hold) / l.decay);
        if (l.release > 0 && t > dur - l.release) a *= std::max(0.0, (dur - t) / l.release);
        if (l.tremdepth > 0) a *= 1.0 - l.tremdepth * 0.5 * (1.0 - std::cos(2 * kPi * l.tremrate * t));
        out[i] = v * a * l.gain;
    }
    if (l.reverse) std::reverse(out.begin(), out.end());
    return out;
}

std::vector<double> render_effect(const effecttyp &e, int rate, double peakdb) {
    int n = (int)(e.length * rate);
    std::vector<double> mix(n, 0.0);
    for (const layertyp &l : e.layers) {
        std::vector<double> s = render_layer(l, e.length, rate);
        int off = (int)(l.start * rate);
        for (size_t i = 0; i < s.size() && off + (int)i < n; i++) mix[off + i] += s[i];
    }
    if (e.echodelay > 0) {
        int d = (int)(e.echodelay * rate);
        for (int i = d; i < n; i++) mix[i] += e.echofb * mix[i - d];
    }
    if (e.reverse) std::reverse(mix.begin(), mix.end());
    if (e.drive > 0) {
        // Soft saturation tames isolated peaks (clicks, cracks) so the body of
        // the sound is not left quiet by the peak normalisation.
        double peak = 0;
        for (double v : mix) peak = std::max(peak, std::fabs(v));
        if (peak > 0)
            for (double &v : mix) v = std::tanh(e.drive * v / peak);
    }
    // Remove any DC offset so the fades end exactly on silence.
    double mean = 0;
    for (double v : mix) mean += v;
    if (n > 0) mean /= n;
    for (double &v : mix) v -= mean;
    int fade = rate * 5 / 1000;
    for (int i = 0; i < fade && i < n; i++) {
        double g = (double)i / fade;
        mix[i] *= g;
        mix[n - 1 - i] *= g;
    }
    double peak = 0;
    for (double v : mix) peak = std::max(peak, std::fabs(v));
    double target = std::pow(10.0, peakdb / 20.0);
    if (peak > 0)
        for (double &v : mix) v *= target / peak;
    return mix;
}

// Quantises the mix to 16 bits, clipping at full scale.
std::vector<int16_t> to_pcm(const std::vector<double> &s) {
    std::vector<int16_t> pcm;
    pcm.reserve(s.size());
    for (double v : s) {
        long x = std::lround(v * 32767.0);
        pcm.push_back((int16_t)std::max(-32767L, std::min(32767L, x)));
    }
    return pcm;
}

wavetyp parse_wave(const std::string &w, int *ok) {
    static const char *names[] = {"sine", "square", "saw", "triangle", "noise", "crackle"};
    for (int i = 0; i < 6; i++)
        if (w == names[i]) return (wavetyp)i;
    *ok = 0;
    return w_sine;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sfxsynth <effects.txt> <output dir>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "sfxsynth: cannot read %s\n", argv[1]);
        return 1;
    }
    int rate = 44100;
    double peakdb = -1.0;
    std::vector<effecttyp> effects;
    std::string line;
    int lineno = 0;
    while (std::getline(in, line)) {
        lineno++;
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream ss(line);
        std::string key;
        if (!(ss >> key)) continue;
        int ok = 1;
        effecttyp *e = effects.empty() ? nullptr : &effects.back();
        layertyp *l = (e && !e->layers.empty()) ? &e->layers.back() : nullptr;
        if (key == "rate") ok = !!(ss >> rate) && rate >= 8000;
        else if (key == "peak") ok = !!(ss >> peakdb);
        else if (key == "effect") {
            effects.emplace_back();
            ok = !!(ss >> effects.back().num >> effects.back().name);
        } else if (!e) ok = 0;
        else if (key == "length") ok = !!(ss >> e->length) && e->length > 0;
        else if (key == "drive") ok = !!(ss >> e->drive) && e->drive > 0;
        else if (key == "echo") ok = !!(ss >> e->echodelay >> e->echofb);
        else if (key == "reverse" && !l) e->reverse = true;
        else if (key == "layer") {
            e->layers.emplace_back();
            std::string w;
            ok = !!(ss >> w);
            e->layers.back().wave = parse_wave(w, &ok);
        } else if (!l) ok = 0;
        else if (key == "reverse") l->reverse = true;
        else if (key == "start") ok = !!(ss >> l->start);
        else if (key == "dur") ok = !!(ss >> l->dur);
        else if (key == "gain") ok = !!(ss >> l->gain);
        else if (key == "freq") {
            std::vector<double> v = read_numbers(ss);
            ok = v.size() >= 1 && v.size() <= 3;
            if (ok) l->f0 = v[0];
            if (v.size() > 1) l->f1 = v[1];
            if (v.size() > 2) l->curve = v[2];
        }
        else if (key == "curve") ok = !!(ss >> l->curve);
        else if (key == "vib") ok = !!(ss >> l->vibrate >> l->vibdepth);
        else if (key == "trem") ok = !!(ss >> l->tremrate >> l->tremdepth);
        else if (key == "fm") {
            std::vector<double> v = read_numbers(ss);
            ok = v.size() >= 2 && v.size() <= 3;
            if (ok) { l->fmratio = v[0]; l->fmi0 = v[1]; }
            if (v.size() > 2) l->fmi1 = v[2];
        }
        else if (key == "harm") { l->harm = read_numbers(ss); ok = !l->harm.empty(); }
        else if (key == "attack") ok = !!(ss >> l->attack) && l->attack > 0;
        else if (key == "hold") ok = !!(ss >> l->hold);
        else if (key == "decay") ok = !!(ss >> l->decay);
        else if (key == "release") ok = !!(ss >> l->release);
        else if (key == "lowpass" || key == "highpass" || key == "bandpass") {
            l->filter = key == "lowpass" ? f_low : key == "highpass" ? f_high : f_band;
            std::vector<double> v = read_numbers(ss);
            ok = v.size() >= 1 && v.size() <= 3;
            if (ok) l->c0 = v[0];
            if (v.size() > 1) l->c1 = v[1];
            if (v.size() > 2) l->q = v[2];
        } else if (key == "density") ok = !!(ss >> l->density);
        else if (key == "seed") ok = !!(ss >> l->seed);
        else ok = 0;
        if (!ok) {
            std::fprintf(stderr, "%s:%d: cannot understand \"%s\"\n", argv[1], lineno, line.c_str());
            return 1;
        }
    }
    if (effects.empty()) {
        std::fprintf(stderr, "sfxsynth: no effect in %s\n", argv[1]);
        return 1;
    }
    for (const effecttyp &e : effects) {
        std::vector<double> s = render_effect(e, rate, peakdb);
        std::string path = std::string(argv[2]) + "/s" + e.num + "_" + e.name + ".wav";
        if (!write_wav16(path, to_pcm(s), rate)) {
            std::fprintf(stderr, "sfxsynth: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
