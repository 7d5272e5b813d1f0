#pragma once
// What the game takes from the network, the same on every platform and in
// scripted replies: anything larger is refused before it is decoded. The
// score server refuses at start a banner picture the game would refuse.
#include <cstddef>

namespace qv {

inline constexpr std::size_t reply_text_cap = std::size_t{1} << 20;    // a reply's body
inline constexpr std::size_t picture_file_cap = std::size_t{8} << 20;  // a picture file
inline constexpr int picture_side_cap = 2048;                          // widest and tallest picture decoded
inline constexpr long transfer_timeout_ms = 20000;                     // one transfer, start to end

}  // namespace qv
