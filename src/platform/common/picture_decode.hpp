#pragma once
// Turns the bytes of a downloaded PNG or JPEG into RGBA pixels. The size the
// file announces is read from its header first, so a picture too large to
// hold is refused before anything is allocated for it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.hpp"

namespace qv {

struct PictureSize {
    int width = 0, height = 0;
};

// The width and height a PNG or JPEG header announces; nothing for any other
// bytes, or for a header cut short.
std::optional<PictureSize> picture_header_size(std::string_view bytes);

// Decodes a PNG or JPEG no wider and no taller than `max_side` pixels. On
// failure returns nothing and puts a one-line reason in `why`.
std::optional<PictureData> decode_picture(std::string_view bytes, int max_side, std::string& why);

}  // namespace qv
