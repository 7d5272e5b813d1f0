#pragma once
// Sounds on SDL's audio device, mixed by the game's own mixer. Each sound is
// <asset_dir>/sounds/<name>.ogg, else .wav, loaded the first time it plays:
// an effect decoded whole, a tune (music_...) streamed as it plays.
// The device opens when open() is called, which the window does once its
// first frame is shown: what plays before that waits on its channel and is
// heard from its start as the device opens. Without an audio device (a
// machine with no sound card) the game runs silent; a missing file is
// reported once and then stays silent.
#include <memory>
#include <string>
#include <unordered_map>

#include "audio_settings.hpp"
#include "engine/platform.hpp"
#include "sdl_handles.hpp"
#include "sound_file.hpp"
#include "sound_mixer.hpp"

namespace qv {

class SdlAudio : public Audio {
public:
    explicit SdlAudio(std::string asset_dir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device and starts playing; false (and silent from then on) without one.
    bool open();

    void play(const std::string& sound, bool loop) override;
    void stop(const std::string& sound) override;
    bool is_playing(const std::string& sound) override;

    bool has_device() const { return device_ != 0; }
    // Holds every channel while the window is minimised, and lets them go on.
    void set_paused(bool paused);
    // The music and effect volumes and the mute, for what plays now and later.
    void apply(const AudioSettings& settings);

private:
    // Empty for a sound whose file could not be loaded.
    const LoadedSound& sound(const std::string& name);
    // The sound if it has been loaded; null otherwise. Its address names it to the mixer.
    const LoadedSound* loaded(const std::string& name) const;
    int volume_of(const std::string& name) const;
    static void fill(void* self, Uint8* stream, int bytes);
    void lock() const;
    void unlock() const;

    std::string sound_dir_;
    std::unique_ptr<SdlSubsystem> audio_;
    SDL_AudioDeviceID device_ = 0;
    bool silent_ = false;  // the device could not be opened
    bool paused_ = false;
    std::unordered_map<std::string, LoadedSound> sounds_;
    SoundMixer mixer_;
    AudioSettings settings_;
};

}  // namespace qv
