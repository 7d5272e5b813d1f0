// SdlAudio on SDL's dummy audio driver, which plays in real time into
// nothing, and with no device at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sdl/sdl_audio.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A quiet 16-bit mono square tone of the given length.
void write_tone(const fs::path& path, double seconds) {
    // For 3.0 seconds n is 66150 samples, which makes 132300 bytes of data.
    const std::uint32_t rate = 22050, n = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    // The bytes go out in the machine's own order, and WAV fields are little-endian, so the header
    // relies on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 36 more header bytes plus two per sample,
    // 132336 for the long tone.
    u32(36 + n * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, sample rate, bytes per second, bytes
    // per frame, bits per sample. The order is fixed by the format.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(n * 2);
    // The sign flips every 50 samples, giving a period of 100 samples, or 220.5 Hz. The cast keeps
    // the two's complement bits, so -2000 is stored as 63536 and reads back as -2000.
    for (std::uint32_t i = 0; i < n; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

// Each test gets its own folder with two tones, and SdlAudio is given that folder and asked for a
// sound by its file name without the extension.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "sounds");
        write_tone(dir_.path() / "sounds" / "sound_short.wav", 0.1);
        write_tone(dir_.path() / "sounds" / "sound_long.wav", 3.0);
    }
    // Hints belong to the whole process, so the driver choice must not leak into the next test.
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    // Override priority beats an SDL_AUDIODRIVER set in the environment. Call it before opening,
    // as the driver is picked then.
    static void use_driver(const char* name) { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE); }

    // Waits up to two seconds for the sound to end by itself.
    static bool ends_within_a_while(SdlAudio& audio, const std::string& sound) {
        // 200 rounds of 10 ms bound the wait, and the loop returns as soon as the sound is over.
        for (int i = 0; i < 200; ++i) {
            if (!audio.is_playing(sound)) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    testing::TempDir dir_;
};

TEST_F(SdlAudioTest, SoundPlaysOnceThenEnds) {
    use_driver("dummy");
    SdlAudio audio(dir_.path().string());
    audio.open();
    ASSERT_TRUE(audio.has_device());
    EXPECT_FALSE(audio.is_playing("sound_short"));
    audio.play("sound_short", false);
    EXPECT_TRUE(audio.is_playing("sound_short"));
    EXPECT_FALSE(audio.is_playing("sound_long"));
    EXPECT_TRUE(ends_within_a_while(audio, "sound_short"));
}

TEST_F(SdlAudioTest, ASoundPlayedBeforeTheDeviceOpensInTheBackgroundIsHeardOnceItOpens) {
    use_driver("dummy");
    SdlAudio audio(dir_.path().string());
    audio.play("sound_short", false);
    audio.open_in_background();
    // The device is taken over on this thread by finish_opening, so the loop has to keep calling
    // it. It leaves right after the call that brings the device, before the 0.1 second sound can
    // run out.
    for (int i = 0; i < 200 && !audio.has_device(); ++i) {
        std::this_thread::sleep_for(10ms);
        audio.finish_opening();
    }
    ASSERT_TRUE(audio.has_device());
    EXPECT_TRUE(audio.is_playing("sound_short")) << "it waited on its channel";
    EXPECT_TRUE(ends_within_a_while(audio, "sound_short"));
}

TEST_F(SdlAudioTest, LoopedSoundGoesOnUntilStopped) {
    use_driver("dummy");
    SdlAudio audio(dir_.path().string());
    audio.open();
    audio.play("sound_short", true);
    std::this_thread::sleep_for(350ms);  // three and a half times its length
    EXPECT_TRUE(audio.is_playing("sound_short"));
    // The check follows at once, so stopping must take effect without a wait.
    audio.stop("sound_short");
    EXPECT_FALSE(audio.is_playing("sound_short"));
}

TEST_F(SdlAudioTest, StopSilencesEveryCopyAndOnlyThatSound) {
    use_driver("dummy");
    SdlAudio audio(dir_.path().string());
    audio.open();
    // The long tone lasts 3 seconds, so no copy can have ended by itself when is_playing is asked
    // after the stop.
    for (int i = 0; i < 3; ++i) audio.play("sound_long", false);
    audio.play("sound_short", true);
    audio.stop("sound_long");
    EXPECT_FALSE(audio.is_playing("sound_long"));
    EXPECT_TRUE(audio.is_playing("sound_short"));
    // Stopping a name that has never been played must do no harm.
    audio.stop("sound_never_played");
}

TEST_F(SdlAudioTest, MissingSoundIsReportedOnceAndIgnored) {
    use_driver("dummy");
    SdlAudio audio(dir_.path().string());
    audio.open();
    ::testing::internal::CaptureStderr();
    // Both calls fall within the capture, one plain and one looped, and together may give only one
    // report.
    audio.play("sound_missing", false);
    audio.play("sound_missing", true);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(audio.is_playing("sound_missing"));
    auto first = said.find("sound_missing");
    ASSERT_NE(first, std::string::npos);
    // The second search starts at the end of the line with the first mention. The name may thus
    // appear twice in one message, but not on a later line.
    EXPECT_EQ(said.find("sound_missing", said.find('\n', first)), std::string::npos) << said;
    audio.play("sound_short", false);
    EXPECT_TRUE(audio.is_playing("sound_short"));
}

TEST_F(SdlAudioTest, WithoutADeviceTheGameRunsSilent) {
    // No driver has this name, so opening fails and every later call has to cope without a device.
    use_driver("no_such_sound_card");
    SdlAudio audio(dir_.path().string());
    audio.open();
    EXPECT_FALSE(audio.has_device());
    // Looped, so a false answer below can't come from the sound having run out.
    audio.play("sound_short", true);
    EXPECT_FALSE(audio.is_playing("sound_short"));
    audio.stop("sound_short");
    audio.set_paused(true);
}

TEST_F(SdlAudioTest, PausedSoundsHoldTheirPlaceAndGoOn) {
    use_driver("dummy");
    SdlAudio audio(dir_.path().string());
    audio.open();
    audio.play("sound_short", false);
    std::this_thread::sleep_for(20ms);
    audio.set_paused(true);
    // 20 ms played plus 250 ms paused is well past the tone's 100 ms, so it would have ended had
    // the pause not held it.
    std::this_thread::sleep_for(250ms);
    EXPECT_TRUE(audio.is_playing("sound_short")) << "a paused sound has not run out";
    audio.set_paused(false);
    EXPECT_TRUE(ends_within_a_while(audio, "sound_short"));
}

// The game-over screen's three celebrating fruits start the built fanfare in
// one frame; mixed into SDL's disk driver, which writes what it
// would play, the three together stay below full scale.
TEST(SdlAudioMix, TheThreeFanfaresOfANewHighscoreMixBelowFullScale) {
    testing::TempDir dir;
    const fs::path out = dir.path() / "mixed.raw";
    // Both the file name and the driver must be set before open, which starts the disk driver.
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    {
        // The inner block ends this object's life before the file is read back below.
        SdlAudio audio(QUORVEX_ASSET_DIR);
        audio.open();
        ASSERT_TRUE(audio.has_device());
        for (int fruit = 0; fruit < 3; ++fruit) audio.play("sound_new_highscore", false);
        // Waits at most 4 seconds, and the check after it fails if a copy is still playing.
        for (int i = 0; i < 400 && audio.is_playing("sound_new_highscore"); ++i) std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(audio.is_playing("sound_new_highscore"));
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    unsetenv("SDL_DISKAUDIOFILE");
    // 16-bit stereo at the mixer's rate, as SdlAudio opens the device.
    std::ifstream in(out, std::ios::binary);
    int peak = 0;
    long samples = 0;
    // A sample is counted only after a full read. Widening to int before abs keeps -32768
    // representable as 32768.
    for (std::int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v); ++samples)
        peak = std::max(peak, std::abs(int{v}));
    // Both channels are counted, so half a second is 2 * 44100 / 2 = 44100 samples.
    EXPECT_GT(samples, 2 * 44100 / 2) << "the fanfare lasts over half a second";
    // Clipping shows as 32767 on the positive side or 32768 on the negative, and either fails.
    EXPECT_LT(peak, 32767) << "a sample at full scale: the mix clipped";
    // The bound is 10922, so a silent or very faint recording can't pass as unclipped.
    EXPECT_GT(peak, 32768 / 3) << "the fanfare was heard";
}

}  // namespace
}  // namespace qv
