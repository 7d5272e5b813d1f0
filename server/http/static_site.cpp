#include "static_site.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace qv::server {

namespace {

namespace fs = std::filesystem;

struct ContentType {
    const char* extension;
    const char* type;
};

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
    for (; r != root.end(); ++r, ++i)
        if (i == inside.end() || *i != *r) return false;
    return true;
}

// Whether the Accept-Encoding header takes gzip (not refused with q=0).
bool accepts_gzip(const httplib::Request& req) {
    std::string accepted = req.get_header_value("Accept-Encoding");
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
        std::string coding = item.substr(0, semi);
        while (!coding.empty() && coding.back() == ' ') coding.pop_back();
        if (coding != "gzip") continue;
        if (semi == std::string::npos) return true;
        std::string params = item.substr(semi + 1);
        size_t q = params.find("q=");
        if (q == std::string::npos) return true;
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

std::optional<std::string> site_relative_path(const std::string& request_path) {
    if (request_path == "/") return "index.html";
    if (request_path.empty() || request_path[0] != '/') return std::nullopt;
    std::string relative = request_path.substr(1);
    size_t start = 0;
    while (true) {
        size_t end = relative.find('/', start);
        std::string segment = relative.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment[0] == '.') return std::nullopt;
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return relative;
}

StaticSite::StaticSite(const std::string& root, std::size_t max_file_bytes) : max_file_bytes_(max_file_bytes) {
    std::error_code e;
    root_ = fs::canonical(root, e);
    if (e || !fs::is_directory(root_, e)) throw std::runtime_error("the site " + root + " is not a directory");
}

StaticSite::Read StaticSite::read(const std::string& relative, std::string& into) const {
    std::error_code e;
    fs::path real = fs::canonical(root_ / relative, e);
    if (e || !lies_within(real, root_)) return Read::missing;
    // Non-blocking, so that a named pipe planted in the site cannot hold the thread.
    int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Read::missing;
    struct stat st{};
    Read result = Read::ok;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        result = Read::missing;
    else if (static_cast<unsigned long long>(st.st_size) > max_file_bytes_)
        result = Read::too_large;
    else {
        into.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < into.size()) {
            ssize_t n = ::read(fd, into.data() + got, into.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        into.resize(got);  // a file cut short while read goes out as it was read
    }
    ::close(fd);
    return result;
}

void StaticSite::serve(const httplib::Request& req, httplib::Response& res) const {
    auto refuse = [&](int status, const char* reason) {
        res.status = status;
        res.set_content(std::string(reason) + "\n", "text/plain; charset=utf-8");
    };
    auto relative = site_relative_path(req.path);
    if (!relative) return refuse(404, "not found");
    const char* type = site_content_type(*relative);

    std::string body;
    if (accepts_gzip(req) && read(*relative + ".gz", body) == Read::ok) {
        // The copy stands in for the file only while the file itself is there.
        std::error_code e;
        if (fs::is_regular_file(root_ / *relative, e)) {
            res.set_header("Content-Encoding", "gzip");
            res.set_header("Vary", "Accept-Encoding");
            res.set_header("X-Content-Type-Options", "nosniff");
            // cpp-httplib compresses a text body again when the client takes
            // gzip, but leaves a provided one of known length as it is.
            auto bytes = std::make_shared<std::string>(std::move(body));
            res.set_content_provider(bytes->size(), type,
                                     [bytes](size_t offset, size_t length, httplib::DataSink& sink) {
                                         return sink.write(bytes->data() + offset, length);
                                     });
            return;
        }
        body.clear();
    }
    switch (read(*relative, body)) {
        case Read::missing: return refuse(404, "not found");
        case Read::too_large: return refuse(403, "file too large to serve");
        case Read::ok: break;
    }
    res.set_header("Vary", "Accept-Encoding");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_content(std::move(body), type);
}

}  // namespace qv::server
