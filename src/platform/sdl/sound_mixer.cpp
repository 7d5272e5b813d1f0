/*
 * Overlays the playing sounds into one block of 16-bit stereo. Each play() fills a free Channel,
 * and a null sound pointer marks a channel as free again. mix() lets every busy channel add its
 * next frames to the 32-bit sum_, through add_samples() or add_stream(), frees the channels that
 * report their end, and only then clamps the sums to 16 bits. One sound may hold several channels,
 * so stop() and set_volume() go through them all.
 */
#include "sound_mixer.hpp"

#include <algorithm>
#include <utility>

namespace qv {

SoundMixer::Channel* SoundMixer::free_channel() {
    for (Channel& c : channels_)
        if (!c.sound) return &c;
    return nullptr;
}

void SoundMixer::play(const void* sound, std::shared_ptr<const DecodedSound> samples, bool loop, int volume) {
    // Samples without frames are refused: looped, they would keep add_samples() going round
    // without ever filling the block.
    if (!sound || !samples || samples->frames() == 0) return;
    if (Channel* c = free_channel())
        *c = Channel{sound, std::move(samples), nullptr, 0, loop, std::clamp(volume, 0, max_volume)};
}

void SoundMixer::play(const void* sound, std::unique_ptr<SoundStream> stream, bool loop, int volume) {
    if (!sound || !stream) return;
    if (Channel* c = free_channel())
        *c = Channel{sound, nullptr, std::move(stream), 0, loop, std::clamp(volume, 0, max_volume)};
}

void SoundMixer::stop(const void* sound) {
    if (!sound) return;
    for (Channel& c : channels_)
        if (c.sound == sound) c = Channel{};
}

bool SoundMixer::is_playing(const void* sound) const {
    return sound && std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.sound == sound; });
}

void SoundMixer::set_volume(const void* sound, int volume) {
    if (!sound) return;
    for (Channel& c : channels_)
        if (c.sound == sound) c.volume = std::clamp(volume, 0, max_volume);
}

void SoundMixer::stop_all() {
    for (Channel& c : channels_) c = Channel{};
}

void SoundMixer::add(const std::int16_t* from, int channels, std::size_t frames, std::size_t into, int volume) {
    std::int32_t* sum = &sum_[2 * into];
    for (std::size_t i = 0; i < frames; ++i, from += channels) {
        const std::int32_t left = from[0], right = channels == 2 ? from[1] : from[0];
        // A 16-bit sample times at most 128 fits 32 bits, and so does the sum of all 32 channels.
        sum[2 * i] += left * volume / max_volume;
        sum[2 * i + 1] += right * volume / max_volume;
    }
}

// Unlooped, 700 frames in blocks of 512 give 512, then 188 and false; the rest of that second
// block gets nothing from this channel.
bool SoundMixer::add_samples(Channel& c, std::size_t frames, int volume) {
    const DecodedSound& s = *c.samples;
    const std::size_t length = s.frames();
    for (std::size_t done = 0; done < frames;) {
        if (c.at == length) {
            if (!c.loop) return false;
            c.at = 0;  // the loop's end meets its start on the next frame
        }
        const std::size_t n = std::min(frames - done, length - c.at);
        add(&s.samples[c.at * static_cast<std::size_t>(s.channels)], s.channels, n, done, volume);
        c.at += n;
        done += n;
    }
    return c.loop || c.at < length;
}

bool SoundMixer::add_stream(Channel& c, std::size_t frames, int volume) {
    const int channels = c.stream->channels();
    streamed_.resize(frames * static_cast<std::size_t>(channels));
    bool rewound = false;  // a stream that gives nothing after going back has nothing to loop
    for (std::size_t done = 0; done < frames;) {
        const std::size_t n = c.stream->read(streamed_.data(), frames - done);
        if (n == 0) {
            if (!c.loop || rewound || !c.stream->rewind()) return false;
            rewound = true;
            continue;
        }
        rewound = false;
        add(streamed_.data(), channels, n, done, volume);
        done += n;
    }
    // A stream that ends exactly with the block still counts as playing; the next block's first
    // read gives 0 and ends it.
    return true;
}

void SoundMixer::mix(std::int16_t* out, int frames) {
    const std::size_t n = static_cast<std::size_t>(frames);
    sum_.assign(2 * n, 0);
    for (Channel& c : channels_) {
        if (!c.sound) continue;
        // Volume 0 rather than skipping the channel, so that its position still advances while
        // muted.
        const int volume = muted_ ? 0 : c.volume;
        if (!(c.samples ? add_samples(c, n, volume) : add_stream(c, n, volume))) c = Channel{};
    }
    for (std::size_t i = 0; i < 2 * n; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
}

}  // namespace qv
