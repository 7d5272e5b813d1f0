// The settings reader on any bytes: it never throws, and every value it takes
// has its key's form; what it refuses leaves the value before it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/settings_file.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::Settings s;
    s.server = "http://127.0.0.1:1";
    s.access_code = "abcde123456";
    std::ostringstream warnings;
    qv::apply_settings_text(std::string(reinterpret_cast<const char*>(data), size), "fuzz", s, warnings);
    FUZZ_CHECK(s.server.empty() || qv::valid_web_address(s.server));
    FUZZ_CHECK(qv::valid_access_code(s.access_code));
    for (const std::string* a : {&s.twitter, &s.facebook, &s.store_web, &s.share})
        FUZZ_CHECK(a->empty() || qv::valid_web_address(*a));
    // A refused access code is named, never echoed: each warning is one line,
    // and the access code's line holds nothing of its value.
    std::istringstream lines(warnings.str());
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("quorvex: fuzz: ignoring online.access_code", 0) == 0)
            FUZZ_CHECK(line == "quorvex: fuzz: ignoring online.access_code: not a valid value");
    return 0;
}
