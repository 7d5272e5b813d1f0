#pragma once
// 16-bit mono PCM WAV at the builder's sample rate.
#include <string>

#include "synth.hpp"

namespace snd {

// Samples outside -1..1 are clamped; returns false when the file cannot be written.
bool write_wav(const std::string& path, const Samples& samples);

}  // namespace snd
