#pragma once
// A desktop has no store app: store addresses become pages of the store's
// website, and only web addresses are ever handed on to be opened.
#include <string>

namespace qv {

// The address to open on a desktop for `url`, or empty when it must not be opened:
//   "market://details?id=X"  -> "<store_web_host>/store/apps/details?id=X"
//   "market://search?q=Y"    -> "<store_web_host>/store/search?q=Y&c=apps"
//   "http://..." and "https://..." stay as they are; anything else is refused,
//   as is an address holding spaces or control characters.
// `store_web_host` is scheme and host, e.g. "https://play.google.com".
std::string desktop_address(const std::string& url, const std::string& store_web_host);

}  // namespace qv
