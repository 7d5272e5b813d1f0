#include "sdl_audio.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace qv {
namespace {

constexpr int mix_rate = 44100;
constexpr Uint16 mix_buffer = 1024;  // frames: about 23 ms, short enough for a bounce to sound on its frame

// Tunes are the sounds named music_...; everything else is an effect.
bool is_tune(const std::string& name) { return name.rfind("music_", 0) == 0; }

}  // namespace

SdlAudio::SdlAudio(std::string asset_dir) : sound_dir_(std::move(asset_dir) + "/sounds/") {}

SdlAudio::~SdlAudio() {
    if (opening_.valid()) start(opening_.get());
    if (device_) SDL_CloseAudioDevice(device_);
}

SdlAudio::Opened SdlAudio::open_device() {
    Opened o;
    o.system = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    SDL_AudioSpec want{}, got{};
    want.freq = mix_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = mix_buffer;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    // The device opens paused: the mixer is not touched from its thread until start().
    if (o.system->ok()) o.device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (!o.device) {
        o.error = SDL_GetError();
        o.system.reset();
    }
    return o;
}

void SdlAudio::start(Opened opened) {
    if (!opened.device) {
        std::fprintf(stderr, "quorvex: no audio device (%s); playing silent\n", opened.error.c_str());
        silent_ = true;
        mixer_.stop_all();
        return;
    }
    audio_ = std::move(opened.system);
    device_ = opened.device;
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
}

bool SdlAudio::open() {
    if (!device_ && !silent_ && !opening_.valid()) start(open_device());
    finish_opening();
    return device_ != 0;
}

void SdlAudio::open_in_background() {
    if (device_ || silent_ || opening_.valid()) return;
    opening_ = std::async(std::launch::async, [this] { return open_device(); });
}

void SdlAudio::finish_opening() {
    using namespace std::chrono_literals;
    if (opening_.valid() && opening_.wait_for(0s) == std::future_status::ready) start(opening_.get());
}

void SdlAudio::fill(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->mixer_.mix(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

void SdlAudio::lock() const {
    if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudio::unlock() const {
    if (device_) SDL_UnlockAudioDevice(device_);
}

const LoadedSound& SdlAudio::sound(const std::string& name) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;
    // The game ships its sounds as Ogg Vorbis; a WAV serves where one is put instead.
    std::string path = sound_dir_ + name + ".ogg";
    if (!std::filesystem::exists(path)) path = sound_dir_ + name + ".wav";
    std::string why;
    LoadedSound fresh = load_sound_file(path, mix_rate, is_tune(name), why);
    if (!fresh) std::fprintf(stderr, "quorvex: cannot load sound %s: %s\n", path.c_str(), why.c_str());
    // A failed load is remembered too, so it is reported once.
    return sounds_.emplace(name, std::move(fresh)).first->second;
}

const LoadedSound* SdlAudio::loaded(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() || !it->second ? nullptr : &it->second;
}

void SdlAudio::play(const std::string& name, bool loop) {
    if (silent_) return;
    const LoadedSound& s = sound(name);
    if (!s) return;
    // A stream's decoder is set up here, off the device's thread.
    std::unique_ptr<SoundStream> stream = s.ogg ? open_ogg_stream(s.ogg) : nullptr;
    lock();
    if (stream)
        mixer_.play(&s, std::move(stream), loop, volume_of(name));
    else
        mixer_.play(&s, s.samples, loop, volume_of(name));
    unlock();
}

// A sound may be playing on several channels at once; stopping it stops them all.
void SdlAudio::stop(const std::string& name) {
    const LoadedSound* s = loaded(name);
    if (!s) return;
    lock();
    mixer_.stop(s);
    unlock();
}

bool SdlAudio::is_playing(const std::string& name) {
    const LoadedSound* s = loaded(name);
    if (!s) return false;
    lock();
    bool playing = mixer_.is_playing(s);
    unlock();
    return playing;
}

void SdlAudio::set_paused(bool paused) {
    paused_ = paused;
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int SdlAudio::volume_of(const std::string& name) const {
    int percent = is_tune(name) ? settings_.music_volume : settings_.effects_volume;
    return SoundMixer::max_volume * std::clamp(percent, 0, 100) / 100;
}

void SdlAudio::apply(const AudioSettings& settings) {
    settings_ = settings;
    lock();
    for (const auto& [name, s] : sounds_)
        if (s) mixer_.set_volume(&s, volume_of(name));
    // Muting silences the channels, so what plays on keeps its place.
    mixer_.set_muted(settings_.muted);
    unlock();
}

}  // namespace qv
