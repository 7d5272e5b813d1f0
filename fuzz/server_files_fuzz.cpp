// What the score server reads from outside as it serves the site and the
// banner, on any bytes: a client's If-None-Match header against a tag, a
// requested file's name for its build hash, and a banner folder's picture
// and landing line. None may crash; a landing address taken is one plain
// web address, and a picture taken is a PNG within the game's limits.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "server/format/download_limits.hpp"
#include "server/http/banner_checks.hpp"
#include "server/http/site_caching.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    struct stat st {};
    st.st_size = static_cast<off_t>(size);
    const std::string tag = qv::server::site_entity_tag(st, size % 2 == 1);
    FUZZ_CHECK(qv::server::names_entity_tag(tag, tag));
    if (qv::server::names_entity_tag(bytes, tag))
        FUZZ_CHECK(bytes.find(tag) != std::string::npos || bytes.find('*') != std::string::npos);
    qv::server::carries_build_hash(bytes);

    if (qv::server::banner_picture_fault(bytes).empty()) {
        FUZZ_CHECK(size >= 24 && size <= qv::picture_file_cap);
        FUZZ_CHECK(bytes.compare(1, 3, "PNG") == 0);
    }
    try {
        std::string address = qv::server::banner_landing_address(bytes);
        FUZZ_CHECK(address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0);
        FUZZ_CHECK(address.size() <= qv::server::landing_address_cap);
        for (unsigned char c : address) FUZZ_CHECK(c > 0x20 && c < 0x7f);
    } catch (const qv::server::BannerError&) {
    }
    return 0;
}
