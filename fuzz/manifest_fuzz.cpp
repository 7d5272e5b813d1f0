// The sprite manifest's reader on any bytes: a clear refusal or sprites whose
// sizes are in range.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/sprites.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        qv::SpriteSet set =
            qv::SpriteSet::parse_manifest(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
        for (std::size_t i = 0; i < set.size(); ++i) {
            const qv::Sprite& s = set.get(static_cast<qv::SpriteId>(i));
            FUZZ_CHECK(s.width >= 1 && s.height >= 1 && s.image_count() >= 1);
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
