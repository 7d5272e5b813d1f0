/*
 * Feeds request_log_line awkward request paths with the other fields fixed, and compares each
 * whole line, its closing newline included.
 */
#include <gtest/gtest.h>

#include "server/http/request_log.hpp"

namespace qv::server {
namespace {

struct LogCase {
    const char* what;
    std::string path;
    std::string expected_path;
};

TEST(RequestLog, OneCleanLineWhateverThePath) {
    // A path of 301 characters keeps its first 128, the slash and 127 of the x's, before the three
    // dots. Each unprintable byte becomes its own question mark, and so does a space.
    const LogCase cases[] = {
        {"a plain path", "/Quorvex//Quorvex_Names.php", "/Quorvex//Quorvex_Names.php"},
        {"a query is cut off", "/Quorvex/Quorvex_sendscore.php?game1&code=abcde123456",
         "/Quorvex/Quorvex_sendscore.php"},
        {"a line break cannot forge a line", "/a\nFAKE 200", "/a?FAKE?200"},
        {"control and high bytes", std::string("/\x01\x7f\xc3\xa9"), "/????"},
        {"an empty path", "", "-"},
        {"a long path is cut short", "/" + std::string(300, 'x'), "/" + std::string(127, 'x') + "..."},
    };
    auto when = std::chrono::system_clock::from_time_t(1700000000);
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string line = request_log_line(when, "127.0.0.1", "GET", c.path, 200, std::chrono::microseconds(42));
        EXPECT_EQ(line, "2023-11-14T22:13:20Z 127.0.0.1 GET " + c.expected_path + " 200 42us\n");
    }
}

}  // namespace
}  // namespace qv::server
