#pragma once
// The board as a plain HTML page, for people with a browser.
#include <string>
#include <vector>

#include "../store/score_store.hpp"

namespace qv::server {

std::string leaderboard_page(const std::vector<Standing>& standings);

}  // namespace qv::server
