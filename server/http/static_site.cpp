/*
 * Answers a request for a site file, from the URL path to the finished response. The path is first
 * checked as text, then resolved on disk and compared with the root, and the file is opened and
 * measured before any byte is read. A gzip copy beside it goes through the same opening steps and
 * replaces it when the client takes gzip. The tag, the length and the bytes then come from the one
 * descriptor chosen. The object holds just the root and the size cap, both set in the constructor,
 * so serving changes nothing in it.
 */
#include "static_site.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "site_caching.hpp"

namespace qv::server {

namespace {

namespace fs = std::filesystem;

struct ContentType {
    const char* extension;
    const char* type;
};

// The comparison is case-sensitive, so a name ending in .PNG goes out as application/octet-stream.
constexpr ContentType content_types[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".data", "application/octet-stream"},
    {".webmanifest", "application/manifest+json"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".css", "text/css; charset=utf-8"},
    {".txt", "text/plain; charset=utf-8"},
};

bool ends_with(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Whether `inside` is `root` itself or lies below it (both canonical).
bool lies_within(const fs::path& inside, const fs::path& root) {
    auto r = root.begin(), i = inside.begin();
    // Compares whole path components, not characters: /srv/site2 is not inside /srv/site, although
    // the text starts the same.
    for (; r != root.end(); ++r, ++i)
        if (i == inside.end() || *i != *r) return false;
    return true;
}

// Whether the Accept-Encoding header takes gzip (not refused with q=0).
bool accepts_gzip(const HttpRequest& req) {
    std::string accepted = req.header("Accept-Encoding");
    size_t start = 0;
    while (start <= accepted.size()) {
        size_t end = accepted.find(',', start);
        if (end == std::string::npos) end = accepted.size();
        std::string item = accepted.substr(start, end - start);
        start = end + 1;
        size_t b = item.find_first_not_of(' ');
        if (b == std::string::npos) continue;
        item.erase(0, b);
        size_t semi = item.find(';');
        // Without a semicolon, semi is npos and substr takes the whole item.
        std::string coding = item.substr(0, semi);
        while (!coding.empty() && coding.back() == ' ') coding.pop_back();
        if (coding != "gzip") continue;
        if (semi == std::string::npos) return true;
        std::string params = item.substr(semi + 1);
        size_t q = params.find("q=");
        if (q == std::string::npos) return true;
        // The number after q= decides: "gzip;q=0.5" gives 0.5 and is accepted, "gzip;q=0" gives 0
        // and is not. Text that is no number also reads as 0.
        return std::strtod(params.c_str() + q + 2, nullptr) > 0;
    }
    return false;
}

}  // namespace

const char* site_content_type(const std::string& path) {
    for (const ContentType& t : content_types)
        if (ends_with(path, t.extension)) return t.type;
    return "application/octet-stream";
}

// Works on the text alone and touches no file. The result has no leading slash, which matters
// because joining an absolute path to the root would replace the root.
std::optional<std::string> site_relative_path(const std::string& request_path) {
    if (request_path == "/") return "index.html";
    if (request_path.empty() || request_path[0] != '/') return std::nullopt;
    std::string relative = request_path.substr(1);
    size_t start = 0;
    while (true) {
        size_t end = relative.find('/', start);
        std::string segment = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A trailing or doubled slash yields an empty segment, so "/icons/" and "/a//b" are both
        // refused.
        if (segment.empty() || segment[0] == '.') return std::nullopt;
        // The char is taken as unsigned so that bytes of 0x80 and above, as in UTF-8 names, don't
        // count as negative and fall below 0x20.
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return relative;
}

StaticSite::StaticSite(const std::string& root, std::size_t max_file_bytes) : max_file_bytes_(max_file_bytes) {
    std::error_code e;
    // The root must be canonical because open() compares it component by component with canonical
    // file paths; a symlink left in it would make every file look outside.
    root_ = fs::canonical(root, e);
    if (e || !fs::is_directory(root_, e)) throw std::runtime_error("the site " + root + " is not a directory");
}

StaticSite::OpenFile::~OpenFile() {
    if (fd >= 0) ::close(fd);
}

// Needs an OpenFile that open() has filled, since the buffer's size comes from st. A file that
// grows meanwhile is sent only up to that size.
std::string StaticSite::OpenFile::read_all() const {
    std::string into(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < into.size()) {
        // pread may return fewer bytes than asked, so each pass continues at offset got. A
        // signal's interruption is retried; end of file or another error ends the loop.
        ssize_t n = ::pread(fd, into.data() + got, into.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    into.resize(got);  // a file cut short while read goes out as it was read
    return into;
}

StaticSite::Open StaticSite::open(const std::string& relative, OpenFile& file) const {
    std::error_code e;
    // canonical follows the symlinks and fails for a path that doesn't exist, so the check below
    // sees the real location.
    fs::path real = fs::canonical(root_ / relative, e);
    if (e || !lies_within(real, root_)) return Open::missing;
    // Non-blocking, so that a named pipe planted in the site cannot hold the thread.
    file.fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (file.fd < 0) return Open::missing;
    // The type and size are taken from the open descriptor, not the path, so they describe the
    // very file that will be read. On the failure returns below, the descriptor stays in file and
    // its destructor closes it.
    if (::fstat(file.fd, &file.st) != 0 || !S_ISREG(file.st.st_mode)) return Open::missing;
    if (static_cast<unsigned long long>(file.st.st_size) > max_file_bytes_) return Open::too_large;
    return Open::ok;
}

HttpResponse StaticSite::serve(const HttpRequest& req) const {
    auto relative = site_relative_path(req.path);
    if (!relative) return HttpResponse::text(404, "not found");
    OpenFile file;
    switch (open(*relative, file)) {
        case Open::missing: return HttpResponse::text(404, "not found");
        case Open::too_large: return HttpResponse::text(403, "file too large to serve");
        case Open::ok: break;
    }
    // The copy stands in for the file only while the file itself is there.
    OpenFile packed;
    // The encoding is checked first, so a client that doesn't take gzip costs no second lookup. A
    // copy that is missing or over the cap simply leaves the plain file in use.
    const bool gzip = accepts_gzip(req) && open(*relative + ".gz", packed) == Open::ok;
    const OpenFile& chosen = gzip ? packed : file;

    HttpResponse res;
    const std::string tag = site_entity_tag(chosen.st, gzip);
    // These headers are set before the tag is compared, so a 304 carries them as well as a 200.
    res.set_header("ETag", tag);
    res.set_header("Cache-Control", site_cache_control(*relative));
    res.set_header("Vary", "Accept-Encoding");
    res.set_header("X-Content-Type-Options", "nosniff");
    if (names_entity_tag(req.header("If-None-Match"), tag)) {
        res.status = 304;
        return res;
    }
    if (gzip) res.set_header("Content-Encoding", "gzip");
    // The type comes from the requested name, not the copy's: app.js.gz goes out as JavaScript
    // with gzip as its encoding.
    res.set_content(chosen.read_all(), site_content_type(*relative));
    return res;
}

}  // namespace qv::server
