/*
 * Fills one shared table of SDL_image functions on the first call to sdl_image, from linked
 * symbols on Emscripten and by name from a shared library elsewhere, and keeps the outcome for
 * later callers.
 */
#include "platform/common/sdl_image_library.hpp"

#include <mutex>

#ifndef __EMSCRIPTEN__
#include "platform/common/shared_library.hpp"
#endif

namespace qv {
namespace {

SdlImageLibrary library;
bool loaded = false;
std::string failure;

#ifdef __EMSCRIPTEN__
void load() {
    library = {&IMG_LoadTyped_RW, &IMG_Load_RW, &IMG_SavePNG_RW};
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    loaded = true;
}
#else
void load() {
    void* handle = open_shared_library("libSDL2_image-2.0.so.0", failure);
    if (!handle) return;
    auto find = [&](const char* name, auto& into) { return find_function(handle, name, into, failure); };
    decltype(&IMG_Init) init = nullptr;
    // Stops at the first missing name, leaving its reason in `failure` and the table partly
    // filled, so `loaded` decides whether the table is handed out.
    loaded = find("IMG_Init", init) && find("IMG_LoadTyped_RW", library.load_typed_rw) &&
             find("IMG_Load_RW", library.load_rw) && find("IMG_SavePNG_RW", library.save_png_rw);
    // Set up here, once, never lazily by two decoding threads at a time.
    if (loaded) init(IMG_INIT_PNG | IMG_INIT_JPG);
}
#endif

}  // namespace

const SdlImageLibrary* sdl_image(std::string& why) {
    static std::once_flag once;
    std::call_once(once, load);
    if (!loaded) why = failure;
    return loaded ? &library : nullptr;
}

}  // namespace qv
