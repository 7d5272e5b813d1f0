#pragma once
// The game's sound files for the mixer. Ogg Vorbis is decoded by
// libvorbisfile, WAV by SDL; a sound decoded whole is converted by SDL to
// 16 bits at the mixer's rate, mono kept mono, anything else made stereo. A
// sound that streams keeps only its file's bytes, and each play decodes them
// a block at a time.
#include <memory>
#include <string>

#include "sound_mixer.hpp"

namespace qv {

struct LoadedSound {
    std::shared_ptr<const DecodedSound> samples;  // decoded whole; or
    std::shared_ptr<const std::string> ogg;       // an Ogg Vorbis file at the mixer's rate, to stream
    explicit operator bool() const { return samples || ogg; }
};

// Reads and decodes a sound file. With `stream`, an Ogg Vorbis file at the
// mixer's rate in mono or stereo is kept to stream instead. Empty when the
// file cannot be read or decoded; `why` then says why.
LoadedSound load_sound_file(const std::string& path, int rate, bool stream, std::string& why);

// A stream of a kept Ogg Vorbis file, from its start; null if it will not open.
std::unique_ptr<SoundStream> open_ogg_stream(std::shared_ptr<const std::string> ogg);

}  // namespace qv
