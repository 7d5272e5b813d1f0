// The pitched effects: bounce, coin, shield and fanfare.
#include <cmath>

#include "filters.hpp"
#include "oscillators.hpp"
#include "sounds.hpp"

namespace snd {

Samples make_jump() {
    // A spring: the pitch springs up and wobbles as the wobble dies away.
    Samples s(samples_for(0.42));
    Oscillator body(Wave::triangle), twang(Wave::square, 0.3);
    Svf tone;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        double rise = 190 + 300 * (1 - std::exp(-t / 0.06));
        double wobble = 1 + 0.22 * std::exp(-t / 0.12) * std::sin(2 * pi * 19 * t);
        double hz = rise * wobble;
        double bright = tone.process(twang.next(hz), hz * 3, 0.9).low;
        s[i] = (0.75 * body.next(hz) + 0.35 * bright) * strike(t, 0.004, 0.11);
    }
    return s;
}

Samples make_coins() {
    // B5 then E6, the second ringing on with a bell's inharmonic partial.
    Samples s(samples_for(0.75));
    Oscillator pulse(Wave::square, 0.5), octave(Wave::sine), bell(Wave::sine);
    Svf soften;
    const double first = note_hz(83), second = note_hz(88), split = 0.075;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        bool late = t >= split;
        double hz = late ? second : first;
        double env = late ? strike(t - split, 0.002, 0.16) : held_note(t, 0.002, split - 0.006, 0.006);
        double body = soften.process(pulse.next(hz), 7000, 0.7).low;
        double ring =
            0.5 * octave.next(hz * 2) + (late ? 0.35 * bell.next(hz * 2.76) * strike(t - split, 0.001, 0.05) : 0);
        s[i] = (0.55 * body + 0.45 * ring) * env;
    }
    return s;
}

Samples make_shield() {
    // A rising open fifth, each voice doubled a few hertz apart so they beat
    // (the shimmer), a fast tremolo and sparkles on top.
    Samples s(samples_for(0.95));
    const double ratios[] = {1.0, 1.5, 2.0};
    Oscillator voices[6] = {Oscillator(Wave::sine),     Oscillator(Wave::sine), Oscillator(Wave::triangle),
                            Oscillator(Wave::triangle), Oscillator(Wave::sine), Oscillator(Wave::sine)};
    Oscillator sparkle(Wave::sine);
    Noise chance(0x5a1e1dULL);
    double sparkle_hz = 0, sparkle_start = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        double base = 330 * std::pow(2.0, std::min(t, 0.45) / 0.45);
        double sum = 0;
        for (int v = 0; v < 6; ++v) {
            double detune = (v % 2 ? 1 : -1) * 2.5;
            sum += voices[v].next(base * ratios[v / 2] + detune) / (1 + v / 2);
        }
        double tremolo = 1 - 0.3 * (0.5 + 0.5 * std::sin(2 * pi * 13 * t));
        if (i % samples_for(0.04) == 0 && chance.white() > 0) {
            sparkle_hz = chance.uniform(2200, 4200);
            sparkle_start = t;
        }
        double glint = sparkle_start >= 0 ? sparkle.next(sparkle_hz) * strike(t - sparkle_start, 0.002, 0.02) : 0;
        s[i] = (0.5 * sum * tremolo + 0.25 * glint) * held_note(t, 0.03, 0.55, 0.4);
    }
    return s;
}

Samples make_new_highscore() {
    // C5 E5 G5 climbing to a held C6 chord; the filter opens on each attack like brass.
    struct Note {
        double at, length;
        int midi;
    };
    const Note notes[] = {{0.00, 0.10, 72}, {0.12, 0.10, 76}, {0.24, 0.10, 79},
                          {0.36, 0.62, 84}, {0.36, 0.62, 79}, {0.36, 0.62, 88}};
    Samples s(samples_for(1.25));
    for (const Note& n : notes) {
        Samples voice(samples_for(n.length + 0.2));
        Oscillator saw(Wave::saw), under(Wave::square, 0.5);
        Svf brass;
        bool held = n.length > 0.3;
        for (std::size_t i = 0; i < voice.size(); ++i) {
            double t = seconds_at(i);
            double vibrato = held ? 1 + 0.006 * std::sin(2 * pi * 5.5 * t) * std::min(1.0, t / 0.2) : 1;
            double hz = note_hz(n.midi) * vibrato;
            double env = held_note(t, 0.012, n.length, 0.15);
            double cutoff = 900 + 3500 * strike(t, 0.03, 0.15);
            double tone = brass.process(saw.next(hz) + 0.3 * under.next(hz / 2), cutoff, 0.8).low;
            voice[i] = tone * env;
        }
        mix_into(s, voice, samples_for(n.at), held ? 0.5 : 0.7);
    }
    return s;
}

}  // namespace snd
