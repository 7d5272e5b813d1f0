#pragma once
// The HTTP backend of a launch that talks to a real network.
#include <memory>
#include <ostream>

#include "core/settings.hpp"
#include "engine/platform.hpp"

namespace qv {

// --offline: nothing leaves the game. Otherwise libcurl; if curl cannot
// start, the game plays offline and says so on `err`.
std::unique_ptr<Http> make_http(const Settings& settings, std::ostream& err);

}  // namespace qv
