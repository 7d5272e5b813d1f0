#pragma once
// How browsers may keep the site's files. Every reply names its version (an
// entity tag from the file's size and time, and whether it is the gzip copy),
// so a browser asks again with If-None-Match and gets a bodiless 304 when it
// holds it already. A file whose name carries a build's hash
// (quorvex.0123456789ab.wasm) never changes under that name and is kept for a
// year without asking; any other (the page, the service worker, the manifest,
// the icons) is asked about each time it is used.
#include <sys/stat.h>

#include <string>

namespace qv::server {

// The strong entity tag of one file's bytes as they go out.
std::string site_entity_tag(const struct stat& file, bool gzip_copy);

// Whether an If-None-Match header (a list of tags, or "*") names `tag`;
// weak tags (W/"...") match their strong form, as the comparison for a GET asks.
bool names_entity_tag(const std::string& if_none_match, const std::string& tag);

// Whether a file name carries a build's hash: a dot-separated part of twelve
// or more lower-case hexadecimal digits.
bool carries_build_hash(const std::string& relative_path);

// The Cache-Control value for a file of the site.
const char* site_cache_control(const std::string& relative_path);

}  // namespace qv::server
