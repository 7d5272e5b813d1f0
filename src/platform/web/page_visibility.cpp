/*
 * Holds one callback and runs it from the browser's two hiding events, through an exported C
 * function.
 */
#include "platform/web/page_visibility.hpp"

#include <emscripten.h>

#include <utility>

namespace qv {
namespace {

std::function<void()>& listener() {
    static std::function<void()> hidden;
    return hidden;
}

EM_JS(void, js_listen_for_hiding, (), {
    const hidden = function() { Module._qv_page_hidden(); };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden") hidden();
    });
    window.addEventListener("pagehide", hidden);
});

}  // namespace

// Leaving the page can raise both events, so `hidden` must bear running twice in a row.
void on_page_hidden(std::function<void()> hidden) {
    listener() = std::move(hidden);
    js_listen_for_hiding();
}

}  // namespace qv

extern "C" EMSCRIPTEN_KEEPALIVE void qv_page_hidden() {
    // Calling an empty std::function would throw.
    if (auto& hidden = qv::listener()) hidden();
}
