// Any bytes a peer sends, made trace text: the result is valid JSON text, and
// for bytes without a backslash undoing the \xHH escapes gives them back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_check.hpp"
#include "platform/headless/trace_text.hpp"

namespace {

int hex_value(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

std::string unescaped(std::string_view t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\\' && i + 3 < t.size() && t[i + 1] == 'x') {
            out += static_cast<char>(hex_value(t[i + 2]) * 16 + hex_value(t[i + 3]));
            i += 3;
        } else {
            out += t[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string out = qv::trace_text(in);
    std::string dumped;
    try {
        dumped = nlohmann::json(out).dump();
    } catch (const nlohmann::json::exception&) {
        FUZZ_CHECK(!"the trace text is not UTF-8");
    }
    FUZZ_CHECK(nlohmann::json::parse(dumped).get<std::string>() == out);
    if (in.find('\\') == std::string_view::npos) FUZZ_CHECK(unescaped(out) == in);
    return 0;
}
