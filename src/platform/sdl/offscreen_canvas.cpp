/*
 * Sets up a surface, a software renderer on it and an SdlCanvas on both, then reads results back
 * from the surface. A PNG is encoded into a string first and reaches the disk only once it is
 * complete.
 */
#include "offscreen_canvas.hpp"

#include <cstring>
#include <stdexcept>

#include "platform/common/checked_write.hpp"
#include "platform/common/sdl_image_library.hpp"
#include "view_fit.hpp"

namespace qv {

OffscreenCanvas::OffscreenCanvas(const std::string& atlas_path) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, view_width, view_height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_) throw std::runtime_error(std::string("cannot make the offscreen surface: ") + SDL_GetError());
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) throw std::runtime_error(std::string("cannot make the software renderer: ") + SDL_GetError());
    canvas_ = std::make_unique<SdlCanvas>(renderer_.get(), atlas_path, surface_.get());
}

namespace {

// An SDL stream that appends what is written to a string, so that the PNG is
// encoded in memory and written to disk by one checked write.
SDL_RWops* string_sink(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 { return static_cast<std::string*>(self->hidden.unknown.data1)->size(); };
    rw->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // libpng only ever asks where the end is.
        return whence == RW_SEEK_END || whence == RW_SEEK_CUR
                   ? static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size())
                   : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        // Appends wherever the stream was asked to seek, so the writer must write strictly front
        // to back.
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // Frees the stream alone; the string stays with the caller, who reads it after the close.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool OffscreenCanvas::save_png(const std::string& path, std::string* error) {
    std::string png;
    std::string reason;
    const SdlImageLibrary* image = sdl_image(reason);
    // The 1 passed to the save below hands the sink over: it is closed there whether or not
    // encoding works, so nothing here frees it.
    SDL_RWops* sink = image ? string_sink(png) : nullptr;
    if (!image)
        reason = "cannot encode the picture: " + reason;
    else if (!sink || image->save_png_rw(surface_.get(), sink, 1) != 0)
        reason = std::string("cannot encode the picture: ") + SDL_GetError();
    else
        reason = write_file_checked(path, png);
    // An empty reason is the sign of success, so a caller's old error text is cleared by a save
    // that works.
    if (error) *error = reason;
    return reason.empty();
}

std::uint32_t OffscreenCanvas::pixel(int x, int y) const {
    // A point outside the surface reads as 0, the same as a fully clear black pixel.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    Uint32 raw;
    // Copied out bytewise, so the read does not depend on the row's alignment.
    std::memcpy(&raw, row + x * 4, sizeof raw);
    Uint8 r, g, b, a;
    SDL_GetRGBA(raw, surface_->format, &r, &g, &b, &a);
    // Red 255, green 128, blue 0, alpha 255 gives 0xFF8000FF.
    return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

}  // namespace qv
