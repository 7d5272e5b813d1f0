/*
 * Loads a banner folder into memory at construction and answers requests from those copies, so
 * later changes on disk have no effect until a new object is built. Each file must pass
 * read_file's size cap before its content is checked. A missing ads1.png ends construction, while
 * ads2.png and landing.url have fallbacks.
 */
#include "banner_files.hpp"

#include <filesystem>
#include <fstream>

#include "../format/download_limits.hpp"
#include "banner_checks.hpp"

namespace qv::server {

namespace {

namespace fs = std::filesystem;

// The page a tap on the shipped banner opens: the game itself.
constexpr const char* own_landing_page =
    "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>Quorvex</title></head>"
    "<body style=\"font:18px sans-serif;text-align:center;padding:2em\"><h1>Quorvex</h1>"
    "<p>An endless vertical jumper: steer your fruit up the climb by tilting or tapping.</p>"
    "<p><a href=\"/\">Play</a></p></body></html>\n";

// A file of the folder, read whole when it is a regular file within `cap`
// (`limit` names the cap in the reason); false when it is not there.
bool read_file(const fs::path& path, size_t cap, const char* limit, std::string& into) {
    // With an error_code these calls report failure instead of throwing, so a path whose status
    // cannot be read also counts as not there.
    std::error_code e;
    if (!fs::exists(path, e)) return false;
    if (!fs::is_regular_file(path, e)) throw BannerError(path.string() + " is not a file");
    auto size = fs::file_size(path, e);
    if (e) throw BannerError("cannot read " + path.string());
    // Tested before reading, so an oversized file is never loaded into memory.
    if (size > cap)
        throw BannerError(path.string() + " is " + std::to_string(size) + " bytes, over " + limit + " of " +
                          std::to_string(cap));
    std::ifstream in(path, std::ios::binary);
    into.assign(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) throw BannerError("cannot read " + path.string());
    return true;
}

}  // namespace

BannerFiles::BannerFiles(const std::string& dir) {
    const fs::path root(dir);
    std::error_code e;
    if (!fs::is_directory(root, e)) throw BannerError("the banner folder " + dir + " is not a directory");
    for (int n = 0; n < 2; ++n) {
        const fs::path picture = root / ("ads" + std::to_string(n + 1) + ".png");
        if (!read_file(picture, picture_file_cap, "the game's limit", pictures_[n])) {
            if (n == 0) throw BannerError("the banner folder " + dir + " has no ads1.png");
            // The first pass has already checked this picture, so the copy skips the check below.
            pictures_[n] = pictures_[0];
            continue;
        }
        if (std::string fault = banner_picture_fault(pictures_[n]); !fault.empty())
            throw BannerError("the banner picture " + picture.string() + " is " + fault);
    }
    std::string landing;
    const fs::path landing_file = root / "landing.url";
    // The 2 extra bytes leave room for a closing "\r\n" after an address of full length: 2048 + 2
    // = 2050.
    if (read_file(landing_file, landing_address_cap + 2, "the longest address", landing)) {
        try {
            landing_address_ = banner_landing_address(landing);
        } catch (const BannerError& why) {
            // The check sees only the text, so the file's name is added here.
            throw BannerError(landing_file.string() + ": " + why.what());
        }
    }
}

std::optional<HttpResponse> BannerFiles::answer(const std::string& path) const {
    for (int n = 0; n < 2; ++n) {
        const std::string base = std::string(banner_path_prefix) + std::to_string(n + 1);
        HttpResponse res;
        if (path == base + ".png") {
            // A client may keep the picture but must ask again before reusing it, so a replaced
            // banner shows after a restart.
            res.set_header("Cache-Control", "no-cache");
            res.set_content(pictures_[n], "image/png");
            return res;
        }
        if (path != base + ".php") continue;
        // Empty can only mean that landing.url was absent, since an accepted address has at least
        // a scheme and one more character.
        if (landing_address_.empty()) {
            res.set_content(own_landing_page, "text/html; charset=utf-8");
        } else {
            // A temporary redirect, so clients don't hold on to a target that may change with the
            // next start.
            res.status = 302;
            res.set_header("Location", landing_address_);
        }
        return res;
    }
    // Any other path, such as one ending in ads3.png, is left to the caller.
    return std::nullopt;
}

}  // namespace qv::server
