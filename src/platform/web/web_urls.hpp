#pragma once
// Opens addresses in a new browser tab, store addresses as the store's web
// pages, as a desktop does; nothing but web addresses is ever opened.
#include <iostream>
#include <string>

#include "engine/platform.hpp"

namespace qv {

class WebUrlOpener : public UrlOpener {
public:
    explicit WebUrlOpener(std::string store_web_host, std::ostream& errors = std::cerr)
        : store_web_host_(std::move(store_web_host)), errors_(errors) {}
    void open(const std::string& url) override;

private:
    std::string store_web_host_;
    std::ostream& errors_;
};

}  // namespace qv
