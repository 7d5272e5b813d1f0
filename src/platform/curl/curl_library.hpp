#pragma once
// libcurl, loaded the first time a backend needs it rather than with the
// game: a game that talks only to its bundled server never maps libcurl nor
// the TLS, Kerberos and LDAP libraries it brings. The functions the backend
// calls are looked up once and kept; the library stays loaded to the end.
#include <string>

#include <curl/curl.h>

namespace qv {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_global_cleanup) global_cleanup;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
};

// Loads libcurl once; null when it cannot be loaded, with the reason in `why`.
const CurlLibrary* load_curl(std::string& why);

// The library, once load_curl has succeeded.
const CurlLibrary& curl();

}  // namespace qv
