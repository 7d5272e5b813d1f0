#pragma once
// Showing a web page from the browser build: a new tab.
#include <optional>
#include <string>

namespace qv {

// Always hands the page on; a pop-up blocker may still stop the tab.
std::optional<std::string> show_in_new_tab(const std::string& address);

}  // namespace qv
