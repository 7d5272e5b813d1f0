#include "platform/web/page_query.hpp"

#include <emscripten.h>

#include <charconv>

namespace qv {
namespace {

EM_JS(void, js_query, (char* out, int size), {
    stringToUTF8(location.search || "", out, size);
});

EM_JS(void, js_origin, (char* out, int size), {
    const o = /^https?:$/.test(location.protocol) ? location.origin : "";
    stringToUTF8(o, out, size);
});

}  // namespace

PageQuery parse_page_query(std::string_view search) {
    if (search.starts_with('?')) search.remove_prefix(1);
    PageQuery q;
    while (!search.empty()) {
        std::size_t amp = search.find('&');
        std::string_view piece = search.substr(0, amp);
        search = amp == std::string_view::npos ? std::string_view{} : search.substr(amp + 1);
        std::size_t eq = piece.find('=');
        std::string_view key = piece.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1);
        if (key == "offline" && (value.empty() || value == "1")) q.offline = true;
        if (key == "seed") {
            unsigned long long seed = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec == std::errc{} && end == value.data() + value.size() && !value.empty()) q.seed = seed;
        }
    }
    return q;
}

PageQuery read_page_query() {
    char search[512] = {};
    js_query(search, sizeof search);
    return parse_page_query(search);
}

std::string page_origin() {
    char origin[512] = {};
    js_origin(origin, sizeof origin);
    return origin;
}

}  // namespace qv
