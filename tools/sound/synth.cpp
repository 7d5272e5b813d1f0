/*
 * Converts between seconds, samples and pitches, shapes notes and sums them into buffers. The
 * envelopes keep no state and depend on time alone, while the mixers and the fade change the
 * caller's buffer in place.
 */
#include "synth.hpp"

#include <algorithm>
#include <cmath>

namespace snd {

std::size_t samples_for(double seconds) { return static_cast<std::size_t>(std::lround(seconds * sample_rate)); }

double seconds_at(std::size_t sample) { return static_cast<double>(sample) / sample_rate; }

double note_hz(int midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0); }

double strike(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double held_note(double t, double attack, double length, double release) {
    if (t < 0 || t >= length + release) return 0;
    double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    // Halfway through the release the gain is 0.5. A zero `release` never divides, as the check
    // above has already returned by then.
    double fall = t < length ? 1.0 : 1.0 - (t - length) / release;
    return rise * fall;
}

void mix_into(Samples& dst, const Samples& src, std::size_t at, double gain) {
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void mix_wrapped(Samples& loop, const Samples& src, std::size_t at, double gain) {
    if (loop.empty()) return;
    // In a loop of 10, five samples from 8 land on 8, 9, 0, 1 and 2.
    for (std::size_t i = 0; i < src.size(); ++i) loop[(at + i) % loop.size()] += gain * src[i];
}

void fade_edges(Samples& s, double seconds) {
    // Capped at half the buffer so the two fades never overlap.
    std::size_t n = std::min(samples_for(seconds), s.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        double g = static_cast<double>(i) / static_cast<double>(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

}  // namespace snd
