// The level measures and steps the builder mixes the set with, on signals
// whose answer is known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "levels.hpp"

namespace snd::test {
namespace {

Samples sine(double seconds, double amplitude, double hz = 440) {
    Samples s(samples_for(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2 * pi * hz * seconds_at(i));
    return s;
}

double peak(const Samples& s) {
    double p = 0;
    for (double x : s) p = std::max(p, std::abs(x));
    return p;
}

TEST(Loudness, ReadsKnownSignals) {
    struct Case {
        const char* what;
        Samples signal;
        double expected_db;
    };
    Samples hit = sine(0.2, 0.5);
    // Averaged over the whole 2.2 s, the hit would read about 10.4 dB lower than the -9.03
    // expected below.
    hit.resize(samples_for(2.2), 0.0);  // a hit, then ten times as long in silence
    // A sine's RMS is its amplitude divided by the square root of 2, so amplitude 1 reads -3.01 dB
    // and amplitude 0.5 reads 6.02 dB less, -9.03.
    const Case cases[] = {
        {"a full-scale sine", sine(0.5, 1.0), -3.01},
        {"a sine 20 dB down", sine(0.5, 0.1), -23.01},
        {"a short hit is as loud as its sound, not its silence", hit, -9.03},
        {"silence", Samples(samples_for(0.3), 0.0), -200},
        {"nothing", Samples{}, -200},
    };
    for (const Case& c : cases) EXPECT_NEAR(loudness_db(c.signal), c.expected_db, 0.15) << c.what;
}

TEST(RemoveDc, CentresTheWaveAndKeepsItsSwing) {
    Samples s = sine(0.5, 0.5, 220);
    for (double& x : s) x += 0.2;
    remove_dc(s);
    EXPECT_NEAR(dc_offset(s), 0, 1e-9);
    EXPECT_NEAR(loudness_db(s), loudness_db(sine(0.5, 0.5, 220)), 0.2) << "a 220 Hz tone passes the 20 Hz filter";
}

TEST(RemoveMean, LeavesTheShapeAlone) {
    Samples s = sine(0.1, 0.3);
    for (double& x : s) x -= 0.1;
    remove_mean(s);
    EXPECT_NEAR(dc_offset(s), 0, 1e-12);
    // A constant shift cancels out between neighbouring samples, so this difference moves only if
    // the wave's shape does.
    EXPECT_NEAR(s[0] - s[1], sine(0.1, 0.3)[0] - sine(0.1, 0.3)[1], 1e-12);
}

TEST(SetLoudness, ReachesTheLevelUnderTheCeilingEvenForSharpHits) {
    struct Case {
        const char* what;
        Samples signal;
    };
    // Six bursts, one every 0.1 s, each 40 samples long (under 1 ms) and alternating in sign, so
    // they lift the peak to about 1 while adding little to the average level.
    Samples clicks = sine(0.6, 0.02);
    for (std::size_t i = 0; i < clicks.size(); i += samples_for(0.1))
        for (std::size_t k = 0; k < 40 && i + k < clicks.size(); ++k) clicks[i + k] += k % 2 ? -1.0 : 1.0;
    const Case cases[] = {
        {"a quiet steady tone", sine(0.5, 0.01)},
        {"a loud steady tone", sine(0.5, 2.0)},
        {"sharp clicks over a faint tone, whose peaks stop plain scaling short", clicks},
    };
    // A steady sine at -12 dB peaks near 0.36, far below the 0.94 ceiling, so the tones test the
    // gain in both directions and the clicks test the ceiling.
    for (const Case& c : cases) {
        Samples s = c.signal;
        set_loudness(s, -12, 0.94);
        EXPECT_NEAR(loudness_db(s), -12, 0.5) << c.what;
        EXPECT_LE(peak(s), 0.94) << c.what;
    }
    // No gain can lift zeros to -12 dB, so the target is out of reach here and the buffer has to
    // come back unchanged.
    Samples quiet(samples_for(0.2), 0.0);
    set_loudness(quiet, -12, 0.94);
    EXPECT_EQ(peak(quiet), 0) << "silence stays silent";
}

}  // namespace
}  // namespace snd::test
