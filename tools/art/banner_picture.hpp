#pragma once
// The banner picture the score server ships: the title screen's promotional
// card with its frame, as one picture of the banner's size, which the title
// screen downloads from the server and shows in place of the frame.
#include "art_types.hpp"

namespace art {

// Throws std::runtime_error when the banner's sprites are not in `sprites`.
Image banner_picture(const SpriteList& sprites);

}  // namespace art
