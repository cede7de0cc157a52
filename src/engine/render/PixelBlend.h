// The pixel arithmetic of the software rasterizer, on 32-bit ARGB pixels over an opaque
// target: premultiplied blending and tinting in 8-bit integer steps, one pixel at a time and
// as whole spans. The spans work four pixels at once with SSE2 where the compiler has it and
// give exactly the same bytes as the pixel-at-a-time forms, which stay the reference.
#pragma once

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixel {

/// A 0..255 factor as a 0..256 multiplier, so that 255 keeps a channel exactly.
inline uint32_t Widen(uint32_t factor) {
    return factor + (factor >> 7);
}

/// Every channel of an ARGB pixel times a 0..256 multiplier.
inline uint32_t Scale(uint32_t pixel, uint32_t multiplier) {
    const uint32_t rb = (((pixel & 0xFF00FFu) * multiplier) >> 8) & 0xFF00FFu;
    const uint32_t ag = ((((pixel >> 8) & 0xFF00FFu) * multiplier)) & 0xFF00FF00u;
    return rb | ag;
}

/// A premultiplied colour of coverage alpha over an opaque target: src + dst * (1 - alpha).
/// Exact at both ends, so callers need not branch; the sum cannot carry between channels.
inline uint32_t Over(uint32_t premultiplied, uint32_t alpha, uint32_t dst) {
    return 0xFF000000u |
           ((premultiplied & 0xFFFFFFu) + (Scale(dst, 256 - Widen(alpha)) & 0xFFFFFFu));
}

/// A premultiplied texel over an opaque target: solid texels replace it, clear ones leave it.
inline uint32_t TexelOver(uint32_t texel, uint32_t dst) {
    const uint32_t a = texel >> 24;
    if (a == 255) return texel;
    if (a == 0) return dst;
    return Over(texel, a, dst);
}

/// Colour channels times their own 0..256 multipliers, alpha times its own.
inline uint32_t Tint(uint32_t pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return ((((pixel >> 24) * a) >> 8) << 24) | (((((pixel >> 16) & 0xFFu) * r) >> 8) << 16) |
           (((((pixel >> 8) & 0xFFu) * g) >> 8) << 8) | (((pixel & 0xFFu) * b) >> 8);
}

/// Straight colour channels and alpha (0..255) as the multipliers of a premultiplied tint.
/// A white texel tinted is the tint's own premultiplied colour faded by the texel's alpha,
/// which is the common case (text, panels) and costs two multiplies instead of four.
struct TintFactors {
    uint32_t r, g, b, a;
    uint32_t pixel;  ///< the tint itself, premultiplied ARGB
    static TintFactors From(uint32_t r8, uint32_t g8, uint32_t b8, uint32_t a8) {
        const uint32_t a = Widen(a8);
        TintFactors t{(Widen(r8) * a) >> 8, (Widen(g8) * a) >> 8, (Widen(b8) * a) >> 8, a, 0};
        t.pixel = (std::min(a, 255u) << 24) | (std::min(t.r, 255u) << 16) |
                  (std::min(t.g, 255u) << 8) | std::min(t.b, 255u);
        return t;
    }
    uint32_t Apply(uint32_t texel) const {
        const uint32_t alpha = texel >> 24;
        if ((texel & 0xFFFFFFu) == alpha * 0x010101u) return Scale(pixel, Widen(alpha));
        return Tint(texel, r, g, b, a);
    }
};

#if defined(__SSE2__)
namespace sse {

// Four pixels as two registers of 16-bit channels (B, G, R, A per pixel, two pixels each).
struct Wide {
    __m128i lo, hi;
};

inline Wide Unpack(__m128i p) {
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(p, zero), _mm_unpackhi_epi8(p, zero)};
}

// Each pixel's alpha in all four of its channels.
inline __m128i AlphaLanes(__m128i wide) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xFF), 0xFF);
}

inline __m128i Widen(__m128i lanes) {
    return _mm_add_epi16(lanes, _mm_srli_epi16(lanes, 7));
}

// (channel * multiplier) >> 8 in every lane; both fit 16 bits, as in the pixel form.
inline __m128i ScaleLanes(__m128i channels, __m128i multipliers) {
    return _mm_srli_epi16(_mm_mullo_epi16(channels, multipliers), 8);
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Four premultiplied texels ready to go over a target: what TexelOver needs of them, worked
// out once, so that runs of the same texels (a stretched panel, a magnified sprite) cost only
// the blend itself.
struct OverSource {
    __m128i texel;     // the texels
    __m128i rgb;       // their colour channels
    __m128i mLo, mHi;  // 256 - Widen(alpha), per 16-bit channel of the target
    __m128i solid;     // all ones for alpha 255: the texel replaces the target
    __m128i clear;     // all ones for alpha 0: the target stays
    int solidBits;     // one bit per solid texel, pixel 0 lowest
    explicit OverSource(__m128i t) : texel(t) {
        const __m128i k256 = _mm_set1_epi16(256);
        const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const Wide w = Unpack(t);
        rgb = _mm_and_si128(t, _mm_set1_epi32(0xFFFFFF));
        mLo = _mm_sub_epi16(k256, Widen(AlphaLanes(w.lo)));
        mHi = _mm_sub_epi16(k256, Widen(AlphaLanes(w.hi)));
        const __m128i alpha = _mm_and_si128(t, alphaBits);
        solid = _mm_cmpeq_epi32(alpha, alphaBits);
        clear = _mm_cmpeq_epi32(alpha, _mm_setzero_si128());
        solidBits = _mm_movemask_ps(_mm_castsi128_ps(solid));
    }
    // TexelOver on four target pixels: src + dst * (1 - alpha) with the pixel form's steps.
    __m128i Over(__m128i dst) const {
        if (solidBits == 0xF) return texel;
        const Wide d = Unpack(dst);
        const __m128i scaled = _mm_packus_epi16(ScaleLanes(d.lo, mLo), ScaleLanes(d.hi, mHi));
        const __m128i sum = _mm_add_epi32(rgb, _mm_and_si128(scaled, _mm_set1_epi32(0xFFFFFF)));
        __m128i out = _mm_or_si128(sum, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
        out = Select(solid, texel, out);
        return Select(clear, dst, out);
    }
};

// True when two groups of four pixels are the same.
inline bool Same(__m128i a, __m128i b) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) == 0xFFFF;
}

// TintFactors::Apply on four texels.
struct TintLanes {
    __m128i factors;  // b, g, r, a multipliers, twice
    __m128i pixel;    // the premultiplied tint's channels, twice
    explicit TintLanes(const TintFactors& t) {
        factors = _mm_setr_epi16(static_cast<int16_t>(t.b), static_cast<int16_t>(t.g),
                                 static_cast<int16_t>(t.r), static_cast<int16_t>(t.a),
                                 static_cast<int16_t>(t.b), static_cast<int16_t>(t.g),
                                 static_cast<int16_t>(t.r), static_cast<int16_t>(t.a));
        pixel = Unpack(_mm_set1_epi32(static_cast<int>(t.pixel))).lo;
    }
    __m128i Apply(__m128i texel) const {
        const Wide w = Unpack(texel);
        const __m128i aLo = AlphaLanes(w.lo), aHi = AlphaLanes(w.hi);
        const __m128i tinted =
            _mm_packus_epi16(ScaleLanes(w.lo, factors), ScaleLanes(w.hi, factors));
        const __m128i white =
            _mm_packus_epi16(ScaleLanes(pixel, Widen(aLo)), ScaleLanes(pixel, Widen(aHi)));
        // A white texel: every byte equals its alpha.
        const __m128i isWhite = _mm_cmpeq_epi32(texel, _mm_packus_epi16(aLo, aHi));
        return Select(isWhite, white, tinted);
    }
};

// One bit per pixel (pixel 0 lowest): its alpha equals value.
inline int AlphaMask(__m128i pixels, uint32_t value) {
    const __m128i alpha = _mm_srli_epi32(pixels, 24);
    const __m128i equal = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(static_cast<int>(value)));
    return _mm_movemask_ps(_mm_castsi128_ps(equal));
}

inline __m128i Load(const uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store(uint32_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

}  // namespace sse
#endif

/// n pixels of one premultiplied colour of coverage alpha over out.
inline void BlendColourSpan(uint32_t* out, int n, uint32_t premultiplied, uint32_t alpha) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i m = _mm_set1_epi16(static_cast<int16_t>(256 - Widen(alpha)));
    const __m128i rgb = _mm_set1_epi32(0xFFFFFF);
    const __m128i src = _mm_set1_epi32(static_cast<int>(premultiplied & 0xFFFFFFu));
    const __m128i solid = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= n; x += 4) {
        const sse::Wide d = sse::Unpack(sse::Load(out + x));
        const __m128i scaled = _mm_packus_epi16(sse::ScaleLanes(d.lo, m), sse::ScaleLanes(d.hi, m));
        sse::Store(out + x, _mm_or_si128(_mm_add_epi32(src, _mm_and_si128(scaled, rgb)), solid));
    }
#endif
    for (; x < n; ++x) out[x] = Over(premultiplied, alpha, out[x]);
}

/// n premultiplied texels over out.
inline void BlendTexelSpan(uint32_t* out, const uint32_t* texels, int n) {
    int x = 0;
#if defined(__SSE2__)
    if (n >= 4) {
        __m128i last = sse::Load(texels);
        sse::OverSource source(last);
        for (; x + 4 <= n; x += 4) {
            const __m128i texel = sse::Load(texels + x);
            // Runs of clear texels are common (glyphs, the rims of round things): they skip.
            if (sse::AlphaMask(texel, 0) == 0xF) continue;
            if (!sse::Same(texel, last)) source = sse::OverSource(last = texel);
            sse::Store(out + x, source.Over(sse::Load(out + x)));
        }
    }
#endif
    for (; x < n; ++x) out[x] = TexelOver(texels[x], out[x]);
}

/// n texels tinted onto out: over it when kBlend, else replacing it (opaque).
template <bool kBlend>
inline void TintTexelSpan(uint32_t* out, const uint32_t* texels, int n, const TintFactors& tint) {
    int x = 0;
#if defined(__SSE2__)
    if (n >= 4) {
        const sse::TintLanes lanes(tint);
        const __m128i solid = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        __m128i last = sse::Load(texels);
        sse::OverSource source(lanes.Apply(last));
        for (; x + 4 <= n; x += 4) {
            const __m128i raw = sse::Load(texels + x);
            // A clear texel stays clear whatever the tint.
            if (kBlend && sse::AlphaMask(raw, 0) == 0xF) continue;
            if (!sse::Same(raw, last)) source = sse::OverSource(lanes.Apply(last = raw));
            sse::Store(out + x, kBlend ? source.Over(sse::Load(out + x))
                                       : _mm_or_si128(source.texel, solid));
        }
    }
#endif
    for (; x < n; ++x) {
        const uint32_t texel = tint.Apply(texels[x]);
        out[x] = kBlend ? TexelOver(texel, out[x]) : 0xFF000000u | texel;
    }
}

/// The texels of one texture row at u, u + du, ... (16.16 fixed point, every one inside the
/// row), each with bits set; four at a time, as the reads do not wait on each other.
inline void GatherRow(uint32_t* __restrict out, const uint32_t* __restrict row, int n, int64_t u,
                      int64_t du, uint32_t bits) {
    int x = 0;
    for (; x + 4 <= n; x += 4, u += 4 * du) {
        out[x] = bits | row[u >> 16];
        out[x + 1] = bits | row[(u + du) >> 16];
        out[x + 2] = bits | row[(u + 2 * du) >> 16];
        out[x + 3] = bits | row[(u + 3 * du) >> 16];
    }
    for (; x < n; ++x, u += du) out[x] = bits | row[u >> 16];
}

/// The texels at (u, v), (u + du, v + dv), ... (16.16 fixed point, every one inside the
/// texture of the given row length), each with bits set: a turned sprite.
inline void GatherSlanted(uint32_t* __restrict out, const uint32_t* __restrict texels,
                          size_t rowLength, int n, int64_t u, int64_t du, int64_t v, int64_t dv,
                          uint32_t bits) {
    const auto at = [&](int64_t k) {
        return texels[static_cast<size_t>((v + k * dv) >> 16) * rowLength +
                      static_cast<size_t>((u + k * du) >> 16)];
    };
    int x = 0;
    for (; x + 4 <= n; x += 4, u += 4 * du, v += 4 * dv) {
        out[x] = bits | at(0);
        out[x + 1] = bits | at(1);
        out[x + 2] = bits | at(2);
        out[x + 3] = bits | at(3);
    }
    for (; x < n; ++x, u += du, v += dv) out[x] = bits | at(0);
}

/// n pixels of one opaque colour.
inline void FillSpan(uint32_t* out, int n, uint32_t color) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(static_cast<int>(color));
    for (; x + 8 <= n; x += 8) {
        sse::Store(out + x, c);
        sse::Store(out + x + 4, c);
    }
    if (x + 4 <= n) sse::Store(out + x, c), x += 4;
#endif
    for (; x < n; ++x) out[x] = color;
}

}  // namespace engine::pixel
