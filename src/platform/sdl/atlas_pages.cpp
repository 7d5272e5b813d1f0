#include "atlas_pages.hpp"

#include "ink_boxes.hpp"
#include "view_rects.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

namespace {

constexpr int bgra_alpha_byte = 3;
// Smaller pages are drawn whole: splitting them saves less than the extra copies cost.
constexpr long sparse_page_pixels = 256 * 256;

std::uint64_t rect_key(const SDL_Rect& r) {
    return (std::uint64_t(std::uint16_t(r.x)) << 48) | (std::uint64_t(std::uint16_t(r.y)) << 32) |
           (std::uint64_t(std::uint16_t(r.w)) << 16) | std::uint16_t(r.h);
}

void finish_texture(SDL_Texture* t) {
    // Sprites the game scales or turns look smoother filtered.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
}

// A large, mostly clear page's ink, found while its pixels are at hand.
std::vector<SDL_Rect> sparse_ink(const void* pixels, int w, int h, int pitch) {
    if (long{w} * h < sparse_page_pixels) return {};
    std::vector<SDL_Rect> boxes = ink_boxes(pixels, w, h, pitch, bgra_alpha_byte);
    long inked = 0;
    for (const SDL_Rect& b : boxes) inked += long{b.w} * b.h;
    // A page with ink over half of it, or none at all, is drawn whole.
    if (boxes.empty() || inked * 2 > long{w} * h) return {};
    return boxes;
}

}  // namespace

bool AtlasPages::open_packed(const std::string& path) {
    packed_ = PackedAtlas::open(path);
    if (!packed_) return false;
    pages_.clear();
    rects_.clear();
    whole_ = false;
    for (const SDL_Rect& r : packed_->regions()) {
        Page p;
        p.rect = r;
        pages_.push_back(std::move(p));
    }
    return true;
}

bool AtlasPages::hold_whole(SDL_Surface* pixels) {
    Page p;
    p.rect = {0, 0, pixels->w, pixels->h};
    p.opacity = AtlasOpacity(pixels->pixels, pixels->w, pixels->h, pixels->pitch, bgra_alpha_byte);
    p.texture.reset(SDL_CreateTexture(renderer_, packed_atlas_format, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h));
    if (!p.texture || SDL_UpdateTexture(p.texture.get(), nullptr, pixels->pixels, pixels->pitch) != 0) return false;
    finish_texture(p.texture.get());
    packed_.reset();
    pages_.clear();
    rects_.clear();
    pages_.push_back(std::move(p));
    whole_ = true;
    return true;
}

// A software renderer's streaming texture is plain memory that locking hands
// out as it is (and unlocking leaves where it is), so the pixels decode
// straight into the one copy kept, which the canvas then reads; a page with
// no see-through pixel moves into the window's own XRGB format, which is
// copied row by row where it would otherwise convert every pixel. A GPU's
// texture lives on the GPU; a passing buffer feeds it.
TexturePtr AtlasPages::streaming(Uint32 format, int w, int h, TextureMemory& memory) const {
    TexturePtr t(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_UnlockTexture(t.get());
    memory = {static_cast<const Uint8*>(pixels), pitch, SDL_ISPIXELFORMAT_ALPHA(format) == SDL_TRUE};
    return t;
}

bool AtlasPages::load(std::size_t index) {
    Page& p = pages_[index];
    const int w = p.rect.w, h = p.rect.h;
    if (!software_) {
        std::vector<Uint8> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (!packed_->decode_region(index, pixels.data(), w * 4)) return false;
        p.opacity = AtlasOpacity(pixels.data(), w, h, w * 4, bgra_alpha_byte);
        p.texture.reset(SDL_CreateTexture(renderer_, packed_atlas_format, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!p.texture || SDL_UpdateTexture(p.texture.get(), nullptr, pixels.data(), w * 4) != 0) {
            p.texture.reset();
            return false;
        }
        finish_texture(p.texture.get());
        return true;
    }
    // A region the atlas marks opaque decodes straight into the window's XRGB
    // format (the same bytes), with no second copy of its pixels.
    const bool opaque = packed_->opaque(index);
    TextureMemory memory;
    TexturePtr t = streaming(opaque ? Uint32{SDL_PIXELFORMAT_XRGB8888} : packed_atlas_format, w, h, memory);
    if (!t) return false;
    auto* pixels = const_cast<Uint8*>(memory.pixels);
    if (!packed_->decode_region(index, pixels, memory.pitch)) return false;
    // The runs answer which rectangles are opaque: no opacity map is made.
    PixelRuns runs = opaque ? PixelRuns() : PixelRuns(pixels, w, h, memory.pitch);
    p.ink = sparse_ink(pixels, w, h, memory.pitch);
    if (!opaque && runs.all_opaque({0, 0, w, h})) {
        TextureMemory xrgb_memory;
        if (TexturePtr xrgb = streaming(SDL_PIXELFORMAT_XRGB8888, w, h, xrgb_memory)) {
            copy_pixels(memory.pixels, memory.pitch, {const_cast<Uint8*>(xrgb_memory.pixels), xrgb_memory.pitch}, w, h);
            t = std::move(xrgb);
            memory = xrgb_memory;
            runs = PixelRuns();
        }
    }
    p.texture = std::move(t);
    p.memory = memory;
    p.runs = std::move(runs);
    finish_texture(p.texture.get());
    return true;
}

int AtlasPages::page_holding(const SDL_Rect& atlas_rect) const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (rect_holds(pages_[i].rect, atlas_rect)) return static_cast<int>(i);
    return -1;
}

AtlasPages::Found AtlasPages::find(const SDL_Rect& atlas_rect) {
    auto [it, fresh] = rects_.try_emplace(rect_key(atlas_rect));
    RectInfo& info = it->second;
    if (fresh) info.page = page_holding(atlas_rect);
    if (info.page < 0) return {};
    Page& p = pages_[static_cast<std::size_t>(info.page)];
    if (!p.texture && (p.broken || !load(static_cast<std::size_t>(info.page)))) {
        if (!p.broken) SDL_Log("a region of the sprite atlas is damaged; its sprites are not drawn");
        p.broken = true;
        return {};
    }
    p.last_drawn = frame_;
    SDL_Rect src{atlas_rect.x - p.rect.x, atlas_rect.y - p.rect.y, atlas_rect.w, atlas_rect.h};
    // Asked once per rectangle, on its first draw, while its page's opacity is known:
    // a page in the processor's memory by its runs (none: it has no alpha), else by its map.
    if (fresh) info.opaque = !p.memory.pixels ? p.opacity.all_opaque(src) : !p.memory.alpha || p.runs.all_opaque(src);
    return {p.texture.get(), src, info.opaque, p.ink.empty() ? nullptr : &p.ink, info.page, p.memory, &p.runs};
}

// SDL's software renderer stretches a picture drawn scaled with
// SDL_SoftStretchLinear into a passing surface of the page's format, then
// blends that onto the view; the same stretch runs here once, straight from
// the page's pixels into a streaming texture, whose pixels the canvas copies
// itself from then on.
AtlasPages::Scaled AtlasPages::scaled(const Found& found, int w, int h) {
    constexpr int largest = 4096;
    if (!software_ || found.page < 0 || w <= 0 || h <= 0 || w > largest || h > largest) return {};
    Page& p = pages_[static_cast<std::size_t>(found.page)];
    if (!p.texture || !p.memory.pixels) return {};
    for (const ScaledCopy& c : p.scaled)
        if (c.w == w && c.h == h && c.src.x == found.src.x && c.src.y == found.src.y && c.src.w == found.src.w &&
            c.src.h == found.src.h)
            return {c.texture.get(), c.memory, &c.runs};
    Uint32 format = 0;
    SDL_QueryTexture(p.texture.get(), &format, nullptr, nullptr, nullptr);
    TextureMemory memory;
    TexturePtr kept = streaming(format, w, h, memory);
    if (!kept) return {};
    SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint8*>(p.memory.pixels), p.rect.w, p.rect.h, 32,
                                                       p.memory.pitch, format));
    SurfacePtr to(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint8*>(memory.pixels), w, h, 32, memory.pitch, format));
    SDL_Rect src = found.src;
    if (!from || !to || SDL_SoftStretchLinear(from.get(), &src, to.get(), nullptr) != 0) return {};
    finish_texture(kept.get());
    PixelRuns runs = memory.alpha ? PixelRuns(memory.pixels, w, h, memory.pitch) : PixelRuns();
    p.scaled.push_back({found.src, w, h, std::move(kept), memory, std::move(runs)});
    return {p.scaled.back().texture.get(), memory, &p.scaled.back().runs};
}

void AtlasPages::let_go_drawn_before(std::uint64_t frame) {
    if (whole_) return;
    bool freed = false;
    for (Page& p : pages_)
        if (p.texture && p.last_drawn < frame) {
            p.texture.reset();
            p.memory = {};
            p.runs = PixelRuns();
            p.scaled.clear();
            p.opacity = AtlasOpacity();
            p.ink.clear();
            freed = true;
        }
        // The C library keeps freed blocks for reuse, large ones too once one has
        // gone back; handing the free pages back keeps the process at what the
        // screen holds rather than at the most any screen ever held.
#if defined(__GLIBC__)
    if (freed) malloc_trim(0);
#else
    (void)freed;
#endif
}

void AtlasPages::next_frame() {
    ++frame_;
    if (frame_ > idle_frames) let_go_drawn_before(frame_ - idle_frames);
}

void AtlasPages::let_go_all() { let_go_drawn_before(UINT64_MAX); }

std::size_t AtlasPages::held_pixels() const {
    std::size_t n = 0;
    for (const Page& p : pages_)
        if (p.texture) n += static_cast<std::size_t>(p.rect.w) * static_cast<std::size_t>(p.rect.h);
    return n;
}

}  // namespace qv
