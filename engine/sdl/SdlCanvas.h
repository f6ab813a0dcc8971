// SdlCanvas: draws a DrawList with an SDL_Renderer (software or accelerated),
// turning catalog sprites into textures on demand.
//
//   engine::SdlCanvas canvas(renderer, fonts);
//   canvas.Draw(list);                      // once per frame
//
// The software renderer is fast only for plain 1:1 copies, so sprites are
// painted at the exact pixel size they are drawn at, and tinted copies are
// made for steady colours, once a size or colour has held for two frames;
// while either keeps changing (a pop-in, a fade), a scaled or modulated
// stand-in is drawn. Painting is budgeted per frame so a new screen never
// stalls a frame for long. The painted copies, and the base textures the
// stand-ins are scaled from, are kept within a memory budget, the least
// recently drawn going first. With a direct target (the surface a software
// renderer draws on) translucent colour rectangles such as dim masks are
// blended in place, which is several times faster than SDL's fill.
// Owns its textures; the renderer, fonts and target must outlive it. Main
// thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/sdl/SdlFonts.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Pixmap.h"

namespace engine {

class SdlCanvas {
public:
    // Pixel memory of the painted copies: more than a screen with its popups
    // needs, so a change of screen seldom repaints what it comes back to.
    static constexpr std::size_t kCacheBytes = 16u << 20;

    SdlCanvas(SDL_Renderer* renderer, SdlFonts& fonts, SDL_Surface* directTarget = nullptr);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // The unit (pixels per canvas unit) base textures are painted at.
    void SetBaseUnit(float unit);
    void Draw(const DrawList& list);

    // Paints every exact size and tint at once, ignoring the budget: for
    // screenshots and benchmarks that want the settled picture.
    void SetUnlimitedBudget(bool unlimited) { m_unlimited = unlimited; }

    // What the painted copies hold now; at most kCacheBytes after a Draw,
    // beyond what that one frame drew.
    std::size_t CachedBytes() const { return m_bytes; }

private:
    struct Usage {
        std::uint64_t lastFrame = 0;
        int seen = 0;           // consecutive frames this entry was asked for
        std::size_t bytes = 0;  // pixel memory the entry holds
    };
    // premul: premultiplied pixels for direct blits (direct target only).
    // With a direct target a texture is made only when a draw needs one (a
    // rotated sprite); a tinted copy then has none, and the shape's texture
    // is modulated instead.
    // pixels: the painted sprite (no direct target only); width 0 until painted.
    struct Shape {
        Usage usage;
        int width = 0;
        int height = 0;
        std::unique_ptr<Pixmap> pixels;
        SDL_Texture* texture = nullptr;
        std::vector<std::uint32_t> premul;
    };
    struct Tinted {
        Usage usage;
        SDL_Texture* texture = nullptr;
        std::vector<std::uint32_t> premul;
        int width = 0;
    };
    // Sprite or glyph, size, unit and tint, packed.
    struct Key {
        std::uint64_t a = 0;
        std::uint32_t b = 0;
        std::uint32_t c = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.a ^ (static_cast<std::uint64_t>(k.b) << 32 | k.c) *
                                                        0x9E3779B97F4A7C15ull);
        }
    };

    void DrawQuad(const DrawItem& item);
    // The target's pixel rectangle.
    SDL_Rect Output() const;
    // A scaled copy of only the part of dst that lies on the target.
    void CopyVisiblePart(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);
    void DrawSolid(const SDL_Rect& dst, const Color& color);
    void BlendInPlace(const SDL_Rect& dst, std::uint32_t argb);
    void DrawGlyph(const DrawItem& item);
    void DrawMesh(const DrawList& list, const DrawItem& item);
    void DrawPolyline(const DrawList& list, const DrawItem& item);
    void SetClip(const DrawItem& item);
    SDL_Texture* BaseTexture(int sprite);
    Shape* ExactShape(int sprite, int w, int h, float unit, Key& key);
    Tinted* TintedTexture(const Key& shapeKey, const Shape& shape, std::uint32_t argb);
    Tinted* TintedGlyph(const SdlFonts::Glyph& glyph, std::uint64_t glyphKey, std::uint32_t argb);
    // Copies premultiplied pixels straight onto the direct target.
    void BlitDirect(const std::uint32_t* premul, int pitch, SDL_Rect src, SDL_Rect dst,
                    bool opaque);
    SDL_Texture* Upload(const Pixmap& pixmap);
    SDL_Texture* ShapeTexture(Shape& shape);
    // Keeps a tinted copy's pixels in the form this target draws; false when
    // no texture could be made.
    bool Keep(Tinted& tinted, const Pixmap& out);
    bool Settle(Usage& usage, long pixels);
    void Hold(Usage& usage, std::size_t bytes);
    // Drops entries unused for a while, then the least recently used until
    // the caches fit their byte budget; entries drawn this frame stay.
    void Evict();
    void DropOldest();
    template <class Map>
    void Erase(Map& map, typename Map::iterator it);
    static void Modulate(SDL_Texture* texture, const Color& color, bool opaque);

    SDL_Renderer* m_renderer;
    SdlFonts& m_fonts;
    SDL_Surface* m_direct;
    float m_baseUnit = 1.0f;
    std::unordered_map<Key, Tinted, KeyHash> m_base;  // by sprite, at m_baseUnit
    std::unordered_map<Key, Shape, KeyHash> m_shapes;
    std::unordered_map<Key, Tinted, KeyHash> m_tinted;
    std::unordered_map<Key, Tinted, KeyHash> m_glyphs;
    std::size_t m_bytes = 0;  // held by the four caches above
    unsigned m_glyphGeneration = 0;
    SDL_Rect m_clip{0, 0, 0, 0};
    bool m_clipped = false;
    std::vector<SDL_Vertex> m_scratch;
    // The line rasteriser's buffers and the texture it uploads into.
    std::vector<float> m_coverage;
    std::vector<std::uint32_t> m_linePixels;
    SDL_Texture* m_lineTexture = nullptr;
    int m_lineW = 0;
    int m_lineH = 0;
    std::uint64_t m_frame = 0;
    long m_budget = 0;  // pixels still to paint this frame
    bool m_unlimited = false;
};

}  // namespace engine
