#include "platform/web/web_audio.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace qv {
namespace {

constexpr int mix_rate = 44100;
constexpr int mix_buffer = 1024;  // samples: about 23 ms, short enough for a bounce to sound on its frame
// Enough for the music, the looped rocket and every effect one busy frame can
// start (three highscore fanfares play at once).
constexpr int mix_channels = 32;

}  // namespace

WebAudio::WebAudio(std::string asset_dir) : sound_dir_(std::move(asset_dir) + "/sounds/"), audio_(SDL_INIT_AUDIO) {
    if (audio_.ok() && Mix_OpenAudio(mix_rate, MIX_DEFAULT_FORMAT, 2, mix_buffer) == 0) {
        open_ = true;
        Mix_AllocateChannels(mix_channels);
    } else {
        std::fprintf(stderr, "quorvex: no audio device (%s); playing silent\n", SDL_GetError());
    }
}

WebAudio::~WebAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();  // chunks must go before the device closes
    Mix_CloseAudio();
}

Mix_Chunk* WebAudio::chunk(const std::string& sound) {
    if (auto it = chunks_.find(sound); it != chunks_.end()) return it->second.get();
    // The game ships its sounds as Ogg Vorbis; a WAV serves where one is put instead.
    std::string path = sound_dir_ + sound + ".ogg";
    if (!std::filesystem::exists(path)) path = sound_dir_ + sound + ".wav";
    ChunkPtr fresh(Mix_LoadWAV(path.c_str()));
    if (!fresh) std::fprintf(stderr, "quorvex: cannot load sound %s: %s\n", path.c_str(), Mix_GetError());
    if (fresh) set_chunk_volume(sound, fresh.get());
    // A failed load is remembered too, so it is reported once.
    return chunks_.emplace(sound, std::move(fresh)).first->second.get();
}

void WebAudio::play(const std::string& sound, bool loop) {
    if (!open_) return;
    if (Mix_Chunk* c = chunk(sound)) Mix_PlayChannel(-1, c, loop ? -1 : 0);
}

Mix_Chunk* WebAudio::loaded(const std::string& sound) const {
    auto it = chunks_.find(sound);
    return it == chunks_.end() ? nullptr : it->second.get();
}

// A sound may be playing on several channels at once; stopping it stops them all.
void WebAudio::stop(const std::string& sound) {
    Mix_Chunk* c = open_ ? loaded(sound) : nullptr;
    if (!c) return;
    for (int ch = 0; ch < mix_channels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) Mix_HaltChannel(ch);
}

bool WebAudio::is_playing(const std::string& sound) {
    Mix_Chunk* c = open_ ? loaded(sound) : nullptr;
    if (!c) return false;
    for (int ch = 0; ch < mix_channels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
    return false;
}

void WebAudio::set_paused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// Tunes are the sounds named music_...; everything else is an effect.
void WebAudio::set_chunk_volume(const std::string& sound, Mix_Chunk* c) const {
    int percent = sound.rfind("music_", 0) == 0 ? settings_.music_volume : settings_.effects_volume;
    Mix_VolumeChunk(c, MIX_MAX_VOLUME * std::clamp(percent, 0, 100) / 100);
}

void WebAudio::apply(const AudioSettings& settings) {
    settings_ = settings;
    if (!open_) return;
    for (const auto& [sound, c] : chunks_)
        if (c) set_chunk_volume(sound, c.get());
    // Muting silences the channels, so what plays on keeps its place.
    Mix_Volume(-1, settings_.muted ? 0 : MIX_MAX_VOLUME);
}

}  // namespace qv
