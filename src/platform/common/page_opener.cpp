/*
 * Passes each address through desktop_address and gives only what that returns to show_. A refusal
 * or a failure becomes one line on errors_.
 */
#include "platform/common/page_opener.hpp"

#include "platform/common/desktop_address.hpp"

namespace qv {

namespace {

// The address as one printable line, whatever it holds.
std::string printable(const std::string& url) {
    // At most 200 bytes are shown, and control characters, line breaks among them, become '?', so
    // an address cannot spread over several lines.
    std::string out = url.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out + (url.size() > 200 ? "..." : "");
}

}  // namespace

void PageOpener::open(const std::string& url) {
    std::string address = desktop_address(url, store_web_host_);
    if (address.empty()) {
        errors_ << "not opening " << printable(url) << ": only web addresses are opened\n";
        return;
    }
    if (std::optional<std::string> why = show_(address))
        errors_ << "cannot open " << printable(address) << ": " << *why << '\n';
}

}  // namespace qv
