#pragma once
// Mono Ogg Vorbis at the builder's sample rate, through Debian's libvorbis:
// what the game ships and SDL_mixer plays, a tenth of the 16-bit WAV's size.
#include <string>

#include "synth.hpp"

namespace snd {

// `quality`: libvorbis's VBR quality, -0.1 (smallest) to 1. The stream keeps
// the exact sample count, so a loop still joins without a gap. False when
// the file cannot be encoded or written.
bool write_ogg(const std::string& path, const Samples& samples, float quality);

}  // namespace snd
