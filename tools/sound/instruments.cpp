/*
 * Renders each note or drum hit into a buffer of its own: a loop over the samples takes the time,
 * runs oscillators or noise, in places through filters, and shapes the result with an envelope.
 * Oscillators and filters carry state from one sample to the next, so they are local to each call
 * and the samples must be made in order. The levels are set later, when make_music mixes the
 * buffers into its loop.
 */
#include "instruments.hpp"

#include <cmath>

#include "filters.hpp"
#include "oscillators.hpp"

namespace snd {
namespace {

constexpr double lead_release = 0.06;

}  // namespace

Samples lead_note(int midi, double seconds) {
    Samples s(samples_for(seconds + lead_release));
    Oscillator pulse(Wave::square, 0.3), sub(Wave::triangle);
    Svf soften;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        // Vibrato only on notes long enough to be held.
        double vib = 1 + 0.005 * std::sin(2 * pi * 6 * t) * std::min(1.0, std::max(0.0, t - 0.15) / 0.1);
        double hz = note_hz(midi) * vib;
        double tone = soften.process(pulse.next(hz), 2600, 0.7).low + 0.4 * sub.next(hz);
        // Falls from 1 at the start towards 0.65, so the onset stands out; at 0.08 s it is about
        // 0.78.
        double decay = 0.65 + 0.35 * std::exp(-t / 0.08);
        s[i] = tone * decay * held_note(t, 0.006, seconds, lead_release);
    }
    return s;
}

Samples bass_note(int midi, double seconds) {
    Samples s(samples_for(seconds + 0.05));
    Oscillator body(Wave::triangle), edge(Wave::saw);
    Svf pluck;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        double hz = note_hz(midi);
        // The pluck: the saw starts bright at 1800 Hz, is down to about 852 Hz after 0.05 s and
        // settles towards 300 Hz.
        double cutoff = 300 + 1500 * std::exp(-t / 0.05);
        double tone = body.next(hz) + 0.5 * pluck.process(edge.next(hz), cutoff, 0.9).low;
        s[i] = tone * held_note(t, 0.004, seconds, 0.05) * (0.6 + 0.4 * std::exp(-t / 0.12));
    }
    return s;
}

Samples chord_chop(const int* midis, int count, double seconds) {
    Samples s(samples_for(seconds + 0.03));
    for (int n = 0; n < count; ++n) {
        Oscillator tine(Wave::sine), bar(Wave::triangle);
        double hz = note_hz(midis[n]);
        for (std::size_t i = 0; i < s.size(); ++i) {
            double t = seconds_at(i);
            // Notes are summed without dividing by count, so a fuller chord can peak higher; the
            // caller's mix gain has to allow for it.
            s[i] += (tine.next(hz) + 0.3 * bar.next(hz * 2)) * held_note(t, 0.003, seconds, 0.03) * std::exp(-t / 0.07);
        }
    }
    return s;
}

Samples kick() {
    Samples s(samples_for(0.3));
    Oscillator thump(Wave::sine);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        // The pitch drops from 158 Hz to about 88 Hz in 0.03 s and levels out near 48 Hz.
        double hz = 48 + 110 * std::exp(-t / 0.03);
        s[i] = thump.next(hz) * strike(t, 0.001, 0.08);
    }
    return s;
}

Samples snare() {
    Samples s(samples_for(0.25));
    // Starts from the same constant in each call, so every snare in the tune is alike.
    Noise noise(0x5dae5ULL);
    Svf rattle;
    Oscillator skin(Wave::triangle);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        double n = rattle.process(noise.white(), 3500, 0.7).band * strike(t, 0.001, 0.05);
        double body = skin.next(190 - 30 * t) * strike(t, 0.001, 0.03);
        s[i] = 1.2 * n + 0.5 * body;
    }
    return s;
}

Samples hat() {
    Samples s(samples_for(0.08));
    Noise noise(0x4a7ULL);
    Svf hiss;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        s[i] = hiss.process(noise.white(), 8000, 0.8).high * strike(t, 0.0005, 0.015);
    }
    return s;
}

}  // namespace snd
