#pragma once
// Sounds on SDL's audio device, mixed by the game's own mixer. Each sound is
// <asset_dir>/sounds/<name>.ogg, else .wav, loaded the first time it plays:
// an effect decoded whole, a tune (music_...) streamed as it plays.
// The device opens when open() is called, or on a thread of its own from
// open_in_background(), which the window calls once its first frame is shown
// (a sound system can take a tenth of a second to answer): what plays before
// then waits on its channel and is heard from its start as the device opens. Without an audio device (a
// machine with no sound card) the game runs silent; a missing file is
// reported once and then stays silent.
#include <future>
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
    // Opens the device on a thread; finish_opening(), called every frame,
    // starts playing once it is open.
    void open_in_background();
    void finish_opening();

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
    // A device opened (paused) with its subsystem, or the reason there is none.
    struct Opened {
        std::unique_ptr<SdlSubsystem> system;
        SDL_AudioDeviceID device = 0;
        std::string error;
    };
    Opened open_device();
    // Plays on the opened device, or goes silent without one.
    void start(Opened opened);
    static void fill(void* self, Uint8* stream, int bytes);
    void lock() const;
    void unlock() const;

    std::string sound_dir_;
    std::unique_ptr<SdlSubsystem> audio_;
    SDL_AudioDeviceID device_ = 0;
    std::future<Opened> opening_;
    bool silent_ = false;  // the device could not be opened
    bool paused_ = false;
    std::unordered_map<std::string, LoadedSound> sounds_;
    SoundMixer mixer_;
    AudioSettings settings_;
};

}  // namespace qv
