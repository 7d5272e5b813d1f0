#pragma once
// The page being hidden: the tab switched away, the phone locked, the page
// left for another. The browser says so with visibilitychange (to hidden) and
// pagehide, then may freeze the page at once, so what must happen then
// happens inside the event, not in a later animation frame (a hidden page
// gets none).
#include <functional>

namespace qv {

// Calls `hidden` inside every such event from now on; one listener a page.
void on_page_hidden(std::function<void()> hidden);

}  // namespace qv
