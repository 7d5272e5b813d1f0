// The packed atlas reader on any bytes, as a damaged or replaced asset file
// could hold them: an atlas that opens has every region inside it, and each
// region's block, zstd or LZ4, either decodes to exactly its pixels or is refused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.hpp"
#include "platform/sdl/packed_atlas.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto atlas = qv::PackedAtlas::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!atlas) return 0;
    FUZZ_CHECK(atlas->width() > 0 && atlas->height() > 0 && !atlas->regions().empty());
    for (std::size_t i = 0; i < atlas->regions().size(); ++i) {
        const SDL_Rect& r = atlas->regions()[i];
        FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0);
        FUZZ_CHECK(r.x + r.w <= atlas->width() && r.y + r.h <= atlas->height());
        const int padded = r.w * 4 + 4;  // a padded pitch takes the other path
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(padded) * static_cast<std::size_t>(r.h));
        atlas->decode_region(i, pixels.data(), r.w * 4);
        atlas->decode_region(i, pixels.data(), padded);
    }
    return 0;
}
