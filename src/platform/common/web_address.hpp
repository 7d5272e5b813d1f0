#pragma once
// What the game takes for a web address, wherever one comes from: http:// or
// https:// (either case), something after it, and nothing that would end an
// address or a line (no space or control character).
#include <optional>
#include <string>
#include <string_view>

namespace qv {

bool web_address(std::string_view url);

// Who answers an address: its scheme and host in lower case and its port,
// written or implied by the scheme. Two addresses of one origin reach the
// same server.
struct WebOrigin {
    std::string scheme;
    std::string host;
    int port = 0;
    bool operator==(const WebOrigin&) const = default;
};

// The origin of a web address; none when it is not one, has no host, or
// names a port that is not a whole number from 1 to 65535.
std::optional<WebOrigin> web_origin(std::string_view url);

}  // namespace qv
