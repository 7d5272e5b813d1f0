#pragma once
// What the game takes for a web address, wherever one comes from: http:// or
// https:// (either case), something after it, and nothing that would end an
// address or a line (no space or control character).
#include <string_view>

namespace qv {

bool web_address(std::string_view url);

}  // namespace qv
