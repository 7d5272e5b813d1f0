/*
 * Blends and copies rows of 32-bit pixels, choosing the widest vector code the build and the
 * processor offer. blend_pixels hands each row to blend_row, which takes the eight-pixel loop for
 * wide rows where AVX2 is present; what is left over falls to the four-pixel loop and then to
 * blend_one. One row may pass through all three, so they must round alike or seams would show.
 * blend_matches_sdl runs the same path against SDL's blit and compares the colours.
 */
#include "pixel_blend.hpp"

#include <cstring>
#include <vector>

#include "sdl_handles.hpp"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// AVX2 code is built for every x86 target and chosen at run time, while the SSE2 code depends on
// what the build targets.
#define QV_BLEND_AVX2 1
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {
namespace {

// Going through memcpy allows an address that is not 4-byte aligned.
Uint32 load32(const Uint8* p) {
    Uint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store32(Uint8* p, Uint32 v) { std::memcpy(p, &v, sizeof v); }

// One pixel, as SDL's per-pixel alpha blitter leaves it. Red and blue are
// weighed together in one word (each product fits its 16 bits), then green,
// then the alpha byte, whose source weight is 255.
Uint32 blend_one(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    // The two ends need their own returns because the formula loses one there: with a = 0, a
    // destination byte of 200 would become 200 x 255 >> 8 = 199.
    if (a == 0) return d;
    if (a == 255) return s;
    const Uint32 rest = 255 - a;
    // At a = 128, a source byte of 200 over 100 gives (25600 >> 8) + (12700 >> 8) = 100 + 49 =
    // 149. The two weights add up to 255, so a sum stays at 254 or below and cannot carry into the
    // next colour.
    const Uint32 red_blue = ((((s & 0xFF00FF) * a) >> 8) & 0xFF00FF) + ((((d & 0xFF00FF) * rest) >> 8) & 0xFF00FF);
    const Uint32 green = ((((s & 0xFF00) * a) >> 8) & 0xFF00) + ((((d & 0xFF00) * rest) >> 8) & 0xFF00);
    // An opaque destination does not keep 255 here: a = 128 gives 127 + 126 = 253.
    const Uint32 alpha = ((a * 255) >> 8) + (((d >> 24) * rest) >> 8);
    return alpha << 24 | red_blue | green;
}

#if defined(__SSE2__)
// Four pixels at once, each byte widened to 16 bits: the same products and
// shifts as blend_one, then its two ends (clear, opaque) picked per pixel.
__m128i blend_four(__m128i s, __m128i d, __m128i alpha) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low_byte = _mm_set1_epi16(0xFF);
    // Or-ing 255 into the top lane of each pixel gives the source's alpha byte its weight of 255,
    // whatever the pixel's alpha.
    const __m128i alpha_lanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    // Each alpha is spread over its pixel's four 16-bit lanes: 0x80 becomes 0x00800080 here, and
    // the unpacking below doubles that.
    const __m128i pairs = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i a_low = _mm_unpacklo_epi32(pairs, pairs), a_high = _mm_unpackhi_epi32(pairs, pairs);
    auto half = [&](__m128i s16, __m128i d16, __m128i a16) {
        const __m128i from_s = _mm_srli_epi16(_mm_mullo_epi16(s16, _mm_or_si128(a16, alpha_lanes)), 8);
        // For a value from 0 to 255, xor with 255 equals 255 - a (128 gives 127). Products reach
        // at most 65025, so the low 16 bits hold them whole, and the shift must be the unsigned
        // one.
        const __m128i from_d = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_xor_si128(a16, low_byte)), 8);
        return _mm_add_epi16(from_s, from_d);
    };
    const __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a_low);
    const __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a_high);
    __m128i mixed = _mm_packus_epi16(low, high);
    // Each mask is all ones in the pixels it picks, so these replace the arithmetic's result with
    // s or d untouched, as blend_one's early returns do.
    const __m128i solid = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    mixed = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, mixed));
    return _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
}
#endif

// Four pixels at a time where the processor has SSE2, one at a time after.
void blend_row_narrow(const Uint8* s, Uint8* d, int w) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    // Loads and stores are the unaligned kind, since a row may start at any pixel.
    for (; x + 4 <= w; x += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * 4));
        const __m128i alpha = _mm_srli_epi32(sv, 24);
        // Runs of clear or of opaque pixels, most of a sprite, skip the arithmetic.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        auto* dp = reinterpret_cast<__m128i*>(d + x * 4);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, opaque)) == 0xFFFF) {
            _mm_storeu_si128(dp, sv);
            continue;
        }
        _mm_storeu_si128(dp, blend_four(sv, _mm_loadu_si128(dp), alpha));
    }
#endif
    // Takes the up to three pixels left over, or the whole row without SSE2.
    for (; x < w; ++x) store32(d + x * 4, blend_one(load32(s + x * 4), load32(d + x * 4)));
}

#if defined(QV_BLEND_AVX2)
// Half of blend_eight's bytes, widened to 16 bits.
__attribute__((target("avx2"))) __m256i blend_half_avx2(__m256i s16, __m256i d16, __m256i a16) {
    // The same 255 weight for the source's alpha byte as in blend_four, for four pixels.
    const __m256i alpha_lanes = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    const __m256i from_s = _mm256_srli_epi16(_mm256_mullo_epi16(s16, _mm256_or_si256(a16, alpha_lanes)), 8);
    const __m256i from_d =
        _mm256_srli_epi16(_mm256_mullo_epi16(d16, _mm256_xor_si256(a16, _mm256_set1_epi16(0xFF))), 8);
    return _mm256_add_epi16(from_s, from_d);
}

// The same as blend_four, eight pixels at once, on processors that have AVX2.
__attribute__((target("avx2"))) __m256i blend_eight(__m256i s, __m256i d, __m256i alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i pairs = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i a_low = _mm256_unpacklo_epi32(pairs, pairs), a_high = _mm256_unpackhi_epi32(pairs, pairs);
    // Unpacking and packing stay within each 128-bit lane, so the pixels come back in their places.
    const __m256i low = blend_half_avx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), a_low);
    const __m256i high = blend_half_avx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), a_high);
    __m256i mixed = _mm256_packus_epi16(low, high);
    const __m256i solid = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    // Takes s where the mask is set; the next line does the same with d for clear pixels.
    mixed = _mm256_blendv_epi8(mixed, s, solid);
    return _mm256_blendv_epi8(mixed, d, clear);
}

// Must be called only on a processor with AVX2, which blend_row checks; the target attribute lets
// the compiler use those instructions here without requiring them elsewhere.
__attribute__((target("avx2"))) void blend_row_avx2(const Uint8* s, Uint8* d, int w) {
    const __m256i zero = _mm256_setzero_si256(), opaque = _mm256_set1_epi32(255);
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x * 4));
        const __m256i alpha = _mm256_srli_epi32(sv, 24);
        // All 32 mask bits set read as -1 in an int: eight clear pixels, so the destination is not
        // even loaded.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        auto* dp = reinterpret_cast<__m256i*>(d + x * 4);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
            _mm256_storeu_si256(dp, sv);
            continue;
        }
        _mm256_storeu_si256(dp, blend_eight(sv, _mm256_loadu_si256(dp), alpha));
    }
    // Up to seven pixels remain: a row of 15 is done as 8 here, then 4 and 3 there.
    blend_row_narrow(s + x * 4, d + x * 4, w - x);
}
#endif

}  // namespace

// Only w x 4 bytes of each row are written, so any padding up to the pitch keeps its contents. The
// two areas must not overlap, as memcpy requires, and w must not be negative, since it becomes an
// unsigned size.
void copy_pixels(const Uint8* src, int src_pitch, PixelRows dst, int w, int h) {
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch,
                    src + static_cast<std::ptrdiff_t>(y) * src_pitch, row);
}

void blend_row(const Uint8* src, Uint8* dst, int w) {
#if defined(QV_BLEND_AVX2)
    // Asked once, at the first call, and remembered for later rows.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && w >= 8) return blend_row_avx2(src, dst, w);
#endif
    blend_row_narrow(src, dst, w);
}

// Source and destination step by their own pitches, so either may be part of a wider picture.
void blend_pixels(const Uint8* src, int src_pitch, PixelRows dst, int w, int h) {
    for (int y = 0; y < h; ++y)
        blend_row(src + static_cast<std::ptrdiff_t>(y) * src_pitch,
                  dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch, w);
}

bool blend_matches_sdl(Uint32 dst_format) {
    // Every alpha across the rows, each row's colours and backgrounds spread
    // by a small generator so that both products round every way.
    constexpr int w = 256, h = 48;
    SurfacePtr src(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr by_sdl(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, dst_format));
    // The blend never reorders channels, so a destination whose colours sit in other bits is
    // turned down before any pixel is tried.
    if (!src || !by_sdl || by_sdl->format->BytesPerPixel != 4 || by_sdl->format->Rmask != src->format->Rmask ||
        by_sdl->format->Gmask != src->format->Gmask || by_sdl->format->Bmask != src->format->Bmask)
        return false;
    // The fixed seed makes every call try the same pixels.
    Uint32 seed = 0x2545F491;
    auto next = [&seed] { return seed = seed * 1664525 + 1013904223; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The column is the alpha, which is why w is 256: each row holds 0 to 255 once, giving
            // 48 colour pairs for each alpha.
            store32(static_cast<Uint8*>(src->pixels) + y * src->pitch + x * 4,
                    (Uint32(x) << 24) | (next() >> 8 & 0xFFFFFF));
            store32(static_cast<Uint8*>(by_sdl->pixels) + y * by_sdl->pitch + x * 4, next());
        }
    // The background must be copied before SDL blits over it, so that both blends start from the
    // same pixels. Keeping SDL's pitch lets one offset serve both buffers below.
    std::vector<Uint8> ours(static_cast<std::size_t>(by_sdl->pitch) * h);
    std::memcpy(ours.data(), by_sdl->pixels, ours.size());
    SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
    if (SDL_BlitSurface(src.get(), nullptr, by_sdl.get(), nullptr) != 0) return false;
    blend_pixels(static_cast<const Uint8*>(src->pixels), src->pitch, {ours.data(), by_sdl->pitch}, w, h);
    // Only colour bits are compared; a difference in the top byte does not count.
    const Uint32 colour = by_sdl->format->Rmask | by_sdl->format->Gmask | by_sdl->format->Bmask;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * by_sdl->pitch + static_cast<std::size_t>(x) * 4;
            if ((load32(static_cast<const Uint8*>(by_sdl->pixels) + at) & colour) !=
                (load32(ours.data() + at) & colour))
                return false;
        }
    return true;
}

}  // namespace qv
