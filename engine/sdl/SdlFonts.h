// SdlFonts: the DejaVu fonts through SDL2_ttf: measurements for the text
// layout (TextMetrics) and white glyphs cached by size.
//
//   engine::SdlFonts fonts;                 // opens DejaVuSans and -Bold
//   engine::TextMetrics::Set(&fonts);
//
// Owns the fonts and, per renderer, the glyph textures; the renderer must
// outlive the cached textures (ReleaseTextures). Main thread only.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/TextMetrics.h"

namespace engine {

class SdlFonts : public TextMetrics {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    SdlFonts();
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // False when the font files could not be opened (the fallback metrics apply).
    bool Ok() const { return m_reference[0] && m_reference[1]; }

    float Advance(char32_t codepoint, float size, bool bold) const override;
    float Ascent(float size) const override;
    float LineHeight(float size) const override;

    struct Glyph {
        mutable SDL_Texture* texture = nullptr;  // made by Texture, on first need
        SDL_Surface* surface = nullptr;          // the white glyph, ARGB8888
        int width = 0;
        int height = 0;
        int ascent = 0;  // pixels from the texture's top to the baseline
    };
    // Larger glyphs are not rendered: each would take size² pixels.
    static constexpr int kMaxPixelSize = 1024;
    // Pixel memory of the cached white glyphs: many times what one screen
    // shows, though animated text leaves a glyph at every size it passes through.
    static constexpr std::size_t kGlyphBytes = 2u << 20;
    // Each open size holds its own copy of the font's tables (a few hundred
    // KB); glyphs are cached apart, so a size is reopened only for new glyphs.
    static constexpr std::size_t kMaxFonts = 12;

    // The glyph at a pixel size, white, rendered on first use; an empty glyph
    // for sizes outside 2 to kMaxPixelSize. Valid until the next call: the
    // cache keeps to a byte budget, the least recently asked for going first.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    // The glyph as a texture of `renderer`, made on first use: a canvas that
    // blends tinted glyphs itself seldom needs one.
    SDL_Texture* Texture(SDL_Renderer* renderer, const Glyph& glyph);
    void ReleaseTextures();
    // What the caches hold now: the white glyphs' pixel memory, and the font
    // sizes open at once.
    std::size_t CachedGlyphBytes() const { return m_glyphBytes; }
    std::size_t OpenSizes() const { return m_sized.size(); }
    // Changes whenever cached glyphs are released (copies made from them must go too).
    unsigned Generation() const { return m_generation; }

private:
    static constexpr int kReferenceSize = 64;

    struct SizedFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    struct CachedGlyph {
        Glyph glyph;
        std::uint64_t lastUse = 0;
    };

    TTF_Font* FontAt(int pixelSize, bool bold);
    void CloseLeastRecentFont();
    static std::size_t GlyphBytes(const Glyph& glyph);
    // Frees the less recently used half of the cached glyphs. Copies made
    // from them stay valid: the generation is kept.
    void DropOlderGlyphs();
    static void Free(const Glyph& glyph);

    TTF_Font* m_reference[2] = {nullptr, nullptr};
    std::unordered_map<std::uint32_t, SizedFont> m_sized;  // by pixel size and weight
    std::uint64_t m_fontUses = 0;
    std::unordered_map<std::uint64_t, CachedGlyph> m_glyphs;
    std::size_t m_glyphBytes = 0;
    std::uint64_t m_glyphUses = 0;
    mutable std::unordered_map<std::uint64_t, float> m_advances;
    unsigned m_generation = 0;
};

}  // namespace engine
