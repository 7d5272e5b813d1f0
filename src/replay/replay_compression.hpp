#pragma once
// A replay as it travels: its text, each input's frame written as the frames
// since the input before it, compressed with LZ4 (high compression) behind a
// four-byte little-endian length. Unpacking never makes more than the cap,
// whatever the bytes claim, and gives the text back exactly.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

std::string pack_replay(std::string_view text);
// Nothing when the bytes are not a packed text of at most `cap` bytes.
std::optional<std::string> unpack_replay(std::string_view packed, std::size_t cap);

}  // namespace qv
