// The picture decoder on any bytes, as a downloaded banner could carry them:
// a decoded picture has the size its header announced, within the cap, and
// exactly its pixels; a refusal says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "platform/common/picture_decode.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int max_side = 512;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto picture = qv::decode_picture(bytes, max_side, why);
    if (!picture) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    auto header = qv::picture_header_size(bytes);
    FUZZ_CHECK(header.has_value());
    FUZZ_CHECK(picture->width == header->width && picture->height == header->height);
    FUZZ_CHECK(picture->width > 0 && picture->width <= max_side && picture->height > 0 && picture->height <= max_side);
    FUZZ_CHECK(picture->rgba.size() == static_cast<std::size_t>(picture->width) * picture->height);
    return 0;
}
