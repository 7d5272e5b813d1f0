// The page's address query on any text, as a link anyone can send holds it:
// what it keeps is only ever of its form (names of letters, digits and '_',
// a trace that is on when it names types), and anything else is dropped.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "platform/web/page_query.hpp"

namespace {

bool is_name(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::PageQuery q = qv::parse_page_query(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(q.room.empty() || is_name(q.room));
    FUZZ_CHECK(q.trace || q.trace_types.empty());
    for (const std::string& t : q.trace_types) FUZZ_CHECK(is_name(t));
    FUZZ_CHECK(q.input.size() <= size);
    return 0;
}
