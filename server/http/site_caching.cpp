/*
 * Works out how a browser may reuse a copy of a site file it already holds. One function turns a
 * file's stat data into a tag, another looks for that tag in the list the browser sent back, and
 * the last two choose the caching rule from the file's name alone. They keep no state and read no
 * files, so the tag is only as current as the stat data the caller passes in.
 */
#include "site_caching.hpp"

#include <cstdio>

namespace qv::server {

namespace {

constexpr size_t build_hash_digits = 12;

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

}  // namespace

std::string site_entity_tag(const struct stat& file, bool gzip_copy) {
    char tag[96];
    // The quotes belong to the tag. Size, seconds and nanoseconds go out in hexadecimal: 4096
    // bytes changed at second 16 and nanosecond 5 give "1000-10.5", and the gzip copy's tag ends
    // in -gz inside the quotes.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx.%lx%s\"", static_cast<unsigned long long>(file.st_size),
                  static_cast<unsigned long long>(file.st_mtim.tv_sec), static_cast<long>(file.st_mtim.tv_nsec),
                  gzip_copy ? "-gz" : "");
    return tag;
}

bool names_entity_tag(const std::string& if_none_match, const std::string& tag) {
    size_t start = 0;
    // An empty header makes one pass with an empty item, which matches no tag since a tag has at
    // least its quotes.
    while (start <= if_none_match.size()) {
        size_t end = if_none_match.find(',', start);
        if (end == std::string::npos) end = if_none_match.size();
        std::string item = trimmed(if_none_match.substr(start, end - start));
        start = end + 1;
        if (item == "*") return true;
        if (item.rfind("W/", 0) == 0) item.erase(0, 2);
        if (item == tag) return true;
    }
    return false;
}

bool carries_build_hash(const std::string& relative_path) {
    size_t slash = relative_path.rfind('/');
    std::string name = relative_path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the parts between two dots: the first part is the file's own name.
    size_t dot = name.find('.');
    while (dot != std::string::npos) {
        size_t next = name.find('.', dot + 1);
        if (next == std::string::npos) break;
        std::string part = name.substr(dot + 1, next - dot - 1);
        bool hex = part.size() >= build_hash_digits;
        for (char c : part) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (hex) return true;
        // The dot that ends one part starts the next, so in a.b.0123456789ab.js both b and the
        // digits are tested, while the extension, with no dot after it, is not.
        dot = next;
    }
    return false;
}

const char* site_cache_control(const std::string& relative_path) {
    return carries_build_hash(relative_path) ? "public, max-age=31536000, immutable" : "no-cache";
}

}  // namespace qv::server
