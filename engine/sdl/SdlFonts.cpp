#include "engine/sdl/SdlFonts.h"

#include <spdlog/spdlog.h>

#include "engine/ui/TextLayout.h"

namespace engine {

namespace {

constexpr std::size_t kMaxGlyphs = 6000;
constexpr std::size_t kMaxFonts = 48;

}  // namespace

SdlFonts::SdlFonts() {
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
    for (auto& [key, font] : m_sized)
        TTF_CloseFont(font);
    for (TTF_Font* font : m_reference) {
        if (font)
            TTF_CloseFont(font);
    }
}

float SdlFonts::Advance(char32_t codepoint, float size, bool bold) const {
    if (!Ok())
        return TextMetrics::Advance(codepoint, size, bold);
    std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 1) | (bold ? 1u : 0u);
    auto found = m_advances.find(key);
    if (found == m_advances.end()) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(m_reference[bold ? 1 : 0], static_cast<Uint32>(codepoint), &minx,
                               &maxx, &miny, &maxy, &advance) != 0) {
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
    auto found = m_sized.find(key);
    if (found != m_sized.end())
        return found->second;
    if (m_sized.size() >= kMaxFonts) {
        ReleaseTextures();
        for (auto& [k, font] : m_sized)
            TTF_CloseFont(font);
        m_sized.clear();
    }
    TTF_Font* font = TTF_OpenFont(bold ? kBoldPath : kRegularPath, pixelSize);
    if (font)
        m_sized.emplace(key, font);
    return font;
}

const SdlFonts::Glyph& SdlFonts::GetGlyph(char32_t codepoint, int pixelSize, bool bold) {
    static const Glyph kNone;
    if (pixelSize > kMaxPixelSize) {
        return kNone;
    }
    std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 16) |
                        (static_cast<std::uint64_t>(pixelSize & 0x7FFF) << 1) | (bold ? 1u : 0u);
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end())
        return found->second;
    if (!Ok() || pixelSize < 2 || codepoint == U' ')
        return kNone;
    if (m_glyphs.size() >= kMaxGlyphs)
        ReleaseTextures();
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
    if (glyph.surface) {
        glyph.width = glyph.surface->w;
        glyph.height = glyph.surface->h;
        glyph.ascent = TTF_FontAscent(font);
    }
    return m_glyphs.emplace(key, glyph).first->second;
}

SDL_Texture* SdlFonts::Texture(SDL_Renderer* renderer, const Glyph& glyph) {
    if (!glyph.texture && glyph.surface) {
        glyph.texture = SDL_CreateTextureFromSurface(renderer, glyph.surface);
        if (glyph.texture)
            SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
    }
    return glyph.texture;
}

void SdlFonts::ReleaseTextures() {
    for (auto& [key, glyph] : m_glyphs) {
        if (glyph.texture) {
            SDL_DestroyTexture(glyph.texture);
        }
        if (glyph.surface) {
            SDL_FreeSurface(glyph.surface);
        }
    }
    m_glyphs.clear();
    ++m_generation;
}

}  // namespace engine
