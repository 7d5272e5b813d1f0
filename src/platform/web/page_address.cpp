#include "platform/web/page_address.hpp"

#include <emscripten.h>

namespace qv {
namespace {

// Both are copied into a buffer of their length, so a long address is never cut.
EM_JS(int, js_query_length, (), { return lengthBytesUTF8(location.search || "") + 1; });
EM_JS(void, js_query, (char* out, int size), {
    stringToUTF8(location.search || "", out, size);
});

EM_JS(void, js_origin, (char* out, int size), {
    const o = /^https?:$/.test(location.protocol) ? location.origin : "";
    stringToUTF8(o, out, size);
});

}  // namespace

PageQuery read_page_query() {
    std::string search(static_cast<std::size_t>(js_query_length()), '\0');
    js_query(search.data(), static_cast<int>(search.size()));
    search.resize(search.size() - 1);
    return parse_page_query(search);
}

std::string page_origin() {
    char origin[512] = {};
    js_origin(origin, sizeof origin);
    return origin;
}

}  // namespace qv
