#pragma once
// Opens addresses in the desktop's browser through SDL, store addresses as
// the store's web pages. A refused address is reported on one line.
#include <iostream>
#include <string>

#include "engine/platform.hpp"

namespace qv {

class SdlUrlOpener : public UrlOpener {
public:
    // `store_web_host`: the store website's scheme and host, e.g. "https://play.google.com".
    explicit SdlUrlOpener(std::string store_web_host, std::ostream& errors = std::cerr)
        : store_web_host_(std::move(store_web_host)), errors_(errors) {}
    void open(const std::string& url) override;

private:
    std::string store_web_host_;
    std::ostream& errors_;
};

}  // namespace qv
