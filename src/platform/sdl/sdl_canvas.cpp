#include "sdl_canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "base/safe_file.hpp"
#include "platform/common/sdl_image_library.hpp"
#include "view_fit.hpp"
#include "view_rects.hpp"

namespace qv {
namespace {

// One blit as SDL_RenderCopyExF takes it.
struct SdlBlit {
    SDL_Rect src{};
    SDL_FRect dst{};
    double angle = 0;  // clockwise degrees, as SDL turns
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

SdlBlit to_sdl_blit(const Blit& b) {
    SdlBlit s;
    s.src = {b.src.x, b.src.y, b.src.w, b.src.h};
    s.dst = {static_cast<float>(b.dst_x), static_cast<float>(b.dst_y), static_cast<float>(b.dst_w),
             static_cast<float>(b.dst_h)};
    // A picture drawn unturned at its own size lands on whole pixels: filtered
    // between two pixels it would blur (text most of all) and pick up the
    // atlas's neighbouring pictures along its edges.
    if (b.angle == 0 && b.dst_w == b.src.w && b.dst_h == b.src.h) {
        s.dst.x = std::round(s.dst.x);
        s.dst.y = std::round(s.dst.y);
    }
    // The game turns counter-clockwise on a y-down screen; SDL turns clockwise.
    s.angle = -b.angle;
    s.centre = {static_cast<float>(b.pivot_x), static_cast<float>(b.pivot_y)};
    s.flip = static_cast<SDL_RendererFlip>((b.flip_x ? SDL_FLIP_HORIZONTAL : 0) | (b.flip_y ? SDL_FLIP_VERTICAL : 0));
    // The game writes colours as 0xBBGGRR: red is the low byte.
    s.r = static_cast<Uint8>(b.colour & 0xFF);
    s.g = static_cast<Uint8>((b.colour >> 8) & 0xFF);
    s.b = static_cast<Uint8>((b.colour >> 16) & 0xFF);
    s.a = static_cast<Uint8>(std::lround(std::clamp(b.alpha, 0.0, 1.0) * 255));
    return s;
}

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

constexpr std::size_t atlas_png_cap = std::size_t{64} << 20;  // far above the atlas, far below a hostile file

bool software_renderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED);
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const std::string& atlas_path, SDL_Surface* output)
    : renderer_(renderer), output_(output), software_(software_renderer(renderer)), pages_(renderer, software_) {
    load_atlas(atlas_path);
    SDL_AddEventWatch(watch_window, this);
}

SdlCanvas::~SdlCanvas() { SDL_DelEventWatch(watch_window, this); }

// A window shown again, exposed, moved or resized may have lost or remade
// the surface the frame is drawn on.
int SDLCALL SdlCanvas::watch_window(void* canvas, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT || e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlCanvas*>(canvas)->redraw_all_ = true;
    return 0;
}

void SdlCanvas::load_atlas(const std::string& atlas_path) {
    std::string packed = atlas_path.substr(0, atlas_path.rfind('.')) + ".pack";
    if (pages_.open_packed(packed)) return;
    // The PNG serves without the packed copy, at several times the start-up cost.
    // Read through the one safe reader: a FIFO or a device in its place is refused, never waited on.
    std::string bytes = read_file_or_throw(atlas_path, atlas_png_cap, "sprite atlas");
    std::string why;
    const SdlImageLibrary* image = sdl_image(why);
    if (!image) throw std::runtime_error("cannot load the sprite atlas " + atlas_path + ": " + why);
    SurfacePtr loaded(image->load_rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!loaded) throw std::runtime_error("cannot load the sprite atlas " + atlas_path + ": " + SDL_GetError());
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(loaded.get(), packed_atlas_format, 0));
    loaded.reset();
    if (!pixels || !pages_.hold_whole(pixels.get())) fail("cannot load the sprite atlas " + atlas_path);
}

void SdlCanvas::place_view() {
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || ow <= 0 || oh <= 0) ow = view_width, oh = view_height;
    ViewFit fit = fit_view(ow, oh);
    const SDL_Rect place = view_rect_;
    view_rect_ = {static_cast<int>(std::lround(fit.offset_x)), static_cast<int>(std::lround(fit.offset_y)),
                  static_cast<int>(std::lround(view_width * fit.scale)),
                  static_cast<int>(std::lround(view_height * fit.scale))};
    bool direct = view_rect_.w == view_width && view_rect_.h == view_height;
    if (direct != direct_ || place.x != view_rect_.x || place.y != view_rect_.y || place.w != view_rect_.w ||
        place.h != view_rect_.h)
        redraw_all_ = true;
    direct_ = direct;
    if (direct_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, &view_rect_);
        return;
    }
    if (!view_) {
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_XRGB8888;
        view_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, view_width, view_height));
        if (!view_) fail("cannot make the view texture");
        SDL_SetTextureBlendMode(view_.get(), SDL_BLENDMODE_NONE);
    }
    // Whole pixels at a whole scale stay sharp; any other scale is smoothed.
    bool whole = std::abs(fit.scale - std::round(fit.scale)) < 1e-6;
    SDL_SetTextureScaleMode(view_.get(), whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_, view_.get());
}

void SdlCanvas::note_shown(bool parts, const std::vector<SDL_Rect>& areas) {
    // A present can follow several frames; past a few dozen parts, all of it is shown.
    constexpr std::size_t most_shown = 64;
    if (!parts || show_all_ || to_show_.size() + areas.size() > most_shown) {
        show_all_ = true;
        to_show_.clear();
        return;
    }
    for (const SDL_Rect& a : areas) to_show_.push_back({a.x + view_rect_.x, a.y + view_rect_.y, a.w, a.h});
}

void SdlCanvas::present() {
    SDL_Window* window = software_ ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (!window || show_all_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
        if (!to_show_.empty()) SDL_UpdateWindowSurfaceRects(window, to_show_.data(), static_cast<int>(to_show_.size()));
    }
    show_all_ = false;
    to_show_.clear();
}

void SdlCanvas::begin_frame() {
    pages_.next_frame();
    place_view();
    queued_.clear();
}

void SdlCanvas::paint_first(const Queued* first) {
    if (first) {
        const DrawnBlit& d = first->drawn;
        if (d.opaque_copy && first->src.w == view_width && first->src.h == view_height && d.dst.x <= 0 &&
            d.dst.y <= 0 && d.dst.x + d.dst.w >= view_width && d.dst.y + d.dst.h >= view_height)
            return;
    }
    clip_renderer();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, nullptr);  // the viewport: the view, not the bars
    renderer_drew_ = true;
}

void SdlCanvas::clip_renderer() {
    if (renderer_clipped_ || rect_empty(part_)) return;
    SDL_RenderSetClipRect(renderer_, &part_);
    renderer_clipped_ = true;
}

void SdlCanvas::add_picture(int picture, const PictureData& pixels) {
    if (pictures_.count(picture) || picture <= 0 || pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height))
        return;
    TexturePtr t(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height));
    if (!t || SDL_UpdateTexture(t.get(), nullptr, pixels.rgba.data(), pixels.width * 4) != 0) {
        SDL_Log("cannot make picture %d: %s", picture, SDL_GetError());
        return;
    }
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    pictures_[picture] = std::move(t);
}

void SdlCanvas::blit(const Blit& b) {
    SdlBlit s = to_sdl_blit(b);
    // A blit that misses the view draws nothing: its region is not even loaded.
    SDL_Rect reach = blit_reach(s.dst, s.angle, s.centre);
    if (!rects_meet(reach, SDL_Rect{0, 0, view_width, view_height})) return;
    Queued q;
    bool opaque_picture = false;
    if (b.picture == 0) {
        AtlasPages::Found page = pages_.find(s.src);
        q.texture = page.texture;
        q.src = page.src;
        q.ink = page.ink;
        q.atlas = true;
        q.memory = page.memory;
        q.runs = page.runs;
        opaque_picture = page.opaque;
        const bool scaled = s.dst.w != s.src.w || s.dst.h != s.src.h;
        // SDL cuts a destination to whole pixels; the picture scaled to that size is copied instead.
        const int w = static_cast<int>(s.dst.w), h = static_cast<int>(s.dst.h);
        if (scaled && s.angle == 0 && s.flip == SDL_FLIP_NONE && page.texture) {
            if (AtlasPages::Scaled copy = pages_.scaled(page, w, h); copy.texture) {
                q.texture = copy.texture;
                q.memory = copy.memory;
                q.runs = copy.runs;
                q.src = {0, 0, w, h};
                q.ink = nullptr;
                s.dst.w = static_cast<float>(w);
                s.dst.h = static_cast<float>(h);
                reach = blit_reach(s.dst, s.angle, s.centre);
            }
        }
    } else if (auto it = pictures_.find(b.picture); it != pictures_.end()) {
        q.texture = it->second.get();  // a downloaded picture always blends
        q.src = s.src;
    }
    if (!q.texture) return;
    DrawnBlit& d = q.drawn;
    d.source = {b.src.x, b.src.y, b.src.w, b.src.h};
    d.picture = b.picture;
    d.dst = s.dst;
    d.angle = s.angle;
    d.centre = s.centre;
    d.flip = s.flip;
    d.r = s.r, d.g = s.g, d.b = s.b, d.a = s.a;
    const bool plain = s.angle == 0 && s.flip == SDL_FLIP_NONE;
    d.opaque_copy = opaque_picture && plain && s.a == 255;
    d.reach = reach;
    d.clips_exactly = plain && s.dst.w == q.src.w && s.dst.h == q.src.h;
    if (d.clips_exactly && q.ink) d.paints = inked_in_view(q.src, d.dst, *q.ink);
    queued_.push_back(q);
}

void SdlCanvas::draw(const Queued& q, const SDL_Rect& area) {
    const DrawnBlit& d = q.drawn;
    const bool plain = d.angle == 0 && d.flip == SDL_FLIP_NONE;
    const bool at_size = plain && d.dst.w == q.src.w && d.dst.h == q.src.h;
    const bool own = at_size && target_.pixels && q.memory.pixels && q.runs && d.r == 255 && d.g == 255 && d.b == 255 &&
                     d.a == 255 && (d.opaque_copy || !q.memory.alpha || own_blend_);
    if (own) return copy_own(q, q.src, d.dst, area);
    clip_renderer();
    SDL_SetTextureColorMod(q.texture, d.r, d.g, d.b);
    SDL_SetTextureAlphaMod(q.texture, d.a);
    if (q.atlas) SDL_SetTextureBlendMode(q.texture, d.opaque_copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    renderer_drew_ = true;
    // Unturned, unflipped copies take the renderer's plain path; a mostly
    // clear page drawn at its own size, only where it has ink.
    if (at_size && q.ink)
        copy_inked(q.texture, q.src, d.dst, *q.ink, area);
    else if (plain)
        SDL_RenderCopyF(renderer_, q.texture, &q.src, &d.dst);
    else
        SDL_RenderCopyExF(renderer_, q.texture, &q.src, &d.dst, d.angle, &d.centre,
                          static_cast<SDL_RendererFlip>(d.flip));
}

void SdlCanvas::copy_own(const Queued& q, const SDL_Rect& src, const SDL_FRect& dst, const SDL_Rect& area) {
    // Placed as SDL's software renderer places a copy: its corner cut to whole pixels.
    const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), src.w, src.h};
    SDL_Rect cut;
    if (!rects_common(to, area, cut)) return;
    if (renderer_drew_) SDL_RenderFlush(renderer_);
    renderer_drew_ = false;
    const TextureMemory& m = q.memory;
    const SDL_Rect part{src.x + cut.x - to.x, src.y + cut.y - to.y, cut.w, cut.h};
    const PixelRows onto{target_.pixels + static_cast<std::ptrdiff_t>(view_rect_.y + cut.y) * target_.pitch +
                             static_cast<std::ptrdiff_t>(view_rect_.x + cut.x) * 4,
                         target_.pitch};
    if (q.drawn.opaque_copy || !m.alpha)
        copy_pixels(m.pixels + static_cast<std::ptrdiff_t>(part.y) * m.pitch + static_cast<std::ptrdiff_t>(part.x) * 4,
                    m.pitch, onto, part.w, part.h);
    else
        q.runs->put(m, part, onto);
}

PixelRows SdlCanvas::own_target() {
    if (!software_ || !direct_) return {};
    SDL_Surface* out = output_;
    if (!out)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) out = SDL_GetWindowSurface(window);
    int ow = 0, oh = 0;
    // Only a surface that is the renderer's output, unlocked, in the atlas's colour layout.
    if (!out || SDL_MUSTLOCK(out) || SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0 || out->w != ow ||
        out->h != oh || out->format->BytesPerPixel != 4 || out->format->Rmask != 0xFF0000 ||
        out->format->Gmask != 0xFF00 || out->format->Bmask != 0xFF || view_rect_.x < 0 || view_rect_.y < 0 ||
        view_rect_.x + view_rect_.w > out->w || view_rect_.y + view_rect_.h > out->h)
        return {};
    if (out->format->format != blend_checked_format_) {
        blend_checked_format_ = out->format->format;
        own_blend_ = blend_matches_sdl(blend_checked_format_);
    }
    return {static_cast<Uint8*>(out->pixels), out->pitch};
}

void SdlCanvas::draw_queued(const SDL_Rect& area) {
    const bool whole = rect_empty(area);
    part_ = whole ? SDL_Rect{} : area;
    paint_first(queued_.empty() ? nullptr : &queued_.front());
    // The parts of the frame's damage lie within the view already.
    const SDL_Rect view{0, 0, view_width, view_height};
    for (const Queued& q : queued_)
        if (whole || rects_meet(q.drawn.reach, area)) draw(q, whole ? view : area);
    if (renderer_clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
    renderer_clipped_ = false;
}

namespace {

// Where an ink box of the page lands, drawn from `src` to `dst` at its own size.
bool ink_part(const SDL_Rect& box, const SDL_Rect& src, const SDL_FRect& dst, SDL_Rect& part, SDL_FRect& to) {
    if (!rects_common(box, src, part)) return false;
    to = {dst.x + static_cast<float>(part.x - src.x), dst.y + static_cast<float>(part.y - src.y),
          static_cast<float>(part.w), static_cast<float>(part.h)};
    return true;
}

}  // namespace

std::vector<SDL_Rect> SdlCanvas::inked_in_view(const SDL_Rect& src, const SDL_FRect& dst,
                                               const std::vector<SDL_Rect>& ink) {
    std::vector<SDL_Rect> paints;
    SDL_Rect part;
    SDL_FRect to;
    for (const SDL_Rect& box : ink)
        if (ink_part(box, src, dst, part, to)) paints.push_back(blit_reach(to, 0, {}));
    return paints;
}

// Only the boxes that reach into the part of the view being drawn are copied.
void SdlCanvas::copy_inked(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                           const std::vector<SDL_Rect>& ink, const SDL_Rect& area) {
    SDL_Rect part;
    SDL_FRect to;
    for (const SDL_Rect& box : ink) {
        if (!ink_part(box, src, dst, part, to)) continue;
        const SDL_Rect reach = blit_reach(to, 0, {});
        if (rects_meet(reach, area)) SDL_RenderCopyF(renderer_, texture, &part, &to);
    }
}

void SdlCanvas::finish_view() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    const SDL_Rect& v = view_rect_;
    // The bars: above and below the view across the whole width, then beside it.
    SDL_Rect bars[4] = {
        {0, 0, ow, v.y}, {0, v.y + v.h, ow, oh - v.y - v.h}, {0, v.y, v.x, v.h}, {v.x + v.w, v.y, ow - v.x - v.w, v.h}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    if (!direct_) SDL_RenderCopy(renderer_, view_.get(), nullptr, &view_rect_);
}

void SdlCanvas::end_frame() {
    std::vector<DrawnBlit> drawn;
    drawn.reserve(queued_.size());
    for (const Queued& q : queued_) drawn.push_back(q.drawn);
    // A GPU's frame after a present holds nothing that can be trusted: all of it is drawn.
    const bool keep = software_ && !redraw_all_;
    const SDL_Rect view{0, 0, view_width, view_height};
    const std::vector<SDL_Rect> areas = keep ? changed_areas(last_drawn_, drawn, view) : std::vector<SDL_Rect>{view};
    const bool changed = !areas.empty();
    target_ = changed ? own_target() : PixelRows{};
    if (!keep)
        draw_queued(SDL_Rect{});
    else
        for (const SDL_Rect& area : areas) draw_queued(area);
    note_shown(keep && direct_, areas);
    last_drawn_ = std::move(drawn);
    redraw_all_ = false;
    if (capture_wanted_) capture_view();
    // Unchanged, the output still shows the finished frame, bars and all.
    if (changed)
        finish_view();
    else
        SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderFlush(renderer_);
    renderer_drew_ = false;
}

void SdlCanvas::capture_view() {
    capture_wanted_ = false;
    capture_.reset(SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_RGB24));
    if (!capture_) return;
    // The view is the current viewport: its texture, or its rectangle of the output.
    SDL_Rect area{0, 0, view_width, view_height};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGB24, capture_->pixels, capture_->pitch) != 0)
        capture_.reset();
}

}  // namespace qv
