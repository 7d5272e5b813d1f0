#pragma once
// The atlas as raw RGBA pixels: an 8-byte mark, width and height as 32-bit
// little-endian numbers, then width x height x 4 bytes. The build writes it
// beside atlas.png; start-up reads it far faster than it decodes the PNG.
#include <SDL.h>

#include <string>

namespace qv {

bool write_raw_atlas(const std::string& path, SDL_Surface* rgba);
// A new RGBA32 surface, or nullptr when the file is missing, too short, too
// large or not such a file; the caller then falls back to the PNG.
SDL_Surface* read_raw_atlas(const std::string& path);

}  // namespace qv
