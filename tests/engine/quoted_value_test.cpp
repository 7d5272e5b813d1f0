// Error lines quote a bad value whole when short, else its start and how much was left out.
#include "engine/quoted_value.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QuotedValue, ShortValuesWholeLongOnesCutWithTheRestCounted) {
    const std::string eighty(80, '7');
    struct Case {
        std::string value, quoted;
    };
    const Case cases[] = {
        {"", ""},
        {"12abc", "12abc"},
        {eighty, eighty},
        {eighty + "8", eighty + "... (1 more bytes)"},
        {std::string(3000000, '9'), std::string(80, '9') + "... (2999920 more bytes)"},
        // 79 letters and a two-byte character across the cut: the character goes whole.
        {std::string(79, 'a') + "\xc3\xa9" + "b", std::string(79, 'a') + "... (3 more bytes)"},
        {"a\nb\rc\x7f", "a?b?c?"},
    };
    for (const Case& c : cases) EXPECT_EQ(quoted_value(c.value), c.quoted) << c.value.substr(0, 100);
}

}  // namespace
}  // namespace qv
