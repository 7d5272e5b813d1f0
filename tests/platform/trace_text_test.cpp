// The trace keeps well-formed UTF-8 and escapes every other byte, one by one.
#include "platform/headless/trace_text.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace qv {
namespace {

TEST(TraceText, KeepsWellFormedUtf8AndEscapesEveryOtherByte) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"ANNA7\nBOB", "ANNA7\nBOB"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8d\x8e", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8d\x8e"},  // é, €, an apple
        {std::string("a\0b", 3), std::string("a\0b", 3)},                                  // JSON escapes it itself
        {"\xff", "\\xFF"},
        {"\x80", "\\x80"},                             // a continuation byte alone
        {"\xc0\x80", "\\xC0\\x80"},                    // an overlong NUL
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},           // an overlong slash
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xe2\x82", "\\xE2\\x82"},                    // cut short at the end
        {"\xe2\x82"
         "A",
         "\\xE2\\x82"
         "A"},  // cut short by a plain letter
        {"\xf0\x9f\x8d", "\\xF0\\x9F\\x8D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trace_text(c.in), c.out);
        EXPECT_NO_THROW((void)nlohmann::json(trace_text(c.in)).dump());
    }
}

TEST(TraceText, EveryByteValueMakesValidJson) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_NO_THROW((void)nlohmann::json(trace_text(all)).dump());
}

}  // namespace
}  // namespace qv
