// The Ogg Vorbis files the build wrote, decoded and measured as the game will
// play them: one mix, no offset, peaks short of full scale after encoding
// (the fanfare's three copies at once too), and a music loop that repeats
// without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "levels.hpp"

namespace snd::test {
namespace {

struct Sound {
    Samples samples;
    double peak = 0;  // the largest sample, as decoded
};

// Decodes one built file as the game's mixer does, through libvorbisfile.
Sound read_sound(const std::string& name) {
    Sound out;
    const std::string path = std::string(SOUND_DIR) + "/" + name + ".ogg";
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        ADD_FAILURE() << "cannot open " << path;
        return out;
    }
    const vorbis_info* info = ov_info(&file, -1);
    EXPECT_EQ(info->channels, 1) << name << " is mono";
    EXPECT_EQ(info->rate, sample_rate) << name;
    float** pcm = nullptr;
    int section = 0;
    for (long n; (n = ov_read_float(&file, &pcm, 4096, &section)) > 0;)
        for (long i = 0; i < n; ++i) {
            out.samples.push_back(pcm[0][i]);
            out.peak = std::max(out.peak, std::abs(static_cast<double>(pcm[0][i])));
        }
    ov_clear(&file);
    return out;
}

// The highest peak a shipped sound may have: -0.5 dBFS, room for a player's
// resampling and its own volume steps.
const double peak_limit = std::pow(10.0, -0.5 / 20);

// The fanfare as it is heard: three copies started together.
Samples fanfare_triple() {
    Samples s = read_sound("sound_new_highscore").samples;
    for (double& x : s) x *= 3;
    return s;
}

const char* const effects[] = {"sound_jump",   "sound_coins",       "sound_slap_enemy",   "sound_rocket_effect",
                               "sound_shield", "sound_crash_fruit", "sound_new_highscore"};

double rms_db(const Samples& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return 10 * std::log10(sum / static_cast<double>(to - from) + 1e-20);
}

TEST(BuiltSounds, EveryFileIsCentredAndPeaksShortOfFullScale) {
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        Sound w = read_sound(name);
        ASSERT_FALSE(w.samples.empty());
        EXPECT_LT(std::abs(dc_offset(w.samples)), 0.001) << "a DC offset thumps when the sound starts and stops";
        EXPECT_LE(w.peak, peak_limit);
        EXPECT_LT(std::abs(w.samples.front()), 0.01) << "starts on silence";
        EXPECT_LT(std::abs(w.samples.back()), 0.01) << "stops on silence";
    }
    Sound music = read_sound("music_1");
    EXPECT_LT(std::abs(dc_offset(music.samples)), 0.001);
    EXPECT_LE(music.peak, peak_limit);
}

TEST(BuiltSounds, TheThreeFanfaresAtOnceStayUnderFullScale) {
    double peak = 0;
    for (double x : fanfare_triple()) peak = std::max(peak, std::abs(x));
    EXPECT_LT(peak, 1.0) << "the three celebrating fruits' fanfares mixed";
    EXPECT_LE(peak, peak_limit);
}

TEST(BuiltSounds, EffectsAreMixedAsOneSetWithTheCrashAmongTheLoudestAndTheMusicUnder) {
    double quietest = 0, loudest = -200, loudest_other = -200, crash = -200;
    for (const char* name : effects) {
        // The fanfare is heard three at a time.
        const double db =
            loudness_db(std::string(name) == "sound_new_highscore" ? fanfare_triple() : read_sound(name).samples);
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
    const double music = loudness_db(read_sound("music_1").samples);
    EXPECT_LE(music, quietest - 4) << "the music sits under the effects";
    EXPECT_GE(music, quietest - 12) << "but is still heard";
}

TEST(BuiltSounds, TheMusicLoopsWithoutAGapOrAClick) {
    const Samples s = read_sound("music_1").samples;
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
