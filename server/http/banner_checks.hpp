#pragma once
// What a banner folder's files must be for the game to show them: checked
// once when the server starts, on files an operator provides.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace qv::server {

struct BannerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The longest landing address taken.
inline constexpr std::size_t landing_address_cap = 2048;

// Why a picture file's bytes cannot be the banner, or empty when they can:
// a PNG within the game's file and side limits.
std::string banner_picture_fault(const std::string& bytes);

// The landing address from landing.url's text (its first line, blanks
// around it dropped), or throws BannerError when it is no plain http(s)
// address: it goes out in a Location header.
std::string banner_landing_address(const std::string& text);

}  // namespace qv::server
