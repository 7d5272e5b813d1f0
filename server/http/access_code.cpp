#include "access_code.hpp"

namespace qv::server {

bool is_access_code(std::string_view code) {
    if (code.size() != access_code_length) return false;
    for (size_t i = 0; i < code.size(); ++i) {
        char c = code[i];
        bool ok = i < 5 ? (c >= 'a' && c <= 'z') : (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

bool access_code_matches(std::string_view given, std::string_view expected) {
    // Every byte of the expected code is visited whatever the given text's
    // length; a length that differs is only one more difference.
    volatile unsigned char diff = given.size() != expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        diff = diff | (g ^ static_cast<unsigned char>(expected[i]));
    }
    return diff == 0;
}

}  // namespace qv::server
