/*
 * Rewrites store addresses as pages of the store's website, passes others through, and lets
 * web_address decide whether the result may be opened.
 */
#include "platform/common/desktop_address.hpp"

#include <string_view>

#include "platform/common/web_address.hpp"

namespace qv {

std::string desktop_address(const std::string& url, const std::string& store_web_host) {
    std::string_view host = store_web_host;
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    std::string mapped;
    constexpr std::string_view details = "market://details?id=", search = "market://search?q=";
    if (url.starts_with(details) && url.size() > details.size())
        mapped = std::string(host) + "/store/apps/details?id=" + url.substr(details.size());
    else if (url.starts_with(search) && url.size() > search.size())
        mapped = std::string(host) + "/store/search?q=" + url.substr(search.size()) + "&c=apps";
    else
        mapped = url;
    // The check comes after the rewriting, so a space in a store id is refused too. A store prefix
    // with nothing after it was left unmapped and fails here.
    return web_address(mapped) ? mapped : std::string();
}

}  // namespace qv
