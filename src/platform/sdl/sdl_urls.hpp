#pragma once
// Showing a web page on the desktop: the desktop's browser, through SDL.
#include <optional>
#include <string>

namespace qv {

// Nothing when the page was handed to the browser, else why not.
std::optional<std::string> show_in_browser(const std::string& address);

}  // namespace qv
