/*
 * Paints a DrawList through an SDL renderer or, given an ARGB8888 surface as direct target, writes
 * most unrotated pixels into that surface itself. Draw walks the items in order; sprites and text
 * go through four caches: base textures, exact-size copies, tinted copies and tinted glyphs.
 * Settle and a per-frame pixel budget decide when a new exact or tinted copy gets made, and until
 * then a scaled or colour-modulated texture stands in. The caches share one byte count, which Hold
 * raises, Erase lowers and Draw checks after the last item. Direct writes flush the renderer's
 * queue first, so both ways of drawing keep the list's order.
 */
#include "engine/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/io/Memory.h"
#include "engine/ui/ColorUtil.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {

namespace {

// Pixels of new copies that Settle lets one frame make: a 500 x 700 sprite takes the whole of it,
// and a larger one stays on its scaled base texture unless m_unlimited is set.
constexpr long kPixelBudgetPerFrame = 350'000;
// Counted over the four caches together, including entries that have no pixels yet.
constexpr std::size_t kMaxEntries = 3000;
// Frames an entry may go unused before Evict drops it: two seconds at 60 frames a second.
constexpr std::uint64_t kStaleFrames = 120;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Pixel coordinates are clamped to this far beyond any screen, so that sums
// and differences of two of them still fit an int; NaN counts as 0.
constexpr float kCoordLimit = 1 << 24;
// Sprites drawn larger than this a side are scaled from their base texture
// instead of painted at their exact size (width × height pixels of memory),
// and are not drawn rotated (the software renderer rotates through a copy
// of the destination's size).
constexpr int kMaxExactSide = 4096;
// Nor is a sprite painted exactly when it covers more than this many screens
// (a burst or a zoom passing through): one such copy would hold more memory
// than every other copy together, for the few frames it lasts.
constexpr long kMaxExactScreens = 2;
// Longest side of the box DrawPolyline rasterises, which bounds its two buffers; a line that needs
// more is not drawn.
constexpr float kMaxLineSide = 4096;

float Clamped(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, -kCoordLimit, kCoordLimit);
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(float v) {
    return static_cast<int>(std::lround(Clamped(v)));
}

float Fraction(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

// A fraction (0 to 1) of a length of whole pixels.
int Part(float fraction, int length) {
    return static_cast<int>(std::lround(fraction * static_cast<float>(length)));
}

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The colour as 0xAARRGGBB; alpha is rounded to 1/32 so a fading sprite
// reuses a few tinted copies instead of one per frame.
std::uint32_t PackTint(const Color& c) {
    std::uint32_t a = ToByte(c.a);
    if (a != 255) {
        // The nearest multiple of 8: 130 becomes 128 and 3 becomes 0, while 252 to 254 reach 256
        // and are capped at 255, so they count as opaque.
        a = std::min<std::uint32_t>(255, (a + 4) / 8 * 8);
    }
    return (a << 24) | (static_cast<std::uint32_t>(ToByte(c.r)) << 16) |
           (static_cast<std::uint32_t>(ToByte(c.g)) << 8) | ToByte(c.b);
}

// The product of two bytes taken as fractions of 255, rounded to nearest: 255 leaves the other
// value as it is, and 128 by 128 gives 16511 / 255 = 64.
std::uint32_t Mul(std::uint32_t x, std::uint32_t y) {
    return (x * y + 127) / 255;
}

// Multiplies straight-alpha ARGB pixels by a tint.
void Tint(const std::uint32_t* in, std::uint32_t* out, std::size_t count, std::uint32_t argb) {
    std::uint32_t ta = argb >> 24, tr = (argb >> 16) & 0xFF, tg = (argb >> 8) & 0xFF,
                  tb = argb & 0xFF;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = in[i];
        out[i] = (Mul(p >> 24, ta) << 24) | (Mul((p >> 16) & 0xFF, tr) << 16) |
                 (Mul((p >> 8) & 0xFF, tg) << 8) | Mul(p & 0xFF, tb);
    }
}

// The same on premultiplied pixels: the tint's alpha scales every channel.
void TintPremultiplied(const std::uint32_t* in, std::uint32_t* out, std::size_t count,
                       std::uint32_t argb) {
    std::uint32_t ta = argb >> 24, tr = (argb >> 16) & 0xFF, tg = (argb >> 8) & 0xFF,
                  tb = argb & 0xFF;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = in[i];
        // Colour is scaled by the tint's alpha as well, so the result stays premultiplied:
        // 0x80808080 under the tint 0x80FFFFFF becomes 0x40404040.
        out[i] = (Mul(p >> 24, ta) << 24) | (Mul(Mul((p >> 16) & 0xFF, tr), ta) << 16) |
                 (Mul(Mul((p >> 8) & 0xFF, tg), ta) << 8) | Mul(Mul(p & 0xFF, tb), ta);
    }
}

// Straight alpha again, for a texture made from premultiplied pixels.
void Unpremultiply(const std::uint32_t* in, std::uint32_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = in[i], a = p >> 24;
        auto channel = [a](std::uint32_t c) {
            // A colour of 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 has no colour
            // left to recover and would divide by zero; the cap holds a colour that exceeds its
            // alpha.
            return a == 0 ? 0u : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        };
        out[i] = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
                 channel(p & 0xFF);
    }
}

// dst = dst * (255 - a) / 256 + colour * a / 256 per channel; the
// destination alpha is kept. Eight pixels at a time with SSE2 (16-bit lanes).
void BlendRow(std::uint32_t* row, int count, std::uint32_t argb, std::uint32_t a) {
    // keep and a add up to 255, so a channel's sum is at most 255 * 255 = 65025 and fits an
    // unsigned 16-bit lane. For example 200 under a colour of 100 at alpha 128 gives (200 * 127 +
    // 100 * 128) >> 8 = 149.
    const std::uint32_t keep = 255 - a;
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepV = _mm_set1_epi16(static_cast<short>(keep));
    // The colour is widened to one 16-bit lane per channel, two pixels to a register. Its alpha is
    // masked off, since the row keeps its own.
    const __m128i colour =
        _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(argb & 0x00FFFFFFu)), zero);
    const __m128i add = _mm_mullo_epi16(colour, _mm_set1_epi16(static_cast<short>(a)));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4) {
        __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i lo = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), keepV), add), 8);
        __m128i hi = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), keepV), add), 8);
        __m128i mixed = _mm_packus_epi16(lo, hi);
        // Colour bits come from the mix and alpha bits from the pixel that was there.
        mixed = _mm_or_si128(_mm_andnot_si128(alphaMask, mixed), _mm_and_si128(alphaMask, px));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), mixed);
    }
#endif
    // The pixels left over, or the whole row without SSE2. Red and blue are worked out in one
    // word: they lie 16 bits apart and each sum fits 16 bits, so neither carries into the other.
    const std::uint32_t rb = ((argb & 0xFF00FF) * a) & 0xFF00FF00u;
    const std::uint32_t g = ((argb & 0x00FF00) * a) & 0x00FF0000u;
    for (; x < count; ++x) {
        const std::uint32_t p = row[x];
        const std::uint32_t prb = ((p & 0xFF00FF) * keep + rb) >> 8;
        const std::uint32_t pg = ((p & 0x00FF00) * keep + g) >> 8;
        row[x] = (p & 0xFF000000u) | (prb & 0xFF00FF) | (pg & 0x00FF00);
    }
}

std::vector<std::uint32_t> Premultiply(const std::uint32_t* px, std::size_t count) {
    std::vector<std::uint32_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = px[i], a = p >> 24;
        // Mul(c, a) never exceeds a, so a premultiplied colour is at most its alpha, which keeps
        // the later blend within a byte.
        out[i] = (a << 24) | (Mul((p >> 16) & 0xFF, a) << 16) | (Mul((p >> 8) & 0xFF, a) << 8) |
                 Mul(p & 0xFF, a);
    }
    return out;
}

// dst = src + dst * (255 - src alpha) / 255, premultiplied source; four
// pixels at a time with SSE2, skipping runs that are clear or opaque.
void BlendPremultipliedRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= count; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i alpha = _mm_and_si128(s, alphaBits);
        // 0xFFFF means all four pixels matched: four clear ones leave the destination as it is,
        // and four opaque ones below are stored without reading it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) {
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        auto blend = [&](__m128i s16, __m128i d16) {
            // Spreads each pixel's alpha, its fourth lane, over all four of its lanes, so every
            // channel is scaled by the same amount.
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)),
                                            _MM_SHUFFLE(3, 3, 3, 3));
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(all, a)), half);
            // Divides by 255 with rounding and no division: 200 under alpha 128 is 200 * 127 + 128
            // = 25528, plus 25528 >> 8 = 99 makes 25627, and >> 8 gives 100. The largest sum,
            // 65407, still fits the lane.
            t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            return _mm_add_epi16(t, s16);
        };
        __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < count; ++x) {
        std::uint32_t s = src[x], inv = 255 - (s >> 24), d = dst[x];
        if (inv == 255) {
            continue;
        }
        std::uint32_t out = 0;
        // All four channels take the same formula, alpha included, unlike BlendRow, which keeps
        // the destination's alpha.
        for (int shift = 0; shift < 32; shift += 8) {
            std::uint32_t c = ((s >> shift) & 0xFF) + Mul((d >> shift) & 0xFF, inv);
            out |= std::min<std::uint32_t>(c, 255) << shift;
        }
        dst[x] = out;
    }
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SdlFonts& fonts, SDL_Surface* directTarget)
    : m_renderer(renderer), m_fonts(fonts), m_direct(directTarget) {
    // The blending code reads the surface as 32-bit ARGB words, so with another format everything
    // goes through the renderer instead.
    if (m_direct && m_direct->format->format != SDL_PIXELFORMAT_ARGB8888) {
        m_direct = nullptr;
    }
}

SdlCanvas::~SdlCanvas() {
    for (auto& [key, shape] : m_shapes) {
        if (shape.texture) {
            SDL_DestroyTexture(shape.texture);
        }
    }
    for (auto* map : {&m_base, &m_tinted, &m_glyphs}) {
        for (auto& [key, tinted] : *map) {
            if (tinted.texture) {
                SDL_DestroyTexture(tinted.texture);
            }
        }
    }
    if (m_lineTexture) {
        SDL_DestroyTexture(m_lineTexture);
    }
    // These were made with this canvas's renderer as well, which must therefore still exist when
    // the canvas is destroyed.
    m_fonts.ReleaseTextures();
}

// Base textures are painted at a sprite's own size times this unit, so a real change drops them
// and BaseTexture paints each again on its next use. A difference below 0.0001 is taken as no
// change and keeps them.
void SdlCanvas::SetBaseUnit(float unit) {
    if (std::fabs(unit - m_baseUnit) < 1e-4f) {
        return;
    }
    m_baseUnit = unit;
    while (!m_base.empty()) {
        Erase(m_base, m_base.begin());
    }
}

void SdlCanvas::Draw(const DrawList& list) {
    ++m_frame;
    m_budget = kPixelBudgetPerFrame;
    m_clipped = false;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // A glyph's key holds nothing of the fonts' generation, so after a change the old tinted
    // copies would still be found and drawn.
    if (m_fonts.Generation() != m_glyphGeneration) {
        while (!m_glyphs.empty()) {
            Erase(m_glyphs, m_glyphs.begin());
        }
        m_glyphGeneration = m_fonts.Generation();
    }
    for (const DrawItem& item : list.Items()) {
        switch (item.kind) {
            case DrawKind::Quad:
                DrawQuad(item);
                break;
            case DrawKind::Glyph:
                DrawGlyph(item);
                break;
            case DrawKind::Mesh:
                DrawMesh(list, item);
                break;
            case DrawKind::Polyline:
                DrawPolyline(list, item);
                break;
            case DrawKind::SetClip:
                SetClip(item);
                break;
            case DrawKind::ClearClip:
                m_clipped = false;
                SDL_RenderSetClipRect(m_renderer, nullptr);
                break;
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    // Runs after the last item, when each entry drawn in this frame carries m_frame as its last
    // use, so neither the stale rule nor DropOldest removes it.
    if (m_base.size() + m_shapes.size() + m_tinted.size() + m_glyphs.size() > kMaxEntries ||
        m_bytes > kCacheBytes) {
        Evict();
    }
}

// Colour, alpha and blend mode stay set on a texture, and one texture may serve many items, so
// this comes before every copy. An opaque sprite at full alpha is copied with no blending at all.
void SdlCanvas::Modulate(SDL_Texture* texture, const Color& color, bool opaque) {
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture,
                            opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Tells whether a missing copy may be made now, and marks the entry as used either way. Callers
// whose copy is ready pass 0 pixels and ignore the answer.
bool SdlCanvas::Settle(Usage& usage, long pixels) {
    // Counts frames in a row, however often an entry is used in one. First used in frame 10 it has
    // 1 and is refused; used again in frame 11 it has 2 and may be made. Had it skipped to frame
    // 12, it would start from 1 again. A size or colour that changes each frame is thus never
    // cached.
    usage.seen = usage.lastFrame + 1 >= m_frame ? usage.seen + (usage.lastFrame != m_frame) : 1;
    usage.lastFrame = m_frame;
    if (m_unlimited) {
        return true;
    }
    if (usage.seen < 2 || pixels > m_budget) {
        return false;
    }
    // Charged only when granted, so a refused large copy leaves the budget to smaller ones later
    // in the list.
    m_budget -= pixels;
    return true;
}

// Looks for the best source at hand: a tinted exact copy, then the exact copy with its colour
// modulated, then the base texture scaled. On a direct target the exact copies are blended
// straight into the surface, unless the sprite is turned.
void SdlCanvas::DrawQuad(const DrawItem& item) {
    const float u0 = Fraction(item.u0), u1 = Fraction(item.u1);
    const float v0 = Fraction(item.v0), v1 = Fraction(item.v1);
    // The sizes are tested as "not greater than zero" so that NaN is turned away too.
    if (item.color.a <= 0.002f || !(item.w > 0.0f) || !(item.h > 0.0f) || u1 <= u0 || v1 <= v0) {
        return;
    }
    // Whole pixels, so an exact-size texture is copied 1:1.
    int x0 = Round(item.x);
    int y0 = Round(item.y);
    // Both edges are rounded and the size is their difference, so neighbours meet with no gap or
    // overlap: x 10.4 and width 5.2 cover pixels 10 to 16, and a quad starting at 15.6 begins at
    // 16.
    int w = Round(item.x + item.w) - x0;
    int h = Round(item.y + item.h) - y0;
    if (w <= 0 || h <= 0) {
        return;
    }
    // The u and v range crops the quad along with the sprite and doesn't stretch it: with u from 0
    // to 0.5, a quad 100 wide fills its left 50 pixels with the sprite's left half.
    SDL_Rect dst{x0 + Part(u0, w), y0 + Part(v0, h), 0, 0};
    dst.w = x0 + Part(u1, w) - dst.x;
    dst.h = y0 + Part(v1, h) - dst.y;
    if (dst.w <= 0 || dst.h <= 0) {
        return;
    }
    if (item.sprite < 0) {
        DrawSolid(dst, item.color);
        return;
    }
    bool straight = std::fabs(item.angle) < 0.01f;
    const bool huge = w > kMaxExactSide || h > kMaxExactSide;
    if (huge && !straight) {
        return;
    }
    const SDL_Rect output = Output();
    // On an output of 540 x 960 the limit is 1,036,800 pixels. The floor of 1 keeps it above zero
    // when the output has no size.
    const bool large =
        static_cast<long>(w) * h > kMaxExactScreens * std::max(1, output.w) * std::max(1, output.h);
    const SpriteDef& def = SpriteCatalog::Instance().At(item.sprite);
    // On a direct target a turned sprite goes through SDL's scaled, rotated
    // copy either way; an exact copy would only add its pixels twice (theirs
    // and a texture's) for every size an effect passes through.
    const bool scaledFromBase = huge || large || (m_direct && !straight && !def.stretchable);
    Key key;
    // Only a stretchable sprite passes its unit; with 0 for the others, a change of unit doesn't
    // give them a new key and a second copy.
    Shape* shape = scaledFromBase
                       ? nullptr
                       : ExactShape(item.sprite, w, h, def.stretchable ? item.unit : 0.0f, key);
    SDL_Texture* texture = nullptr;
    int tw = w, th = h;
    std::uint32_t tint = PackTint(item.color);
    Tinted* tinted = nullptr;
    if (shape && tint == kOpaqueWhite) {
        if (m_direct && straight) {
            // The copy holds the whole sprite at w x h, so the crop in the source is the
            // destination's offset within the quad, pixel for pixel.
            SDL_Rect src{dst.x - x0, dst.y - y0, dst.w, dst.h};
            BlitDirect(shape->premul.data(), w, src, dst, def.opaque);
            return;
        }
        texture = ShapeTexture(*shape);
        if (!texture) {
            return;
        }
        Modulate(texture, Color::White(), def.opaque);
    } else if (shape && (tinted = TintedTexture(key, *shape, tint))) {
        if (m_direct && straight) {
            SDL_Rect src{dst.x - x0, dst.y - y0, dst.w, dst.h};
            // Blended even for an opaque sprite, since the tint may have lowered the alpha.
            BlitDirect(tinted->premul.data(), w, src, dst, false);
            return;
        }
        // On a direct target a tinted copy has only premultiplied pixels and no texture, so a
        // turned sprite uses the untinted texture with the colour modulated.
        texture = tinted->texture ? tinted->texture : ShapeTexture(*shape);
        if (!texture) {
            return;
        }
        Modulate(texture, tinted->texture ? Color::White() : item.color,
                 !tinted->texture && def.opaque);
    } else {
        // Either the tinted copy isn't made yet, and modulation gives its colour meanwhile, or
        // there is no exact copy and the base texture is scaled.
        texture = shape ? ShapeTexture(*shape) : BaseTexture(item.sprite);
        if (!texture) {
            return;
        }
        if (!shape) {
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        }
        Modulate(texture, item.color, def.opaque);
    }
    SDL_Rect src{Part(u0, tw), Part(v0, th), 0, 0};
    // A thin slice of a small base texture can round to nothing, so at least one texel is taken.
    src.w = std::max(1, Part(u1, tw) - src.x);
    src.h = std::max(1, Part(v1, th) - src.y);
    if (huge) {
        CopyVisiblePart(texture, src, dst);
        return;
    }
    if (straight) {
        SDL_RenderCopy(m_renderer, texture, &src, &dst);
        return;
    }
    // The centre counts from the cropped rectangle, yet a sprite turns about the middle of its
    // whole quad: with width 100 and u0 at 0.5, dst starts 50 pixels in and the centre's x is 0.
    SDL_Point centre{x0 + w / 2 - dst.x, y0 + h / 2 - dst.y};
    SDL_RenderCopyEx(m_renderer, texture, &src, &dst, item.angle, &centre, SDL_FLIP_NONE);
}

SDL_Rect SdlCanvas::Output() const {
    SDL_Rect output{0, 0, 0, 0};
    if (m_direct) {
        output.w = m_direct->w, output.h = m_direct->h;
    } else {
        SDL_GetRendererOutputSize(m_renderer, &output.w, &output.h);
    }
    return output;
}

void SdlCanvas::CopyVisiblePart(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
    const SDL_Rect output = Output();
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&dst, &output, &visible)) {
        return;
    }
    // SDL's scaled copy draws nothing onto a destination millions of pixels
    // across, so only the visible part goes, taking the same fraction of the
    // source (in doubles, for the same reason).
    const double sx = static_cast<double>(src.w) / dst.w;
    const double sy = static_cast<double>(src.h) / dst.h;
    // A source 256 wide on a destination 8192 wide at x = -4096 has sx = 1/32. With an output 640
    // wide the visible part starts at texel 4096 / 32 = 128 and takes 640 / 32 = 20 of them.
    SDL_Rect part{src.x + static_cast<int>((visible.x - dst.x) * sx),
                  src.y + static_cast<int>((visible.y - dst.y) * sy),
                  std::max(1, static_cast<int>(std::lround(visible.w * sx))),
                  std::max(1, static_cast<int>(std::lround(visible.h * sy)))};
    SDL_RenderCopy(m_renderer, texture, &part, &visible);
}

void SdlCanvas::DrawSolid(const SDL_Rect& dst, const Color& color) {
    SDL_Color c = ToSdl(color);
    // Only translucent fills are blended by hand; an opaque one replaces what is there, which the
    // renderer's own fill does.
    if (m_direct && c.a != 255) {
        BlendInPlace(dst, PackTint(color));
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(m_renderer, &dst);
}

void SdlCanvas::BlendInPlace(const SDL_Rect& dst, std::uint32_t argb) {
    SDL_Rect area{0, 0, m_direct->w, m_direct->h};
    SDL_Rect r{};
    // Writing to the surface bypasses the renderer's clip rectangle, so the clip is applied here
    // from m_clip.
    if (!SDL_IntersectRect(&dst, &area, &r) || (m_clipped && !SDL_IntersectRect(&r, &m_clip, &r))) {
        return;
    }
    SDL_RenderFlush(m_renderer);  // what was queued before must land first
    const std::uint32_t a = argb >> 24;
    auto* base = static_cast<std::uint8_t*>(m_direct->pixels);
    for (int y = r.y; y < r.y + r.h; ++y) {
        // The surface's pitch is in bytes, so the row is found on a byte pointer before the step
        // of r.x pixels.
        BlendRow(reinterpret_cast<std::uint32_t*>(base + y * m_direct->pitch) + r.x, r.w, argb, a);
    }
}

void SdlCanvas::DrawGlyph(const DrawItem& item) {
    if (item.color.a <= 0.002f) {
        return;
    }
    const SdlFonts::Glyph& glyph = m_fonts.GetGlyph(item.codepoint, item.pixelSize, item.bold);
    if (!glyph.surface) {
        return;
    }
    // item.y is the baseline, and the glyph's top lies its ascent above that.
    SDL_Rect dst{Round(item.x), Round(item.y) - glyph.ascent, glyph.width, glyph.height};
    // Code point from bit 16 up, pixel size in bits 1 to 15, bold in bit 0: 'A' (65) at size 32 in
    // bold is 65 * 65536 + 64 + 1. The tint goes into the key's second field.
    std::uint64_t glyphKey = (static_cast<std::uint64_t>(item.codepoint) << 16) |
                             (static_cast<std::uint64_t>(item.pixelSize & 0x7FFF) << 1) |
                             (item.bold ? 1u : 0u);
    std::uint32_t tint = PackTint(item.color);
    bool straight = std::fabs(item.angle) < 0.01f;
    // White text needs no tinted copy on a renderer, but a direct target does, as that copy holds
    // the premultiplied pixels to blend.
    Tinted* tinted =
        tint == kOpaqueWhite && !m_direct ? nullptr : TintedGlyph(glyph, glyphKey, tint);
    if (tinted && m_direct && straight) {
        BlitDirect(tinted->premul.data(), tinted->width, SDL_Rect{0, 0, dst.w, dst.h}, dst, false);
        return;
    }
    SDL_Texture* texture = tinted ? tinted->texture : nullptr;
    if (texture) {
        Modulate(texture, Color::White(), false);
    } else {
        texture = m_fonts.Texture(m_renderer, glyph);
        if (!texture) {
            return;
        }
        Modulate(texture, item.color, false);
    }
    if (std::fabs(item.angle) < 0.01f) {
        SDL_RenderCopy(m_renderer, texture, nullptr, &dst);
        return;
    }
    // Rotates about the pivot the text's object turns about, carried in (w, h).
    SDL_Point centre{Round(item.w) - dst.x, Round(item.h) - dst.y};
    SDL_RenderCopyEx(m_renderer, texture, nullptr, &dst, item.angle, &centre, SDL_FLIP_NONE);
}

void SdlCanvas::DrawMesh(const DrawList& list, const DrawItem& item) {
    SDL_Texture* texture = item.sprite >= 0 ? BaseTexture(item.sprite) : nullptr;
    if (texture) {
        // Colours come with the vertices, so this clears whatever modulation a quad left on the
        // shared base texture.
        Modulate(texture, Color::White(), false);
    }
    m_scratch.clear();
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    // Indices are resolved into a flat run of vertices, so SDL gets this item's points alone and
    // needs no index array.
    for (std::uint32_t i = 0; i < item.indexCount; ++i) {
        const DrawVertex& v = vertices[static_cast<std::size_t>(indices[item.firstIndex + i])];
        m_scratch.push_back(SDL_Vertex{SDL_FPoint{Clamped(v.x), Clamped(v.y)}, ToSdl(v.color),
                                       SDL_FPoint{Fraction(v.u), Fraction(v.v)}});
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, texture, m_scratch.data(), static_cast<int>(m_scratch.size()),
                       nullptr, 0);
}

// Rasterises the line on the CPU: each pixel takes the coverage (and colour)
// of the segment nearest to it, so joins never double-blend, and the
// result goes up as one texture. SDL's software triangles would cost far more.
void SdlCanvas::DrawPolyline(const DrawList& list, const DrawItem& item) {
    // For a polyline firstIndex points straight into the vertices, not into the indices, and
    // indexCount is the number of points.
    const DrawVertex* p = list.Vertices().data() + item.firstIndex;
    std::size_t n = item.indexCount;
    float r = item.w * 0.5f;
    if (n == 0 || !std::isfinite(r)) {
        return;
    }
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) {
            return;
        }
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    }
    // Sized in floats first: only a box of sane size becomes int pixels.
    const float left = std::floor(minX - r - 1), top = std::floor(minY - r - 1);
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel
    // beyond the radius.
    const float width = std::ceil(maxX + r + 1) - left, height = std::ceil(maxY + r + 1) - top;
    if (!(width > 0 && width <= kMaxLineSide && height > 0 && height <= kMaxLineSide) ||
        std::fabs(left) > kCoordLimit || std::fabs(top) > kCoordLimit) {
        return;
    }
    int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
    int w = static_cast<int>(width), h = static_cast<int>(height);
    m_coverage.assign(static_cast<std::size_t>(w) * h, 0.0f);
    m_linePixels.assign(static_cast<std::size_t>(w) * h, 0u);
    // A single point makes no segment and so leaves the box clear.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const DrawVertex& a = p[i];
        const DrawVertex& b = p[i + 1];
        float dx = b.x - a.x, dy = b.y - a.y;
        // Two equal points would divide by zero below; with this floor t becomes 0 and the segment
        // draws as a round dot.
        float len2 = std::max(dx * dx + dy * dy, 1e-6f);
        // Visits only the segment's own box, cut to the buffer, so a long line with many points
        // doesn't scan the full area for each.
        int sx0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)) - x0);
        int sx1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)) - x0);
        int sy0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)) - y0);
        int sy1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)) - y0);
        for (int y = sy0; y <= sy1; ++y) {
            float py = static_cast<float>(y + y0) + 0.5f - a.y;
            for (int x = sx0; x <= sx1; ++x) {
                float px = static_cast<float>(x + x0) + 0.5f - a.x;
                // Where the pixel's centre falls along the segment, from 0 at a to 1 at b.
                // Clamping it measures the distance to an end point beyond the ends, which makes
                // caps and joins round.
                float t = std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f);
                float ex = px - dx * t, ey = py - dy * t;
                // A ramp one pixel wide centred on the edge: for a width of 4, a distance of 1.5
                // gives 1, 2 gives 0.5 and 2.5 gives 0.
                float cover = std::clamp(r + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
                std::size_t k = static_cast<std::size_t>(y) * w + x;
                // On a tie the earlier segment keeps the pixel. Zero coverage stops here too, as
                // the buffer starts at 0.
                if (cover <= m_coverage[k]) {
                    continue;
                }
                m_coverage[k] = cover;
                Color c = Color::Lerp(a.color, b.color, t);
                m_linePixels[k] = (static_cast<std::uint32_t>(ToByte(c.a * cover)) << 24) |
                                  (static_cast<std::uint32_t>(ToByte(c.r)) << 16) |
                                  (static_cast<std::uint32_t>(ToByte(c.g)) << 8) | ToByte(c.b);
            }
        }
    }
    // The texture only grows, in each direction by itself: after a 300 x 20 line, a 100 x 50 one
    // makes it 300 x 50, and later lines within that size create nothing.
    if (!m_lineTexture || w > m_lineW || h > m_lineH) {
        if (m_lineTexture) {
            SDL_DestroyTexture(m_lineTexture);
        }
        m_lineW = std::max(w, m_lineW);
        m_lineH = std::max(h, m_lineH);
        m_lineTexture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, m_lineW, m_lineH);
        if (!m_lineTexture) {
            return;
        }
    }
    // Only this corner is filled and copied, so remains of a larger line elsewhere in the texture
    // don't show.
    SDL_Rect src{0, 0, w, h};
    SDL_UpdateTexture(m_lineTexture, &src, m_linePixels.data(), w * 4);
    Modulate(m_lineTexture, Color::White(), false);
    SDL_Rect dst{x0, y0, w, h};
    SDL_RenderCopy(m_renderer, m_lineTexture, &src, &dst);
}

void SdlCanvas::SetClip(const DrawItem& item) {
    // Kept in m_clip as well as given to the renderer, because BlendInPlace and BlitDirect must
    // apply it themselves.
    m_clip = SDL_Rect{static_cast<int>(std::floor(Clamped(item.x))),
                      static_cast<int>(std::floor(Clamped(item.y))),
                      std::max(0, static_cast<int>(std::ceil(Clamped(item.w)))),
                      std::max(0, static_cast<int>(std::ceil(Clamped(item.h))))};
    m_clipped = true;
    SDL_RenderSetClipRect(m_renderer, &m_clip);
}

SDL_Texture* SdlCanvas::BaseTexture(int sprite) {
    if (sprite < 0 || sprite >= SpriteCatalog::Instance().Count()) {
        return nullptr;
    }
    Tinted& base = m_base[Key{static_cast<std::uint64_t>(sprite), 0, 0}];
    // Only marks the use. A base texture is made at once, outside the budget, since it is what
    // sprites without an exact copy fall back on.
    Settle(base.usage, 0);
    if (!base.texture) {
        const SpriteDef& def = SpriteCatalog::Instance().At(sprite);
        int w = std::max(1, static_cast<int>(std::lround(def.width * m_baseUnit)));
        int h = std::max(1, static_cast<int>(std::lround(def.height * m_baseUnit)));
        base.texture = Upload(SpriteCatalog::Instance().Render(sprite, w, h, m_baseUnit));
        if (base.texture) {
            // Base textures are drawn at other sizes than their own, so they are smoothed when
            // scaled.
            SDL_SetTextureScaleMode(base.texture, SDL_ScaleModeLinear);
            base.width = w;
            Hold(base.usage, static_cast<std::size_t>(w) * h * sizeof(std::uint32_t));
        }
    }
    return base.texture;
}

// Returns the sprite painted at exactly w x h, or null while that isn't allowed yet or its texture
// can't be made. The key is filled in either way, and TintedTexture builds its own from it.
SdlCanvas::Shape* SdlCanvas::ExactShape(int sprite, int w, int h, float unit, Key& key) {
    auto unitKey = static_cast<std::uint32_t>(std::lround(unit * 256.0f));
    // Sprite from bit 32 up, width in bits 16 to 31, height below. Sixteen bits are enough because
    // DrawQuad asks for no side above kMaxExactSide. The third field stays 0 here and holds the
    // tint in m_tinted.
    key = Key{(static_cast<std::uint64_t>(sprite) << 32) |
                  (static_cast<std::uint64_t>(w & 0xFFFF) << 16) |
                  static_cast<std::uint64_t>(h & 0xFFFF),
              unitKey, 0};
    Shape& shape = m_shapes[key];
    if (shape.width > 0) {
        Settle(shape.usage, 0);
        return &shape;
    }
    // A refused entry stays in the map with width 0, so its count of frames can go on in the next
    // one.
    if (!Settle(shape.usage, static_cast<long>(w) * h)) {
        return nullptr;
    }
    Pixmap painted =
        SpriteCatalog::Instance().Render(sprite, w, h, unit > 0.0f ? unit : m_baseUnit);
    shape.width = w;
    shape.height = h;
    Hold(shape.usage, static_cast<std::size_t>(w) * h * sizeof(std::uint32_t));
    if (m_direct) {
        shape.premul = Premultiply(painted.Data(), static_cast<std::size_t>(w) * h);
        return &shape;
    }
    // The pixels are kept beside the texture because TintedTexture makes its copies from them.
    shape.pixels = std::make_unique<Pixmap>(std::move(painted));
    return ShapeTexture(shape) ? &shape : nullptr;
}

SDL_Texture* SdlCanvas::ShapeTexture(Shape& shape) {
    if (shape.texture || shape.width == 0) {
        return shape.texture;
    }
    if (shape.pixels) {
        shape.texture = Upload(*shape.pixels);
    } else {
        // On a direct target the shape has only premultiplied pixels, while the texture's blend
        // mode expects straight alpha.
        Pixmap straight(shape.width, shape.height);
        Unpremultiply(shape.premul.data(), straight.MutableData(), shape.premul.size());
        shape.texture = Upload(straight);
    }
    if (shape.texture) {
        // Counted on top of the pixels that ExactShape has already counted, since both now take
        // memory.
        Hold(shape.usage,
             static_cast<std::size_t>(shape.width) * shape.height * sizeof(std::uint32_t));
    }
    return shape.texture;
}

// The entry's count and the total rise together; Erase takes the entry's count off the total, so
// memory added in any other way would throw it out.
void SdlCanvas::Hold(Usage& usage, std::size_t bytes) {
    usage.bytes += bytes;
    m_bytes += bytes;
}

SdlCanvas::Tinted* SdlCanvas::TintedTexture(const Key& shapeKey, const Shape& shape,
                                            std::uint32_t argb) {
    Tinted& tinted = m_tinted[Key{shapeKey.a, shapeKey.b, argb}];
    if (tinted.width > 0) {
        Settle(tinted.usage, 0);
        return &tinted;
    }
    const auto count = static_cast<std::size_t>(shape.width) * shape.height;
    // Tinting is charged at an eighth of painting: a 400 x 200 copy costs 10,000 of the budget. On
    // refusal DrawQuad modulates the untinted texture instead.
    if (!Settle(tinted.usage, static_cast<long>(count / 8))) {
        return nullptr;
    }
    if (m_direct) {
        tinted.premul.resize(count);
        TintPremultiplied(shape.premul.data(), tinted.premul.data(), count, argb);
        tinted.width = shape.width;
        Hold(tinted.usage, count * sizeof(std::uint32_t));
        return &tinted;
    }
    Pixmap out(shape.width, shape.height);
    Tint(shape.pixels->Data(), out.MutableData(), count, argb);
    return Keep(tinted, out) ? &tinted : nullptr;
}

bool SdlCanvas::Keep(Tinted& tinted, const Pixmap& out) {
    const auto pixels = static_cast<std::size_t>(out.Width()) * out.Height();
    if (m_direct) {
        tinted.premul = Premultiply(out.Data(), pixels);
    } else if (!(tinted.texture = Upload(out))) {
        return false;
    }
    // Set only once the copy exists: a width above 0 marks it as ready, so after a failed upload a
    // later draw tries again.
    tinted.width = out.Width();
    Hold(tinted.usage, pixels * sizeof(std::uint32_t));
    return true;
}

SdlCanvas::Tinted* SdlCanvas::TintedGlyph(const SdlFonts::Glyph& glyph, std::uint64_t glyphKey,
                                          std::uint32_t argb) {
    if (!glyph.surface) {
        return nullptr;
    }
    Tinted& tinted = m_glyphs[Key{glyphKey, argb, 0}];
    if (tinted.width > 0) {
        Settle(tinted.usage, 0);
        return &tinted;
    }
    // Steady colours (opaque text) are baked at once; fading ones wait to settle.
    bool steady = (argb >> 24) == 255;
    // Settle stands first so that it runs for steady colours too and records their use; otherwise
    // Evict would take a new copy for stale.
    if (!Settle(tinted.usage, static_cast<long>(glyph.width) * glyph.height / 8) && !steady) {
        return nullptr;
    }
    Pixmap out(glyph.surface->w, glyph.surface->h);
    // Goes row by row because the surface's rows may be padded to its pitch, while the pixmap's
    // follow one another directly.
    for (int y = 0; y < glyph.surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(glyph.surface->pixels) + y * glyph.surface->pitch);
        Tint(row, out.MutableData() + static_cast<std::size_t>(y) * out.Width(),
             static_cast<std::size_t>(glyph.surface->w), argb);
    }
    return Keep(tinted, out) ? &tinted : nullptr;
}

// Copies at 1:1, so src and dst must have the same size. The pitch here is in pixels, unlike the
// surface's, which is in bytes.
void SdlCanvas::BlitDirect(const std::uint32_t* premul, int pitch, SDL_Rect src, SDL_Rect dst,
                           bool opaque) {
    SDL_Rect area{0, 0, m_direct->w, m_direct->h};
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&dst, &area, &visible) ||
        (m_clipped && !SDL_IntersectRect(&visible, &m_clip, &visible))) {
        return;
    }
    // Skips in the source what was cut from the destination: with dst.x at -10 the visible part
    // starts at 0 and the source 10 pixels further in.
    src.x += visible.x - dst.x;
    src.y += visible.y - dst.y;
    SDL_RenderFlush(m_renderer);  // what was queued before must land first
    auto* base = static_cast<std::uint8_t*>(m_direct->pixels);
    for (int y = 0; y < visible.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(base + (visible.y + y) * m_direct->pitch) + visible.x;
        const std::uint32_t* from = premul + static_cast<std::size_t>(src.y + y) * pitch + src.x;
        if (opaque) {
            std::copy(from, from + visible.w, row);
        } else {
            BlendPremultipliedRow(row, from, visible.w);
        }
    }
}

// Returns a new texture that belongs to the cache entry it is stored in, or null when none could
// be created.
SDL_Texture* SdlCanvas::Upload(const Pixmap& pixmap) {
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, pixmap.Width(), pixmap.Height());
    if (!t) {
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixmap.Data(), pixmap.Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// The one way out of a cache while the canvas lives: texture, byte count and entry go together.
template <class Map>
void SdlCanvas::Erase(Map& map, typename Map::iterator it) {
    if (it->second.texture) {
        SDL_DestroyTexture(it->second.texture);
    }
    m_bytes -= it->second.usage.bytes;
    map.erase(it);
}

void SdlCanvas::Evict() {
    // The addition stands on the left because m_frame - kStaleFrames would wrap round in the first
    // frames. An entry last used in frame 100 is kept through frame 220 and is stale from 221.
    auto stale = [this](const Usage& u) { return u.lastFrame + kStaleFrames < m_frame; };
    // Tinted copies outlive nothing they were made from: the same rule drops them.
    auto dropStale = [this, &stale](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (stale(it->second.usage)) {
                // Steps on before the erase, which invalidates the erased entry's iterator.
                Erase(map, it++);
            } else {
                ++it;
            }
        }
    };
    dropStale(m_base);
    dropStale(m_shapes);
    dropStale(m_tinted);
    dropStale(m_glyphs);
    // Dropping stale entries may not free enough when much was drawn recently, so recent ones go
    // as well.
    if (m_bytes > kCacheBytes) {
        DropOldest();
    }
    // Many copies are small enough to come from the heap, which keeps what is freed.
    ReleaseFreedMemory();
}

void SdlCanvas::DropOldest() {
    // Oldest first, down to three quarters of the budget, so that the next
    // eviction is some frames away.
    std::vector<std::uint64_t> frames;
    auto collect = [&frames, this](const auto& map) {
        for (const auto& [key, entry] : map) {
            // What this frame drew is left out, as the next frame will probably need it. If that
            // alone exceeds the budget, the caches stay above it.
            if (entry.usage.lastFrame < m_frame) {
                frames.push_back(entry.usage.lastFrame);
            }
        }
    };
    collect(m_base);
    collect(m_shapes);
    collect(m_tinted);
    collect(m_glyphs);
    std::sort(frames.begin(), frames.end());
    // One entry per distinct frame, as each pass below removes everything last used in that frame.
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    const std::size_t target = kCacheBytes / 4 * 3;
    for (std::uint64_t oldest : frames) {
        // Checked between passes only, so the last one may take the total well below the target.
        if (m_bytes <= target) {
            break;
        }
        auto dropFrame = [this, oldest](auto& map) {
            for (auto it = map.begin(); it != map.end();) {
                if (it->second.usage.lastFrame == oldest) {
                    Erase(map, it++);
                } else {
                    ++it;
                }
            }
        };
        dropFrame(m_base);
        dropFrame(m_shapes);
        dropFrame(m_tinted);
        dropFrame(m_glyphs);
    }
}

}  // namespace engine
