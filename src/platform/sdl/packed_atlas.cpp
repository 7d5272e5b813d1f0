/*
 * Stores rectangles of an image as separately compressed blocks in one file and unpacks them one
 * at a time on demand. write_packed_atlas lays down a header, a table with one entry per region,
 * then the blocks in table order. open and parse both put the header and table through read_table,
 * which refuses inconsistent ones before any block is unpacked; open then keeps the descriptor and
 * reads blocks as needed, while parse keeps all the bytes. decode_region finds its block by offset
 * and unpacks it with LZ4 or zstd, as the region's flag says.
 */
#include "platform/sdl/packed_atlas.hpp"

#include <lz4.h>
#include <lz4hc.h>
#include <zstd.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "base/safe_file.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/storage/durable_file.hpp"

namespace qv {

namespace {

constexpr char mark[8] = {'Q', 'V', 'A', 'T', 'P', 'A', 'K', '\x03'};
// 20 bytes: the mark, then width at 8, height at 12 and the region count at 16.
constexpr std::size_t header_size = sizeof mark + 12;
// Five 32-bit numbers: x, y, w, h, and the block's length with its two flag bits.
constexpr std::size_t region_entry_size = 20;
constexpr std::uint32_t largest_side = 16384;
constexpr std::uint32_t most_regions = 65536;
// LZ4 cannot pack better than about 255 to 1, and the writer packs with LZ4
// whatever zstd would pack tighter: a shorter block is a lie about the size.
constexpr std::uint64_t best_ratio = 255;
// 67,108,864 bytes, well under the 30 bits left for a length, so a block within this cap never
// runs into the flags.
constexpr std::size_t largest_file = 64u << 20;

// Lowest byte first whatever the machine's own order: 0x01020304 is written 04 03 02 01.
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::uint32_t get32(const std::string& in, std::size_t at) {
    std::uint32_t v = 0;
    // Without the unsigned cast, a byte of 128 or more could sign-extend and set all the higher
    // bits.
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

bool inside(const SDL_Rect& r, int w, int h) {
    // Subtracts instead of adding x and w, which could overflow. In a width of 16, x = 10 leaves
    // room for w = 6 but not 7.
    return r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.w <= w - r.x && r.h <= h - r.y;
}

// The top bits of a region's packed length: it has no see-through pixel; its block is zstd.
constexpr std::uint32_t opaque_bit = 0x80000000u;
constexpr std::uint32_t zstd_bit = 0x40000000u;
constexpr std::uint32_t length_bits = ~(opaque_bit | zstd_bit);

bool all_opaque(const std::vector<char>& raw) {
    // Steps through the fourth byte of each four-byte pixel, and stops at the first that is not
    // 255.
    for (std::size_t i = 3; i < raw.size(); i += 4)
        if (static_cast<unsigned char>(raw[i]) != 255) return false;
    return true;
}

// A 100-byte block may stand for at most 100 * 255 + 64 = 25,564 bytes. Writer and reader share
// this test, so a zstd block the writer accepts is not refused for its ratio on loading.
bool fits_ratio(std::size_t block, std::size_t raw) { return std::uint64_t{block} * best_ratio + 64 >= raw; }

// Packs with zstd's tightest level the build can afford; false when it fails or packs past LZ4's ratio.
bool zstd_pack(const std::vector<char>& raw, std::string& block) {
    std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> c(ZSTD_createCCtx(), ZSTD_freeCCtx);
    // No checksum or size in the frame: the reader knows the size, and checks it.
    if (!c || ZSTD_isError(ZSTD_CCtx_setParameter(c.get(), ZSTD_c_compressionLevel, 19)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(c.get(), ZSTD_c_checksumFlag, 0)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(c.get(), ZSTD_c_contentSizeFlag, 0)))
        return false;
    // The bound is zstd's worst case, so packing cannot fail for want of room; the string is cut
    // to the real length afterwards.
    block.resize(ZSTD_compressBound(raw.size()));
    std::size_t n = ZSTD_compress2(c.get(), block.data(), block.size(), raw.data(), raw.size());
    if (ZSTD_isError(n) || !fits_ratio(n, raw.size())) return false;
    block.resize(n);
    return true;
}

// The region's pixels, row-packed, as one tightly packed block: zstd for a
// region with see-through pixels, LZ4 for an opaque one (or where zstd cannot).
bool pack_region(const SDL_Surface* pixels, const SDL_Rect& r, std::string& block, bool& opaque, bool& zstd) {
    const int row = r.w * 4;
    std::vector<char> raw(static_cast<std::size_t>(row) * static_cast<std::size_t>(r.h));
    for (int y = 0; y < r.h; ++y)
        std::memcpy(raw.data() + static_cast<std::ptrdiff_t>(y) * row,
                    static_cast<const char*>(pixels->pixels) + static_cast<std::ptrdiff_t>(r.y + y) * pixels->pitch +
                        static_cast<std::ptrdiff_t>(r.x) * 4,
                    static_cast<std::size_t>(row));
    // LZ4 takes its sizes as int, so this must come before the casts below.
    if (raw.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) return false;
    opaque = all_opaque(raw);
    // A failed zstd attempt can leave block resized and partly written; the LZ4 path sizes it anew
    // and overwrites it.
    zstd = !opaque && zstd_pack(raw, block);
    if (zstd) return true;
    block.resize(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(raw.size()))));
    // The slowest, tightest packing: it costs the build a second, the player nothing.
    int n = LZ4_compress_HC(raw.data(), block.data(), static_cast<int>(raw.size()), static_cast<int>(block.size()),
                            LZ4HC_CLEVEL_MAX);
    if (n <= 0) return false;
    block.resize(static_cast<std::size_t>(n));
    return true;
}

}  // namespace

// Builds the whole file in memory, so a bad region or a failed packing returns false before
// anything is written. Regions keep the caller's order, and their index is what decode_region
// takes later.
bool write_packed_atlas(const std::string& path, SDL_Surface* surface, const std::vector<SDL_Rect>& regions) {
    if (!surface || regions.size() > most_regions) return false;
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(surface, packed_atlas_format, 0));
    if (!pixels) return false;
    std::string file(mark, sizeof mark), blocks, block;
    put32(file, static_cast<std::uint32_t>(pixels->w));
    put32(file, static_cast<std::uint32_t>(pixels->h));
    put32(file, static_cast<std::uint32_t>(regions.size()));
    for (const SDL_Rect& r : regions) {
        bool opaque = false, zstd = false;
        if (!inside(r, pixels->w, pixels->h) || !pack_region(pixels.get(), r, block, opaque, zstd) ||
            block.size() > largest_file)
            return false;
        for (int v : {r.x, r.y, r.w, r.h}) put32(file, static_cast<std::uint32_t>(v));
        put32(file, static_cast<std::uint32_t>(block.size()) | (opaque ? opaque_bit : 0) | (zstd ? zstd_bit : 0));
        blocks += block;
    }
    return write_file_synced(path, file + blocks);
}

// Owns the descriptor and closes it once; copying is barred because two owners would close the
// same number twice.
struct PackedAtlas::File {
    int fd;
    explicit File(int f) : fd(f) {}
    ~File() { ::close(fd); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

namespace {

// Reads `n` bytes at `at`; false when the file holds fewer there.
bool read_at(int fd, std::size_t at, std::size_t n, std::string& into) {
    into.resize(n);
    for (std::size_t done = 0; done < n;) {
        // pread leaves the descriptor's own position alone, so reads of different blocks do not
        // disturb each other. It may return less than asked, hence the loop.
        ssize_t got = ::pread(fd, into.data() + done, n - done, static_cast<off_t>(at + done));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended early, which counts as failure just as an error does.
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::optional<PackedAtlas> PackedAtlas::open(const std::string& path) {
    OpenedFile f = open_file_capped(path, largest_file);
    if (f.status != ReadStatus::ok) return std::nullopt;
    auto file = std::make_shared<const File>(f.fd);
    std::string head;
    // The header is read alone first, because only its count tells how long the table is. Three
    // regions put the table's end at 20 + 3 * 20 = 80.
    if (f.size < header_size || !read_at(file->fd, 0, header_size, head)) return std::nullopt;
    const std::size_t table_end = header_size + std::size_t{get32(head, 16)} * region_entry_size;
    // The count is checked before the read, so a wild one cannot ask for a huge buffer.
    if (get32(head, 16) > most_regions || f.size < table_end || !read_at(file->fd, 0, table_end, head))
        return std::nullopt;
    std::optional<PackedAtlas> a = read_table(head, f.size);
    if (a) a->file_ = std::move(file);
    return a;
}

std::optional<PackedAtlas> PackedAtlas::parse(std::string bytes) {
    std::optional<PackedAtlas> a = read_table(bytes, bytes.size());
    if (a) a->packed_ = std::move(bytes);  // kept as read, header and all: the blocks are most of it
    return a;
}

// `size` is the length of the whole file, while `bytes` may hold just its header and table, as it
// does when called from open.
std::optional<PackedAtlas> PackedAtlas::read_table(const std::string& bytes, std::size_t size) {
    if (bytes.size() < header_size || size > largest_file || std::memcmp(bytes.data(), mark, sizeof mark) != 0)
        return std::nullopt;
    PackedAtlas a;
    a.width_ = get32(bytes, 8);
    a.height_ = get32(bytes, 12);
    const std::uint32_t count = get32(bytes, 16);
    if (a.width_ == 0 || a.height_ == 0 || a.width_ > largest_side || a.height_ > largest_side || count == 0 ||
        count > most_regions)
        return std::nullopt;
    const std::size_t table_end = header_size + std::size_t{count} * region_entry_size;
    if (bytes.size() < table_end) return std::nullopt;
    a.regions_.reserve(count);
    a.opaque_.reserve(count);
    a.zstd_.reserve(count);
    a.block_at_.reserve(std::size_t{count} + 1);
    // Offsets are summed from the table's end in 64 bits, so even the most regions with the
    // longest lengths cannot wrap.
    std::uint64_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = header_size + i * region_entry_size;
        std::uint32_t v[5];
        for (int k = 0; k < 5; ++k) v[k] = get32(bytes, e + 4 * static_cast<std::size_t>(k));
        const bool opaque = (v[4] & opaque_bit) != 0;
        const bool zstd = (v[4] & zstd_bit) != 0;
        // The flags must come off before the length is used in the ratio test and the sum.
        v[4] &= length_bits;
        // Checked while still unsigned: a huge value cast to int could turn negative.
        if (v[0] >= largest_side || v[1] >= largest_side || v[2] > largest_side || v[3] > largest_side)
            return std::nullopt;
        SDL_Rect r{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
        std::uint64_t raw = std::uint64_t(v[2]) * v[3] * 4;
        if (!inside(r, a.width(), a.height()) || raw > static_cast<std::uint64_t>(LZ4_MAX_INPUT_SIZE) ||
            !fits_ratio(v[4], raw))
            return std::nullopt;
        a.regions_.push_back(r);
        a.opaque_.push_back(opaque);
        a.zstd_.push_back(zstd);
        a.block_at_.push_back(static_cast<std::size_t>(at));
        at += v[4];
    }
    // The blocks must fill the rest of the file exactly; a byte short or a byte over is refused.
    if (at != size - table_end) return std::nullopt;
    // One offset more than there are regions, so the last block's length is also the difference of
    // two neighbours. Two blocks of 100 and 40 bytes, with the table ending at 60, give 60, 160
    // and 200.
    a.block_at_.push_back(static_cast<std::size_t>(at));
    for (std::size_t& b : a.block_at_) b += table_end;
    return a;
}

// The pointer leads into `packed_` or into the caller's `read`, which must therefore stay alive
// and unchanged while the block is used. Null when the file read fails.
const char* PackedAtlas::block(std::size_t i, std::string& read) const {
    if (!file_) return packed_.data() + block_at_[i];
    return read_at(file_->fd, block_at_[i], block_at_[i + 1] - block_at_[i], read) ? read.data() : nullptr;
}

namespace {

// One zstd context per thread, made on its first zstd block and kept: making
// one for every block costs a screen's first frame about a third more.
ZSTD_DCtx* zstd_context() {
    thread_local std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    return context.get();
}

// Succeeds only when exactly `raw` bytes come out; a block that unpacks to fewer is a failure, not
// a partly filled region.
bool unpack(const char* block, std::size_t length, bool zstd, char* out, int raw) {
    if (!zstd) return LZ4_decompress_safe(block, out, static_cast<int>(length), raw) == raw;
    ZSTD_DCtx* context = zstd_context();
    if (!context) return false;
    std::size_t n = ZSTD_decompressDCtx(context, out, static_cast<std::size_t>(raw), block, length);
    return !ZSTD_isError(n) && n == static_cast<std::size_t>(raw);
}

}  // namespace

bool PackedAtlas::decode_region(std::size_t i, void* pixels, int pitch) const {
    if (i >= regions_.size() || !pixels) return false;
    const SDL_Rect& r = regions_[i];
    const int row = r.w * 4;
    // Rows closer together than their own length would overwrite each other; this also turns away
    // a negative pitch.
    if (pitch < row) return false;
    std::string read;
    const char* block = this->block(i, read);
    if (!block) return false;
    const std::size_t length = block_at_[i + 1] - block_at_[i];
    // Fits an int, since read_table refused regions past LZ4's input limit.
    const int raw = row * r.h;
    // Rows with no padding match the block's layout, so it unpacks straight into the destination.
    // A failure here may leave some pixels already changed.
    if (pitch == row) return unpack(block, length, zstd_[i], static_cast<char*>(pixels), raw);
    // A padded destination takes the pixels through one row-packed buffer.
    std::vector<char> flat(static_cast<std::size_t>(raw));
    if (!unpack(block, length, zstd_[i], flat.data(), raw)) return false;
    for (int y = 0; y < r.h; ++y)
        std::memcpy(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    flat.data() + static_cast<std::ptrdiff_t>(y) * row, static_cast<std::size_t>(row));
    return true;
}

}  // namespace qv
