// The game's mixer: levels on SDL's old scale, sums held at full scale, loops
// without a gap, the mute keeping every sound's place, and the music streamed
// from its file sample for sample as libvorbisfile decodes it whole.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sound_file.hpp"
#include "platform/sdl/sound_mixer.hpp"

namespace qv {
namespace {

// Feeds the mixer short hand-made sounds and compares the frames it gives back with sums worked
// out by hand. A sound is played under the address of an object, and that address is later used to
// stop it, change its volume or ask whether it is playing. Output is interleaved stereo, so a mono
// sound appears twice in each frame. The final test streams the shipped music through the same
// mixer and compares it with a separate whole decode by libvorbisfile.
std::shared_ptr<const DecodedSound> samples(std::vector<std::int16_t> s, int channels = 1) {
    auto d = std::make_shared<DecodedSound>();
    d->channels = channels;
    d->samples = std::move(s);
    return d;
}

// Mixes `frames` stereo frames.
std::vector<std::int16_t> mixed(SoundMixer& m, int frames) {
    // Two samples, left then right, for each frame.
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames));
    m.mix(out.data(), frames);
    return out;
}

TEST(SoundMixer, LevelsFollowTheVolumeAndSumsStopAtFullScale) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::int16_t, int>> sounds;  // a constant sample and its volume
        std::int16_t heard;
    } cases[] = {
        {"full volume", {{1000, 128}}, 1000},
        {"half volume", {{1000, 64}}, 500},
        {"silent", {{1000, 0}}, 0},
        {"a volume past the scale is full", {{1000, 500}}, 1000},
        {"two sounds add", {{1000, 128}, {-300, 128}}, 700},
        {"three loud sounds stop at full scale", {{20000, 128}, {20000, 128}, {20000, 128}}, 32767},
        {"and below it", {{-20000, 128}, {-20000, 128}}, -32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundMixer m;
        // Keeps the sounds alive together, so no two of them can share an address and be taken for
        // the same sound.
        std::vector<std::shared_ptr<const DecodedSound>> held;
        for (auto [value, volume] : c.sounds) {
            // Eight mono samples outlast the four frames mixed, so the end of the sound never
            // enters the result.
            held.push_back(samples(std::vector<std::int16_t>(8, value)));
            m.play(held.back().get(), held.back(), false, volume);
        }
        // Volume 128 is full, so 1000 at 64 gives 1000 * 64 / 128 = 500. Three times 20000 is
        // 60000, which must stop at 32767 and not wrap to a negative sample.
        for (std::int16_t v : mixed(m, 4)) EXPECT_EQ(v, c.heard);
    }
}

TEST(SoundMixer, MonoIsHeardOnBothSidesAndStereoKeepsItsSides) {
    SoundMixer m;
    auto mono = samples({100, 200});
    auto stereo = samples({1, -1, 2, -2}, 2);
    m.play(mono.get(), mono, false, 128);
    m.play(stereo.get(), stereo, false, 128);
    // Frame 0 is 100 + 1 on the left and 100 - 1 on the right, frame 1 is 200 + 2 and 200 - 2, and
    // by frame 2 both sounds have ended.
    EXPECT_EQ(mixed(m, 3), (std::vector<std::int16_t>{101, 99, 202, 198, 0, 0}));
    EXPECT_FALSE(m.is_playing(mono.get())) << "a sound that ended frees its channel";
}

TEST(SoundMixer, ALoopBeginsAgainOnTheNextFrameAndStopsOnlyWhenStopped) {
    SoundMixer m;
    auto tick = samples({1, 2, 3});
    m.play(tick.get(), tick, true, 128);
    std::vector<std::int16_t> left;
    // The first block ends on sample 1 of the third round, so the second must start on 2.
    for (int block = 0; block < 3; ++block) {  // blocks of 7 frames: the seam falls inside and across them
        std::vector<std::int16_t> out = mixed(m, 7);
        for (std::size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    }
    for (std::size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i], static_cast<std::int16_t>(1 + i % 3)) << i;
    EXPECT_TRUE(m.is_playing(tick.get()));
    m.stop(tick.get());
    EXPECT_FALSE(m.is_playing(tick.get()));
    EXPECT_EQ(mixed(m, 2), (std::vector<std::int16_t>{0, 0, 0, 0}));
}

TEST(SoundMixer, MutedSoundsGoOnInSilenceAndComeBackWhereTheyAre) {
    SoundMixer m;
    auto ramp = samples({10, 20, 30, 40, 50});
    m.play(ramp.get(), ramp, false, 128);
    m.set_muted(true);
    EXPECT_EQ(mixed(m, 2), (std::vector<std::int16_t>{0, 0, 0, 0}));
    m.set_muted(false);
    m.set_volume(ramp.get(), 64);
    // The two muted frames used up 10 and 20, so 30 and 40 come next, halved by the new volume to
    // 15 and 20.
    EXPECT_EQ(mixed(m, 2), (std::vector<std::int16_t>{15, 15, 20, 20}));
}

TEST(SoundMixer, EveryChannelBusyLeavesANewSoundUnplayed) {
    SoundMixer m;
    std::vector<std::shared_ptr<const DecodedSound>> held;
    for (int i = 0; i < SoundMixer::channel_count; ++i) {
        // One looping sample never ends by itself, so each of these keeps its channel for the
        // whole test.
        held.push_back(samples({1}));
        m.play(held.back().get(), held.back(), true, 128);
    }
    auto one_more = samples({1});
    m.play(one_more.get(), one_more, false, 128);
    EXPECT_FALSE(m.is_playing(one_more.get()));
    // The newcomer is dropped; it doesn't push out the oldest sound.
    EXPECT_TRUE(m.is_playing(held.front().get()));
}

// The shipped music decoded whole by libvorbisfile, as the built sounds' tests read it.
std::vector<std::int16_t> music_decoded_whole(const std::string& path) {
    OggVorbis_File file;
    std::vector<std::int16_t> out;
    // An empty result fails the length check in the test that calls this.
    if (ov_fopen(path.c_str(), &file) != 0) return out;
    char block[4096];
    int section = 0;
    // ov_read returns a count of bytes, 0 at the end and a negative number on an error; either of
    // the last two ends the loop. The arguments 0, 2, 1 ask for little-endian, 16-bit, signed
    // samples.
    for (long n; (n = ov_read(&file, block, sizeof block, 0, 2, 1, &section)) > 0;)
        out.insert(out.end(), reinterpret_cast<std::int16_t*>(block), reinterpret_cast<std::int16_t*>(block + n));
    ov_clear(&file);
    return out;
}

TEST(SoundMixer, TheMusicStreamedAndLoopedIsTheFileDecodedWholeAndRepeatedSampleForSample) {
    const std::string path = std::string(QUORVEX_ASSET_DIR) + "/sounds/music_1.ogg";
    const std::vector<std::int16_t> whole = music_decoded_whole(path);
    ASSERT_GT(whole.size(), 44100u) << "the music is mono and lasts over a second";
    std::string why;
    LoadedSound music = load_sound_file(path, 44100, true, why);
    ASSERT_TRUE(music.ogg) << "the music streams: " << why;
    SoundMixer m;
    // The key is the address of music, which is declared before the mixer and so outlives it.
    m.play(&music, open_ogg_stream(music.ogg), true, 128);
    // Past the loop's seam, in blocks the size the device asks for.
    const std::size_t frames = whole.size() + 5000;
    std::vector<std::int16_t> heard;
    while (heard.size() < frames) {
        std::vector<std::int16_t> out = mixed(m, 1024);
        for (std::size_t i = 0; i < out.size(); i += 2) heard.push_back(out[i]);
    }
    // Differences are counted, so a shift by one sample gives one failure and not one for each
    // frame.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < frames; ++i) differing += heard[i] != whole[i % whole.size()];
    EXPECT_EQ(differing, 0u) << "the repeat begins on the sample after the last, with nothing lost or added";
}

}  // namespace
}  // namespace qv
