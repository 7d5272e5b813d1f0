#include "platform/common/desktop_address.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace qv {
namespace {

bool starts_with_nocase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// A web address with something after the scheme, and nothing in it that
// would end an address or a line.
bool web_address(std::string_view url) {
    size_t scheme = starts_with_nocase(url, "https://") ? 8 : starts_with_nocase(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

}  // namespace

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
    return web_address(mapped) ? mapped : std::string();
}

}  // namespace qv
