#pragma once
// Sounds through SDL_mixer. Each sound is <asset_dir>/sounds/<name>.ogg, else .wav,
// loaded the first time it plays. Without an audio device (a machine with no
// sound card) the game runs silent; a missing file is reported once and then
// stays silent.
#include <string>
#include <unordered_map>

#include "audio_settings.hpp"
#include "engine/platform.hpp"
#include "sdl_handles.hpp"

namespace qv {

class SdlAudio : public Audio {
public:
    explicit SdlAudio(std::string asset_dir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void play(const std::string& sound, bool loop) override;
    void stop(const std::string& sound) override;
    bool is_playing(const std::string& sound) override;

    bool has_device() const { return open_; }
    // Holds every channel while the window is minimised, and lets them go on.
    void set_paused(bool paused);
    // The music and effect volumes and the mute, for what plays now and later.
    void apply(const AudioSettings& settings);

private:
    // Null for a sound whose file could not be loaded.
    Mix_Chunk* chunk(const std::string& sound);
    // The sound's chunk if it has been loaded; null otherwise.
    Mix_Chunk* loaded(const std::string& sound) const;
    void set_chunk_volume(const std::string& sound, Mix_Chunk* chunk) const;

    std::string sound_dir_;
    SdlSubsystem audio_;
    bool open_ = false;
    std::unordered_map<std::string, ChunkPtr> chunks_;
    AudioSettings settings_;
};

}  // namespace qv
