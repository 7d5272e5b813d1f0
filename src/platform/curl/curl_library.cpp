#include "platform/curl/curl_library.hpp"

#include <dlfcn.h>

#include <mutex>

namespace qv {
namespace {

CurlLibrary library;
bool loaded = false;
std::string failure;

template <typename F>
bool find(void* handle, const char* name, F& into) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    if (!into) failure = std::string("libcurl has no ") + name;
    return into != nullptr;
}

void load() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        failure = e ? e : "cannot load libcurl.so.4";
        return;
    }
    CurlLibrary& l = library;
    loaded = find(handle, "curl_global_init", l.global_init) && find(handle, "curl_global_cleanup", l.global_cleanup) &&
             find(handle, "curl_easy_init", l.easy_init) && find(handle, "curl_easy_cleanup", l.easy_cleanup) &&
             find(handle, "curl_easy_setopt", l.easy_setopt) && find(handle, "curl_easy_getinfo", l.easy_getinfo) &&
             find(handle, "curl_multi_init", l.multi_init) && find(handle, "curl_multi_cleanup", l.multi_cleanup) &&
             find(handle, "curl_multi_add_handle", l.multi_add_handle) &&
             find(handle, "curl_multi_remove_handle", l.multi_remove_handle) &&
             find(handle, "curl_multi_perform", l.multi_perform) &&
             find(handle, "curl_multi_info_read", l.multi_info_read) && find(handle, "curl_multi_poll", l.multi_poll) &&
             find(handle, "curl_multi_wakeup", l.multi_wakeup);
}

}  // namespace

const CurlLibrary* load_curl(std::string& why) {
    static std::once_flag once;
    std::call_once(once, load);
    if (!loaded) why = failure;
    return loaded ? &library : nullptr;
}

const CurlLibrary& curl() { return library; }

}  // namespace qv
