// The WAV files the build wrote, measured as the game will play them: one
// mix, no offset, no clipping, and a music loop that repeats without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "levels.hpp"

namespace snd::test {
namespace {

struct Wav {
    Samples samples;
    int clipped = 0;  // samples at full scale
};

std::uint32_t u32_at(const std::vector<char>& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

// Reads the builder's own format: 16-bit mono PCM at its sample rate.
Wav read_wav(const std::string& name) {
    std::ifstream in(std::string(SOUND_DIR) + "/" + name + ".wav", std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    EXPECT_GE(b.size(), 44u) << name;
    if (b.size() < 44) return w;
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0) << name;
    EXPECT_EQ(u32_at(b, 20) & 0xffff, 1u) << name << " is PCM";
    EXPECT_EQ(u32_at(b, 22) & 0xffff, 1u) << name << " is mono";
    EXPECT_EQ(u32_at(b, 24), static_cast<std::uint32_t>(sample_rate)) << name;
    EXPECT_EQ(u32_at(b, 34) & 0xffff, 16u) << name << " has 16-bit samples";
    const std::size_t bytes = std::min<std::size_t>(u32_at(b, 40), b.size() - 44);
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
        auto v = static_cast<std::int16_t>(static_cast<unsigned char>(b[44 + i]) |
                                           static_cast<unsigned char>(b[45 + i]) << 8);
        w.clipped += v >= 32767 || v <= -32767;
        w.samples.push_back(v / 32768.0);
    }
    return w;
}

const char* const effects[] = {"sound_jump",   "sound_coins",       "sound_slap_enemy",   "sound_rocket_effect",
                               "sound_shield", "sound_crash_fruit", "sound_new_highscore"};

double rms_db(const Samples& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return 10 * std::log10(sum / static_cast<double>(to - from) + 1e-20);
}

TEST(BuiltSounds, EveryFileIsCentredAndUnclipped) {
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        Wav w = read_wav(name);
        ASSERT_FALSE(w.samples.empty());
        EXPECT_LT(std::abs(dc_offset(w.samples)), 0.001) << "a DC offset thumps when the sound starts and stops";
        EXPECT_EQ(w.clipped, 0);
        EXPECT_LT(std::abs(w.samples.front()), 0.01) << "starts on silence";
        EXPECT_LT(std::abs(w.samples.back()), 0.01) << "stops on silence";
    }
    Wav music = read_wav("music_1");
    EXPECT_LT(std::abs(dc_offset(music.samples)), 0.001);
    EXPECT_EQ(music.clipped, 0);
}

TEST(BuiltSounds, EffectsAreMixedAsOneSetWithTheCrashAmongTheLoudestAndTheMusicUnder) {
    double quietest = 0, loudest = -200, loudest_other = -200, crash = -200;
    for (const char* name : effects) {
        const double db = loudness_db(read_wav(name).samples);
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
        if (std::string(name) == "sound_crash_fruit")
            crash = db;
        else
            loudest_other = std::max(loudest_other, db);
        RecordProperty(name, std::to_string(db));
    }
    EXPECT_LE(loudest - quietest, 3.0) << "every effect within a few dB of the others";
    EXPECT_GE(crash, loudest_other - 0.5) << "the crash of the fruit is heard over the rest";
    const double music = loudness_db(read_wav("music_1").samples);
    EXPECT_LE(music, quietest - 4) << "the music sits under the effects";
    EXPECT_GE(music, quietest - 12) << "but is still heard";
}

TEST(BuiltSounds, TheMusicLoopsWithoutAGapOrAClick) {
    const Samples s = read_wav("music_1").samples;
    ASSERT_GT(s.size(), samples_for(2.0));
    const double whole = rms_db(s, 0, s.size());
    const std::size_t edge = samples_for(0.11);
    EXPECT_GE(rms_db(s, s.size() - edge, s.size()), whole - 10) << "no near-silence before the repeat";
    EXPECT_GE(rms_db(s, 0, edge), whole - 10) << "no near-silence after it";
    double largest_step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largest_step) << "the wave runs on across the seam";
}

}  // namespace
}  // namespace snd::test
