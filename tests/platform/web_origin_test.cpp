// The origin of an address: which server it reaches, as a redirect is judged by.
#include <gtest/gtest.h>

#include "platform/common/web_address.hpp"

namespace qv {
namespace {

// Scheme and host come out in lower case, user info, path and query are dropped, and a missing
// port becomes 80 for http or 443 for https, so an address with ":443" written out equals one
// without it.
TEST(WebOrigin, SchemeHostAndPortWrittenOrImplied) {
    // An empty origin means the address must be refused, not given a default.
    struct Case {
        const char* url;
        std::optional<WebOrigin> origin;
    };
    // Ports count by value, from 1 to 65535: "00080" is 80, while 0, 65536 or nothing after the
    // colon yields no origin. IPv6 hosts keep their brackets, whose inner colons start no port.
    const Case cases[] = {
        {"http://127.0.0.1:8080/Quorvex/x.php?a=1", WebOrigin{"http", "127.0.0.1", 8080}},
        {"HTTP://Scores.Example.ORG/x", WebOrigin{"http", "scores.example.org", 80}},
        {"https://scores.example.org", WebOrigin{"https", "scores.example.org", 443}},
        {"https://scores.example.org:443?x", WebOrigin{"https", "scores.example.org", 443}},
        {"http://user:pw@host:81/", WebOrigin{"http", "host", 81}},
        {"http://[::1]:8080/x", WebOrigin{"http", "[::1]", 8080}},
        {"http://[::1]/x", WebOrigin{"http", "[::1]", 80}},
        {"http://h:65535", WebOrigin{"http", "h", 65535}},
        {"http://h:00080", WebOrigin{"http", "h", 80}},
        {"http://h:99999", std::nullopt},
        {"http://h:65536", std::nullopt},
        {"http://h:0", std::nullopt},
        {"http://h:", std::nullopt},
        {"http://h:8o", std::nullopt},
        {"http://h:1:2", std::nullopt},
        {"http://[::1]:", std::nullopt},
        {"http://[::1]x", std::nullopt},
        {"http://[::1", std::nullopt},
        {"http://:80/", std::nullopt},
        {"http:///x", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"ftp://h/", std::nullopt},
        {"/relative/path", std::nullopt},
    };
    // An empty optional equals only another empty one, so this one comparison checks refusals too.
    for (const Case& c : cases) EXPECT_EQ(web_origin(c.url), c.origin) << c.url;
}

}  // namespace
}  // namespace qv
