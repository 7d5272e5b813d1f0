#include "platform/web/web_urls.hpp"

#include <emscripten.h>

#include "platform/common/desktop_address.hpp"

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

void WebUrlOpener::open(const std::string& url) {
    std::string address = desktop_address(url, store_web_host_);
    if (address.empty()) {
        errors_ << "not opening an address that is not a web page\n";
        return;
    }
    js_open_tab(address.c_str());
}

}  // namespace qv
