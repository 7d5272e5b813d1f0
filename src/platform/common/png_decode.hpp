#pragma once
// PNG pictures decoded by libpng with handlers of the game's own: libpng's
// default ones print "libpng error: ..." and "libpng warning: ..." lines on
// stderr for a hostile picture, beside the game's own one-line refusal. Here
// an error becomes the refusal's reason and a warning is dropped (the picture
// still decodes).
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform.hpp"

namespace qv {

// Decodes a PNG whose header and chunks were already checked, as RGBA
// (palette, grey and 16-bit pictures made 8-bit RGBA). On failure returns
// nothing and puts libpng's reason in `why`.
std::optional<PictureData> decode_png(std::string_view bytes, std::string& why);

}  // namespace qv
