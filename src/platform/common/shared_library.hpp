#pragma once
// A system library loaded when first needed rather than with the game, and
// the functions looked up in it. The library stays loaded to the end.
#include <dlfcn.h>

#include <string>

namespace qv {

// The library `file` (a soname such as "libcurl.so.4"); null with the reason in `why`.
inline void* open_shared_library(const char* file, std::string& why) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        why = e ? e : std::string("cannot load ") + file;
    }
    return handle;
}

// Looks up `name` in the library as a function of `into`'s type; false with the reason in `why`.
template <typename F>
bool find_function(void* library, const char* name, F& into, std::string& why) {
    into = reinterpret_cast<F>(dlsym(library, name));
    if (!into) why = std::string("no ") + name + " in the library";
    return into != nullptr;
}

}  // namespace qv
