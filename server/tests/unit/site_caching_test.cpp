// Which names carry a build's hash (kept for good) and which If-None-Match
// headers name a reply's tag.
#include <gtest/gtest.h>

#include "server/http/site_caching.hpp"

namespace qv::server {
namespace {

TEST(SiteCaching, NamesCarryingABuildsHash) {
    struct Case {
        const char* path;
        bool hashed;
    };
    const Case cases[] = {
        {"quorvex.0123456789ab.wasm", true},
        {"phone.80a737f22787.js", true},
        {"icons/quorvex.0123456789abcdef.data", true},
        {"quorvex.0123456789a.wasm", false},     // eleven digits
        {"quorvex.0123456789AB.wasm", false},    // upper case
        {"quorvex.0123456789ab", false},         // the hash is the extension
        {"0123456789ab.js", false},              // the hash is the name itself
        {"0123456789ab.d/quorvex.wasm", false},  // in a folder's name
        {"index.html", false},
        {"sw.js", false},
    };
    for (const Case& c : cases) EXPECT_EQ(carries_build_hash(c.path), c.hashed) << c.path;
}

TEST(SiteCaching, IfNoneMatchNamesATag) {
    const std::string tag = "\"1f-5e.0\"";
    struct Case {
        const char* header;
        bool names;
    };
    const Case cases[] = {
        {"\"1f-5e.0\"", true},
        {"W/\"1f-5e.0\"", true},
        {"\"a\", \"1f-5e.0\"", true},
        {" \"a\" ,\"1f-5e.0\" ", true},
        {"*", true},
        {"", false},
        {"\"1f-5e.0-gz\"", false},
        {"1f-5e.0", false},
        {"\"1f-5e.0", false},
        {",,,", false},
    };
    for (const Case& c : cases) EXPECT_EQ(names_entity_tag(c.header, tag), c.names) << c.header;
}

}  // namespace
}  // namespace qv::server
