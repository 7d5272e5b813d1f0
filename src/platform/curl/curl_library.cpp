/*
 * Loads libcurl once and keeps its functions in one table, which load_curl hands out after a
 * complete load and curl() returns unchecked.
 */
#include "platform/curl/curl_library.hpp"

#include <mutex>

#include "platform/common/shared_library.hpp"

namespace qv {
namespace {

CurlLibrary library;
bool loaded = false;
std::string failure;

void load() {
    void* handle = open_shared_library("libcurl.so.4", failure);
    if (!handle) return;
    CurlLibrary& l = library;
    auto find = [&](const char* name, auto& into) { return find_function(handle, name, into, failure); };
    // Short-circuits at the first missing function: `failure` then names it, and the pointers from
    // it on stay null.
    loaded = find("curl_global_init", l.global_init) && find("curl_global_cleanup", l.global_cleanup) &&
             find("curl_easy_init", l.easy_init) && find("curl_easy_cleanup", l.easy_cleanup) &&
             find("curl_easy_setopt", l.easy_setopt) && find("curl_easy_getinfo", l.easy_getinfo) &&
             find("curl_multi_init", l.multi_init) && find("curl_multi_cleanup", l.multi_cleanup) &&
             find("curl_multi_add_handle", l.multi_add_handle) &&
             find("curl_multi_remove_handle", l.multi_remove_handle) && find("curl_multi_perform", l.multi_perform) &&
             find("curl_multi_info_read", l.multi_info_read) && find("curl_multi_poll", l.multi_poll) &&
             find("curl_multi_wakeup", l.multi_wakeup);
}

}  // namespace

const CurlLibrary* load_curl(std::string& why) {
    static std::once_flag once;
    // Callers arriving together wait for the one load; a failed one is not tried again, and its
    // reason is given each time.
    std::call_once(once, load);
    if (!loaded) why = failure;
    return loaded ? &library : nullptr;
}

// Before a successful load_curl this table may hold null pointers, which must not be called.
const CurlLibrary& curl() { return library; }

}  // namespace qv
