#pragma once
// What the page's address tells a launch: "?seed=N" fixes the random seed,
// "?offline" sends nothing. Anything else in the query is ignored, and so is
// a seed that is not a whole number that fits.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct PageQuery {
    std::optional<unsigned long long> seed;
    bool offline = false;
};

// `search` is location.search, with or without its leading '?'.
PageQuery parse_page_query(std::string_view search);

// The running page's query, read from its address.
PageQuery read_page_query();
// The page's own origin ("http://host:port") when it came over http or https;
// empty otherwise (a page opened from a file has no server behind it).
std::string page_origin();

}  // namespace qv
