/*
 * Measures a sound's loudness and offset and corrects both in place. set_loudness relies on
 * loudness_db twice over: for a first gain, and again after each limiting pass to see how much
 * level was lost. Limiting can shift the mean of a lopsided wave, so a caller who needs it at zero
 * takes it out again afterwards.
 */
#include "levels.hpp"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

constexpr double window_seconds = 0.020, hop_seconds = 0.010;
constexpr double gate_db = 20;
constexpr double silence_db = -200;
constexpr double dc_cutoff_hz = 20;
constexpr double knee = 0.6;  // the limiter leaves samples below this fraction of the ceiling alone
constexpr int level_passes = 6;

// Below the knee a sample passes unchanged; above it, it bends smoothly
// toward the ceiling and never reaches it.
double soft_limit(double x, double ceiling) {
    // With a ceiling of 0.85 the knee is at 0.51, and a sample of 0.85 comes out at about 0.77.
    const double a = std::abs(x), k = knee * ceiling;
    if (a <= k) return x;
    const double over = (a - k) / (ceiling - k);
    return std::copysign(k + (ceiling - k) * std::tanh(over), x);
}

}  // namespace

double loudness_db(const Samples& s) {
    const std::size_t window = samples_for(window_seconds), hop = samples_for(hop_seconds);
    if (s.empty()) return silence_db;
    std::vector<double> powers;
    // The first window is taken even when the sound is shorter than it, and is then averaged over
    // the samples it has.
    for (std::size_t start = 0; start == 0 || start + window <= s.size(); start += hop) {
        const std::size_t end = std::min(s.size(), start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) sum += s[i] * s[i];
        powers.push_back(sum / static_cast<double>(end - start));
        if (end == s.size()) break;
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    if (loudest <= 0) return silence_db;
    // These are powers, so 20 dB down is a hundredth of the loudest. The loudest window passes its
    // own gate, which keeps counted above zero.
    const double gate = loudest * std::pow(10.0, -gate_db / 10);
    double sum = 0;
    int counted = 0;
    for (double p : powers)
        if (p >= gate) {
            sum += p;
            ++counted;
        }
    return 10 * std::log10(sum / counted);
}

double dc_offset(const Samples& s) {
    if (s.empty()) return 0;
    double sum = 0;
    for (double x : s) sum += x;
    return sum / static_cast<double>(s.size());
}

void remove_mean(Samples& s) {
    const double mean = dc_offset(s);
    for (double& x : s) x -= mean;
}

void remove_dc(Samples& s) {
    // One-pole high-pass: y[n] = r * (y[n-1] + x[n] - x[n-1]).
    const double r = std::exp(-2 * pi * dc_cutoff_hz / sample_rate);
    double previous_in = 0, previous_out = 0;
    for (double& x : s) {
        const double out = r * (previous_out + x - previous_in);
        previous_in = x;
        previous_out = out;
        x = out;
    }
    remove_mean(s);
}

void set_loudness(Samples& s, double target_db, double ceiling) {
    // Silence has no level to scale from; the gain worked out for it would be enormous.
    if (loudness_db(s) <= silence_db) return;
    const Samples source = s;
    double gain = std::pow(10.0, (target_db - loudness_db(source)) / 20);
    for (int pass = 0; pass < level_passes; ++pass) {
        // Each pass limits the untouched source with the new gain, so the bending does not pile up
        // from pass to pass.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = soft_limit(source[i] * gain, ceiling);
        gain *= std::pow(10.0, (target_db - loudness_db(s)) / 20);
    }
}

}  // namespace snd
