/*
 * Vets a banner's contents from their bytes alone, without decoding the picture: one check returns
 * the fault as text, empty when there is none, while the other returns the trimmed landing address
 * or throws.
 */
#include "banner_checks.hpp"

#include "../format/download_limits.hpp"

namespace qv::server {

namespace {

constexpr unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores integers highest byte first: 00 00 02 80 gives 640. The cast stops bytes from 0x80 up
// being sign-extended over the others, and the caller must ensure four bytes exist at `at`.
unsigned long big_endian(const std::string& b, size_t at) {
    unsigned long v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

}  // namespace

std::string banner_picture_fault(const std::string& bytes) {
    if (bytes.size() > picture_file_cap)
        return std::to_string(bytes.size()) + " bytes, over the game's limit of " + std::to_string(picture_file_cap);
    // The signature, then the IHDR chunk: length 13, its type, width, height.
    if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(png_signature), 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return "not a PNG picture";
    // Width fills bytes 16 to 19 and height 20 to 23, which is why fewer than 24 bytes are refused
    // above.
    unsigned long w = big_endian(bytes, 16), h = big_endian(bytes, 20);
    if (w == 0 || h == 0) return "a picture of no pixels";
    if (w > static_cast<unsigned long>(picture_side_cap) || h > static_cast<unsigned long>(picture_side_cap))
        return std::to_string(w) + " x " + std::to_string(h) + " pixels, over the game's limit of " +
               std::to_string(picture_side_cap) + " a side";
    return "";
}

std::string banner_landing_address(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t b = line.find_first_not_of(" \t"), e = line.find_last_not_of(" \t");
    // A line of blanks only becomes empty and then fails the scheme test.
    line = b == std::string::npos ? "" : line.substr(b, e - b + 1);
    bool web = line.rfind("https://", 0) == 0 || line.rfind("http://", 0) == 0;
    if (!web || line.size() > landing_address_cap || line.find("://") + 3 == line.size())
        throw BannerError("the landing address must be one http:// or https:// address");
    // It goes out in a Location header: no blanks, no control characters.
    for (unsigned char c : line)
        if (c <= 0x20 || c >= 0x7f) throw BannerError("the landing address holds a blank or a control character");
    return line;
}

}  // namespace qv::server
