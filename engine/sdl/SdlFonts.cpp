/*
 * Measures text with two fonts held open at one reference size, and renders white glyphs at the
 * pixel size asked for. Measurements are scaled linearly from the reference size, or come from the
 * TextMetrics base when either font is missing. A glyph request tries the glyph cache, then the
 * open font sizes, and opens a font only when both miss. Counters that rise with each request
 * stamp the entries, so a lower stamp means less recently used.
 */
#include "engine/sdl/SdlFonts.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace engine {

SdlFonts::SdlFonts() {
    // Returning here leaves both reference fonts null, so Ok() is false and the fallback metrics
    // apply.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        spdlog::error("fonts: TTF_Init failed: {}", TTF_GetError());
        return;
    }
    m_reference[0] = TTF_OpenFont(kRegularPath, kReferenceSize);
    m_reference[1] = TTF_OpenFont(kBoldPath, kReferenceSize);
    if (!Ok())
        spdlog::error("fonts: cannot open DejaVu fonts: {}", TTF_GetError());
}

SdlFonts::~SdlFonts() {
    ReleaseTextures();
    for (auto& [key, sized] : m_sized)
        TTF_CloseFont(sized.font);
    for (TTF_Font* font : m_reference) {
        if (font)
            TTF_CloseFont(font);
    }
}

// Caches the advance as a fraction of the font size, so one lookup serves every size: 40 pixels at
// 64 is stored as 0.625 and gives 12.5 at size 20.
float SdlFonts::Advance(char32_t codepoint, float size, bool bold) const {
    if (!Ok())
        return TextMetrics::Advance(codepoint, size, bold);
    std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 1) | (bold ? 1u : 0u);
    auto found = m_advances.find(key);
    if (found == m_advances.end()) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(m_reference[bold ? 1 : 0], static_cast<Uint32>(codepoint), &minx,
                               &maxx, &miny, &maxy, &advance) != 0) {
            // Half the font size stands in for a failed measurement, and is cached like a real
            // one.
            advance = kReferenceSize / 2;
        }
        found = m_advances.emplace(key, static_cast<float>(advance) / kReferenceSize).first;
    }
    return found->second * size;
}

float SdlFonts::Ascent(float size) const {
    if (!Ok())
        return TextMetrics::Ascent(size);
    return static_cast<float>(TTF_FontAscent(m_reference[0])) / kReferenceSize * size;
}

float SdlFonts::LineHeight(float size) const {
    if (!Ok())
        return TextMetrics::LineHeight(size);
    return static_cast<float>(TTF_FontLineSkip(m_reference[0])) / kReferenceSize * size;
}

TTF_Font* SdlFonts::FontAt(int pixelSize, bool bold) {
    std::uint32_t key = (static_cast<std::uint32_t>(pixelSize) << 1) | (bold ? 1u : 0u);
    ++m_fontUses;
    auto found = m_sized.find(key);
    if (found != m_sized.end()) {
        found->second.lastUse = m_fontUses;
        return found->second.font;
    }
    // Room is made before opening, so no more than kMaxFonts sizes are open at once. A failed open
    // is not stored and is tried again next time.
    if (m_sized.size() >= kMaxFonts) {
        CloseLeastRecentFont();
    }
    TTF_Font* font = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
    if (font)
        m_sized.emplace(key, SizedFont{font, m_fontUses});
    return font;
}

void SdlFonts::CloseLeastRecentFont() {
    auto oldest = std::min_element(
        m_sized.begin(), m_sized.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest != m_sized.end()) {
        TTF_CloseFont(oldest->second.font);
        m_sized.erase(oldest);
    }
}

const SdlFonts::Glyph& SdlFonts::GetGlyph(char32_t codepoint, int pixelSize, bool bold) {
    static const Glyph kNone;
    // Must come before the key is built: its 15-bit size field would turn 32788 into 20 and return
    // the wrong glyph.
    if (pixelSize > kMaxPixelSize) {
        return kNone;
    }
    std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) |
                        (static_cast<std::uint64_t>(pixelSize & 0x7FFF) << 1) | (bold ? 1u : 0u);
    ++m_glyphUses;
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) {
        found->second.lastUse = m_glyphUses;
        return found->second.glyph;
    }
    if (!Ok() || pixelSize < 2 || codepoint == U' ')
        return kNone;
    // Pruning before the new glyph is added keeps the returned reference alive; the total may pass
    // the budget until a later miss.
    if (m_glyphBytes > kGlyphBytes)
        DropOlderGlyphs();
    TTF_Font* font = FontAt(pixelSize, bold);
    if (!font)
        return kNone;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(
        font, EncodeUtf8(std::u32string(1, codepoint)).c_str(), SDL_Color{255, 255, 255, 255});
    Glyph glyph;
    if (surface) {
        glyph.surface = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
    }
    // A glyph that failed to render is still cached, empty and at no byte cost, so it is not
    // rendered again on each request.
    if (glyph.surface) {
        glyph.width = glyph.surface->w;
        glyph.height = glyph.surface->h;
        glyph.ascent = TTF_FontAscent(font);
        m_glyphBytes += GlyphBytes(glyph);
    }
    return m_glyphs.emplace(key, CachedGlyph{glyph, m_glyphUses}).first->second.glyph;
}

// Counts the texture before it exists, so the total needs no change when Texture makes one: a 10
// by 12 glyph counts as 960 bytes.
std::size_t SdlFonts::GlyphBytes(const Glyph& glyph) {
    // The white surface and, when a draw needs one, a texture of the same size.
    return static_cast<std::size_t>(glyph.width) * glyph.height * sizeof(std::uint32_t) * 2;
}

void SdlFonts::DropOlderGlyphs() {
    std::vector<std::uint64_t> uses;
    uses.reserve(m_glyphs.size());
    for (const auto& [key, cached] : m_glyphs)
        uses.push_back(cached.lastUse);
    // Stamps are unique, so the median splits the cache: of 3, 5, 8, 9 and 12, it is 8, and 3 and
    // 5 go. The cache must not be empty, which a total above the budget ensures.
    auto middle = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
    std::nth_element(uses.begin(), middle, uses.end());
    const std::uint64_t keepFrom = *middle;
    for (auto it = m_glyphs.begin(); it != m_glyphs.end();) {
        if (it->second.lastUse < keepFrom) {
            m_glyphBytes -= GlyphBytes(it->second.glyph);
            Free(it->second.glyph);
            it = m_glyphs.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlFonts::Free(const Glyph& glyph) {
    if (glyph.texture)
        SDL_DestroyTexture(glyph.texture);
    if (glyph.surface)
        SDL_FreeSurface(glyph.surface);
}

// The first successful call ties the texture to its renderer; later calls return it whatever
// renderer they pass. An empty glyph has no surface and yields null.
SDL_Texture* SdlFonts::Texture(SDL_Renderer* renderer, const Glyph& glyph) {
    if (!glyph.texture && glyph.surface) {
        glyph.texture = SDL_CreateTextureFromSurface(renderer, glyph.surface);
        if (glyph.texture)
            SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
    }
    return glyph.texture;
}

// Frees the white surfaces too, so the new generation tells holders of copies to drop them. Must
// run while the renderer still exists.
void SdlFonts::ReleaseTextures() {
    for (auto& [key, cached] : m_glyphs)
        Free(cached.glyph);
    m_glyphs.clear();
    m_glyphBytes = 0;
    ++m_generation;
}

}  // namespace engine
