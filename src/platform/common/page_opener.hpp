#pragma once
// Opening addresses where there is no store app (a desktop, a browser): a
// store address opens as the store's web page, and nothing but web pages is
// ever opened. How a page is shown is the platform's: `show` hands it on and
// returns why it could not, or nothing.
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "engine/platform.hpp"

namespace qv {

class PageOpener : public UrlOpener {
public:
    using Show = std::function<std::optional<std::string>(const std::string& address)>;
    // `store_web_host`: the store website's scheme and host, e.g. "https://play.google.com".
    // A refused or failed address is reported on one line of `errors`.
    PageOpener(std::string store_web_host, Show show, std::ostream& errors = std::cerr)
        : store_web_host_(std::move(store_web_host)), show_(std::move(show)), errors_(errors) {}
    void open(const std::string& url) override;

private:
    std::string store_web_host_;
    Show show_;
    std::ostream& errors_;
};

}  // namespace qv
