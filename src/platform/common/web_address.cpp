#include "platform/common/web_address.hpp"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

std::string lower(std::string_view t) {
    std::string out(t);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A port as written after the host's colon: 1 to 5 digits, 1 to 65535.
std::optional<int> port_number(std::string_view digits) {
    // The length limit keeps the sum below within int and counts leading zeros: 00080 gives 80,
    // 000080 is refused.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

bool starts_with_nocase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool web_address(std::string_view url) {
    size_t scheme = starts_with_nocase(url, "https://") ? 8 : starts_with_nocase(url, "http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // Compared unsigned, so bytes from 0x80 up, as in UTF-8 text, pass even where char is
        // signed.
        return u <= 0x20 || u == 0x7F;
    });
}

std::optional<WebOrigin> web_origin(std::string_view url) {
    if (!web_address(url)) return std::nullopt;
    const std::size_t colon = url.find(':');
    WebOrigin o;
    o.scheme = lower(url.substr(0, colon));
    std::string_view authority = url.substr(colon + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The path is already cut off, so an @ in it cannot count; the last @ ends the user part, and
    // a@b@host leaves host.
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::optional<std::string_view> port;  // what follows the host's colon
    if (authority.starts_with('[')) {      // an IPv6 address, whose colons are its own
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // The brackets stay in the host: [::1]:8080 gives host [::1] and port 8080.
        host = authority.substr(0, close + 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
        if (!rest.empty()) port = rest.substr(1);
    } else if (std::size_t c = authority.find(':'); c != std::string_view::npos) {
        host = authority.substr(0, c);
        port = authority.substr(c + 1);
    }
    if (host.empty() || host == "[]") return std::nullopt;
    o.host = lower(host);
    // No colon means the scheme's default port, while a colon with nothing after it reaches
    // port_number as empty text and is refused.
    if (!port) {
        o.port = o.scheme == "https" ? 443 : 80;
    } else if (std::optional<int> n = port_number(*port)) {
        o.port = *n;
    } else {
        return std::nullopt;
    }
    return o;
}

}  // namespace qv
