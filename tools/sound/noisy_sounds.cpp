// The effects made mostly of noise: slap, rocket and splat.
#include <cmath>

#include "filters.hpp"
#include "oscillators.hpp"
#include "sounds.hpp"

namespace snd {

Samples make_slap_enemy() {
    // A flat-hand slap (a burst of mid noise) over a wooden bonk that drops in pitch.
    Samples s(samples_for(0.32));
    Noise noise(0x51a9ULL);
    Svf slap, knock;
    Oscillator bonk(Wave::sine), edge(Wave::square, 0.5);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        double crack = slap.process(noise.white(), 1900, 1.2).band * strike(t, 0.001, 0.028);
        double hz = 140 + 300 * std::exp(-t / 0.04);
        double wood = bonk.next(hz) + 0.3 * knock.process(edge.next(hz * 2), 1200, 0.7).low;
        s[i] = 1.4 * crack + 0.6 * wood * strike(t, 0.002, 0.07);
    }
    return s;
}

Samples make_rocket_effect() {
    // Roaring noise whose band sweeps up as the rocket fires and settles as
    // it flies off, over a low rumble that flutters.
    const double length = 1.0;
    Samples s(samples_for(length));
    Noise noise(0x70c4e7ULL), flutter_noise(0xf1a3ULL);
    Svf roar, body;
    OnePole rumble, flutter;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        double sweep = t < 0.35 ? t / 0.35 : 1 - 0.6 * (t - 0.35) / (length - 0.35);
        double white = noise.white();
        double whoosh = roar.process(white, 350 + 3200 * sweep, 2.2).band;
        double bed = body.process(white, 900 + 1200 * sweep, 0.6).low;
        double low = rumble.lowpass(white, 110) * 6;
        double shake = 1 + 0.35 * flutter.lowpass(flutter_noise.white(), 30) * 8;
        double env = held_note(t, 0.12, length - 0.35, 0.35);
        s[i] = (0.7 * whoosh + 0.4 * bed + 0.5 * low * shake) * env;
    }
    return s;
}

Samples make_crash_fruit() {
    // The skin cracks (sharp clicks), the flesh splats (noise falling in
    // pitch with a squelch under it) and a few drops fly off.
    Samples s(samples_for(0.58));
    Noise noise(0xc7a5ULL);
    Svf crack, splat;
    Oscillator squelch(Wave::sine);
    const double clicks[] = {0.0, 0.014, 0.031};
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = seconds_at(i);
        double white = noise.white();
        double snap = 0;
        for (double c : clicks) snap += strike(t - c, 0.0005, 0.004);
        double crackle = crack.process(white, 4500, 0.8).high * snap;
        double cutoff = 300 + 2400 * std::exp(-t / 0.08);
        double flesh = splat.process(white, cutoff, 1.6).low * strike(t - 0.006, 0.003, 0.09);
        double hz = (60 + 150 * std::exp(-t / 0.05)) * (1 + 0.15 * std::sin(2 * pi * 23 * t));
        double goo = squelch.next(hz) * strike(t - 0.01, 0.004, 0.08);
        s[i] = 0.9 * crackle + 1.1 * flesh + 0.6 * goo;
    }
    // Drops: short upward chirps scattered after the splat.
    Noise scatter(0xd409ULL);
    for (int d = 0; d < 5; ++d) {
        double at = 0.1 + 0.06 * d + scatter.uniform(0, 0.04);
        double from = scatter.uniform(900, 1500);
        Samples drop(samples_for(0.04));
        Oscillator blip(Wave::sine);
        for (std::size_t i = 0; i < drop.size(); ++i) {
            double t = seconds_at(i);
            drop[i] = blip.next(from * (1 + 12 * t)) * strike(t, 0.002, 0.012);
        }
        mix_into(s, drop, samples_for(at), 0.25 - 0.03 * d);
    }
    return s;
}

}  // namespace snd
