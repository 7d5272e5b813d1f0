#include "platform/web/web_urls.hpp"

#include <emscripten.h>

namespace qv {
namespace {

// A new tab, cut off from this page; the page keeps a list of what it
// opened, since a pop-up blocker may stop the tab itself.
EM_JS(void, js_open_tab, (const char* address), {
    const url = UTF8ToString(address);
    (Module.qvOpened = Module.qvOpened || []).push(url);
    window.open(url, "_blank", "noopener");
});

}  // namespace

std::optional<std::string> show_in_new_tab(const std::string& address) {
    js_open_tab(address.c_str());
    return std::nullopt;
}

}  // namespace qv
