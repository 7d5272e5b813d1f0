#pragma once
// The title screen's banner, from the game's own origin: the game shows the
// picture at /ads_banner/Ads_android/quorvex/ads1.png (or ads2.png, the other
// banner it may pick) and a tap opens ads1.php (or ads2.php). A banner folder
// holds:
//   ads1.png      the picture (required)
//   ads2.png      the second banner's picture (else the first serves both)
//   landing.url   one line, the http(s) address a tap leads to (else a short
//                 page of the server's own that leads to the game)
// Everything is read and checked once, at start: a picture the game would
// refuse (over its download limits, or no PNG) stops the server in one line.
#include <optional>
#include <string>

#include "banner_checks.hpp"
#include "http_message.hpp"

namespace qv::server {

// The path the game asks for, less the banner's number and extension.
inline constexpr const char* banner_path_prefix = "/ads_banner/Ads_android/quorvex/ads";

class BannerFiles {
public:
    // Throws BannerError, in one line naming the file, when the folder cannot serve.
    explicit BannerFiles(const std::string& dir);

    // The reply to a GET of a picture's or a landing's path; nothing for any other path.
    std::optional<HttpResponse> answer(const std::string& path) const;

private:
    std::string pictures_[2];
    std::string landing_address_;  // empty: the server's own page
};

}  // namespace qv::server
