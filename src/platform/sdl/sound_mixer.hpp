#pragma once
// The game's own mixer: sounds on a fixed set of channels, summed into 16-bit
// stereo at the device's rate. A short sound plays from its samples decoded
// whole; a long one (the music) is decoded a block at a time as it plays, so it
// never sits in memory whole. The mixer knows no device: the audio backend
// calls mix() from the device's thread under the device's lock, and every
// other call under the same lock. Levels follow the scale SDL's mixer used (a
// volume of 0 to 128 per sound, a mute over all), so the sounds play as loud
// as they always did.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

// A sound decoded at the mixer's rate: frames of one (mono) or two (left,
// right) 16-bit samples.
struct DecodedSound {
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
};

// A sound decoded as it plays, at the mixer's rate.
class SoundStream {
public:
    virtual ~SoundStream() = default;
    virtual int channels() const = 0;  // 1 or 2
    // Up to `frames` frames into `out`; fewer only at the sound's end, 0 past it.
    virtual std::size_t read(std::int16_t* out, std::size_t frames) = 0;
    // Back to the sound's first frame; false when it cannot go back.
    virtual bool rewind() = 0;
};

class SoundMixer {
public:
    // Enough for the music, the looped rocket and every effect one busy frame
    // can start (three highscore fanfares play at once).
    static constexpr int channel_count = 32;
    static constexpr int max_volume = 128;

    // Starts a sound on the first free channel, from its start; looped, it
    // begins again at its end without a gap. With every channel busy it is not
    // played. `sound` names it for stop(), is_playing() and set_volume();
    // `volume` is 0 to max_volume.
    void play(const void* sound, std::shared_ptr<const DecodedSound> samples, bool loop, int volume);
    void play(const void* sound, std::unique_ptr<SoundStream> stream, bool loop, int volume);
    // Stops every channel playing this sound.
    void stop(const void* sound);
    bool is_playing(const void* sound) const;
    // A new volume for every channel playing this sound.
    void set_volume(const void* sound, int volume);
    // Muted, every channel goes on in silence and keeps its place.
    void set_muted(bool muted) { muted_ = muted; }
    void stop_all();

    // Fills `frames` stereo frames with what the channels play next, and moves them on.
    void mix(std::int16_t* out, int frames);

private:
    struct Channel {
        const void* sound = nullptr;  // null: the channel is free
        std::shared_ptr<const DecodedSound> samples;
        std::unique_ptr<SoundStream> stream;
        std::size_t at = 0;  // the next frame of `samples`
        bool loop = false;
        int volume = max_volume;
    };
    Channel* free_channel();
    // Adds up to `frames` frames of the channel's sound into sum_; false once it has ended.
    bool add_samples(Channel& c, std::size_t frames, int volume);
    bool add_stream(Channel& c, std::size_t frames, int volume);
    void add(const std::int16_t* from, int channels, std::size_t frames, std::size_t into, int volume);

    std::array<Channel, channel_count> channels_;
    std::vector<std::int32_t> sum_;       // one block's stereo sums, kept between blocks
    std::vector<std::int16_t> streamed_;  // one block of a stream
    bool muted_ = false;
};

}  // namespace qv
