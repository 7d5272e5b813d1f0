#pragma once
// SDL_image, loaded the first time a picture needs it rather than with the
// game: the desktop decodes PNGs through libpng itself, so only a JPEG, a
// screenshot or the atlas's PNG without its packed copy loads SDL_image and
// the TIFF, WebP and JPEG libraries it brings. The page links it as it is.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace qv {

struct SdlImageLibrary {
    decltype(&IMG_LoadTyped_RW) load_typed_rw;
    decltype(&IMG_Load_RW) load_rw;
    decltype(&IMG_SavePNG_RW) save_png_rw;
};

// SDL_image, set up for PNG and JPEG once, from any thread; null when it
// cannot be loaded, with the reason in `why`.
const SdlImageLibrary* sdl_image(std::string& why);

}  // namespace qv
