#pragma once
// The running page's own address.
#include <string>

#include "platform/web/page_query.hpp"

namespace qv {

// The page's query, read from its address.
PageQuery read_page_query();
// The page's own origin ("http://host:port") when it came over http or https;
// empty otherwise (a page opened from a file has no server behind it).
std::string page_origin();

}  // namespace qv
