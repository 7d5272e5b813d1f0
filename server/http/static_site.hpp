#pragma once
// The browser build's files, served from one directory beside the game's
// routes, so the page and the score requests share one origin.
//
// Only regular files inside the directory go out: a path with a segment that
// is empty or starts with a dot (so no "..", no dotfiles), a backslash or a
// control character is refused, and a path whose real location (symlinks
// followed) leaves the directory is refused too. A file over the size cap is
// never read. Where FILE.gz lies beside FILE and the client takes gzip, the
// compressed copy goes out instead. Replies carry an entity tag and a caching
// rule (site_caching.hpp); a request naming the tag it holds gets 304.
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "http_message.hpp"

namespace qv::server {

// Largest file the site serves; the whole page is a few megabytes.
inline constexpr std::size_t max_site_file_bytes = 32 * 1024 * 1024;

// The content type of a file by its extension; octet-stream for any other.
const char* site_content_type(const std::string& path);

// The relative path a request's (decoded) path names inside the site, or
// nothing when the path is not one the site may serve. "/" names index.html.
std::optional<std::string> site_relative_path(const std::string& request_path);

class StaticSite {
public:
    // Throws std::runtime_error when `root` is not a readable directory.
    explicit StaticSite(const std::string& root, std::size_t max_file_bytes = max_site_file_bytes);

    // The reply to a GET or HEAD of `req.path`: 200 with the file, 404 for
    // anything not served, 403 for a file over the cap.
    HttpResponse serve(const HttpRequest& req) const;

private:
    // One file of the site, open for reading.
    struct OpenFile {
        int fd = -1;
        struct stat st {};
        OpenFile() = default;
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;
        ~OpenFile();
        std::string read_all() const;
    };
    // Opens the file when it is a regular file inside the root within the cap.
    enum class Open { ok, missing, too_large };
    Open open(const std::string& relative, OpenFile& file) const;

    std::filesystem::path root_;  // canonical
    std::size_t max_file_bytes_;
};

}  // namespace qv::server
