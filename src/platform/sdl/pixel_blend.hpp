#pragma once
// The software path's own copies of 4-byte pixels between memory it can
// read: a sprite's atlas region onto the window's surface. SDL blends a
// pixel at a time, branching on each one's alpha, and copies opaque rows
// eight bytes at a time; these do the same arithmetic four pixels at a time
// and copy rows with the C library's memcpy, so a frame costs a fraction of
// what it did while every pixel comes out as SDL would leave it.
#include <SDL.h>

namespace qv {

// Pixels in rows of `pitch` bytes, 4 bytes a pixel.
struct PixelRows {
    Uint8* pixels = nullptr;
    int pitch = 0;
};

// A texture's pixels as the processor reads them; `alpha`: its top byte is
// each pixel's alpha (else the texture has none and every pixel is opaque).
struct TextureMemory {
    const Uint8* pixels = nullptr;
    int pitch = 0;
    bool alpha = false;
};

// Copies w x h pixels as they are.
void copy_pixels(const Uint8* src, int src_pitch, PixelRows dst, int w, int h);

// Blends w x h pixels whose alpha is the top byte (SDL's ARGB8888) over the
// destination's, with the rounding of SDL's blitter for a source and a
// destination of the same colour layout: a clear pixel leaves the
// destination, an opaque one replaces it, any other gives each byte
// (s x a >> 8) + (d x (255 - a) >> 8), its alpha byte taken at 255 for the source.
void blend_pixels(const Uint8* src, int src_pitch, PixelRows dst, int w, int h);
// The same for one row of w pixels.
void blend_row(const Uint8* src, Uint8* dst, int w);

// Whether blend_pixels leaves what SDL's own blit of an ARGB8888 surface
// leaves on a surface of `dst_format`, tried on every alpha over a spread of
// colours: only then may it stand in for SDL's. Another SDL, another
// processor's blitter or another layout may round otherwise.
bool blend_matches_sdl(Uint32 dst_format);

}  // namespace qv
