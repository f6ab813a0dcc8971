// SdlCanvas: draws a DrawList with an SDL_Renderer (software or accelerated),
// turning catalog sprites into textures on demand.
//
//   engine::SdlCanvas canvas(renderer, fonts);
//   canvas.Draw(list);                      // once per frame
//
// Sprites are painted at the exact pixel size they are drawn at once that
// size has held for two frames (so letters and edges stay crisp); while a
// size keeps changing (a pop-in), a scaled base texture stands in. Painting
// is budgeted per frame so a new screen never stalls a frame for long.
// Owns its textures; the renderer and fonts must outlive it. Main thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/sdl/SdlFonts.h"
#include "engine/ui/DrawList.h"

namespace engine {

class SdlCanvas {
public:
    SdlCanvas(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // The unit (pixels per canvas unit) base textures are painted at.
    void SetBaseUnit(float unit);
    void Draw(const DrawList& list);

    // Paints every pending exact-size sprite now, ignoring the budget: for
    // screenshots and benchmarks that want the settled picture.
    void SetUnlimitedBudget(bool unlimited) { m_unlimited = unlimited; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
        int seen = 0;  // consecutive frames this size was asked for
    };

    void DrawQuad(const DrawItem& item);
    void DrawGlyph(const DrawItem& item);
    void DrawMesh(const DrawList& list, const DrawItem& item);
    void SetClip(const DrawItem& item);
    SDL_Texture* BaseTexture(int sprite);
    SDL_Texture* ExactTexture(int sprite, int w, int h, float unit);
    SDL_Texture* MakeTexture(int sprite, int w, int h, float unit);
    void Evict();
    static void Modulate(SDL_Texture* texture, const Color& color, bool opaque);

    SDL_Renderer* m_renderer;
    SdlFonts& m_fonts;
    float m_baseUnit = 1.0f;
    std::vector<SDL_Texture*> m_base;
    std::unordered_map<std::uint64_t, Entry> m_exact;
    std::vector<SDL_Vertex> m_scratch;
    std::uint64_t m_frame = 0;
    long m_budget = 0;  // pixels still to paint this frame
    bool m_unlimited = false;
};

}  // namespace engine
