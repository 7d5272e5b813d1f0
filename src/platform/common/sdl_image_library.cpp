#include "platform/common/sdl_image_library.hpp"

#include <mutex>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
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
template <typename F>
bool find(void* handle, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into) failure = std::string("SDL_image has no ") + name;
    return into != nullptr;
}

void load() {
    void* handle = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        failure = e ? e : "cannot load libSDL2_image-2.0.so.0";
        return;
    }
    decltype(&IMG_Init) init = nullptr;
    loaded = find(handle, "IMG_Init", init) && find(handle, "IMG_LoadTyped_RW", library.load_typed_rw) &&
             find(handle, "IMG_Load_RW", library.load_rw) && find(handle, "IMG_SavePNG_RW", library.save_png_rw);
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
