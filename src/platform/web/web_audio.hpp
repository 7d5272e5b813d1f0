#pragma once
// The page's sounds, through SDL_mixer, whose build for the page carries its
// own Ogg decoder. Each sound is <asset_dir>/sounds/<name>.ogg, else .wav,
// loaded the first time it plays. Without an audio device (a machine with no
// sound card) the game runs silent; a missing file is reported once and then
// stays silent.
#include <memory>
#include <string>
#include <unordered_map>

#include <SDL_mixer.h>

#include "engine/platform.hpp"
#include "platform/sdl/audio_settings.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace qv {

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

class WebAudio : public Audio {
public:
    explicit WebAudio(std::string asset_dir);
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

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
