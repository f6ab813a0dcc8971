#include "engine/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/SpriteCatalog.h"

namespace engine {

namespace {

constexpr long kPixelBudgetPerFrame = 350'000;
constexpr std::size_t kMaxExact = 1500;
constexpr std::uint64_t kStaleFrames = 120;

std::uint64_t ExactKey(int sprite, int w, int h, int unitKey) {
    return (static_cast<std::uint64_t>(sprite) << 48) |
           (static_cast<std::uint64_t>(w & 0xFFFF) << 32) |
           (static_cast<std::uint64_t>(h & 0xFFFF) << 16) |
           static_cast<std::uint64_t>(unitKey & 0xFFFF);
}

SDL_Color ToSdl(const Color& c) {
    return SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SdlFonts& fonts)
    : m_renderer(renderer), m_fonts(fonts) {}

SdlCanvas::~SdlCanvas() {
    for (SDL_Texture* t : m_base) {
        if (t)
            SDL_DestroyTexture(t);
    }
    for (auto& [key, entry] : m_exact) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
    m_fonts.ReleaseTextures();
}

void SdlCanvas::SetBaseUnit(float unit) {
    if (std::fabs(unit - m_baseUnit) < 1e-4f)
        return;
    m_baseUnit = unit;
    for (SDL_Texture*& t : m_base) {
        if (t)
            SDL_DestroyTexture(t);
        t = nullptr;
    }
}

void SdlCanvas::Draw(const DrawList& list) {
    ++m_frame;
    m_budget = kPixelBudgetPerFrame;
    SDL_RenderSetClipRect(m_renderer, nullptr);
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
            case DrawKind::SetClip:
                SetClip(item);
                break;
            case DrawKind::ClearClip:
                SDL_RenderSetClipRect(m_renderer, nullptr);
                break;
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_exact.size() > kMaxExact)
        Evict();
}

void SdlCanvas::Modulate(SDL_Texture* texture, const Color& color, bool opaque) {
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture,
                            opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlCanvas::DrawQuad(const DrawItem& item) {
    if (item.color.a <= 0.002f || item.w <= 0.0f || item.h <= 0.0f)
        return;
    if (item.u1 <= item.u0 || item.v1 <= item.v0)
        return;
    // Whole pixels, so an exact-size texture is copied 1:1 (the fast path of
    // the software renderer).
    int x0 = static_cast<int>(std::lround(item.x));
    int y0 = static_cast<int>(std::lround(item.y));
    int w = static_cast<int>(std::lround(item.x + item.w)) - x0;
    int h = static_cast<int>(std::lround(item.y + item.h)) - y0;
    if (w <= 0 || h <= 0)
        return;
    SDL_Rect dst{x0 + static_cast<int>(std::lround(item.u0 * static_cast<float>(w))),
                 y0 + static_cast<int>(std::lround(item.v0 * static_cast<float>(h))), 0, 0};
    dst.w = x0 + static_cast<int>(std::lround(item.u1 * static_cast<float>(w))) - dst.x;
    dst.h = y0 + static_cast<int>(std::lround(item.v1 * static_cast<float>(h))) - dst.y;
    if (dst.w <= 0 || dst.h <= 0)
        return;
    if (item.sprite < 0) {
        SDL_Color c = ToSdl(item.color);
        SDL_SetRenderDrawBlendMode(m_renderer,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_renderer, &dst);
        return;
    }
    const SpriteDef& def = SpriteCatalog::Instance().At(item.sprite);
    SDL_Texture* texture = ExactTexture(item.sprite, w, h, def.stretchable ? item.unit : 0.0f);
    int tw = w, th = h;
    if (!texture) {
        texture = BaseTexture(item.sprite);
        if (!texture)
            return;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    }
    SDL_Rect src{static_cast<int>(std::lround(item.u0 * static_cast<float>(tw))),
                 static_cast<int>(std::lround(item.v0 * static_cast<float>(th))), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(item.u1 * static_cast<float>(tw))) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(item.v1 * static_cast<float>(th))) - src.y);
    Modulate(texture, item.color, def.opaque);
    if (std::fabs(item.angle) < 0.01f) {
        SDL_RenderCopy(m_renderer, texture, &src, &dst);
        return;
    }
    SDL_Point centre{x0 + w / 2 - dst.x, y0 + h / 2 - dst.y};
    SDL_RenderCopyEx(m_renderer, texture, &src, &dst, item.angle, &centre, SDL_FLIP_NONE);
}

void SdlCanvas::DrawGlyph(const DrawItem& item) {
    if (item.color.a <= 0.002f)
        return;
    const SdlFonts::Glyph& glyph =
        m_fonts.GetGlyph(m_renderer, item.codepoint, item.pixelSize, item.bold);
    if (!glyph.texture)
        return;
    SDL_Rect dst{static_cast<int>(std::lround(item.x)),
                 static_cast<int>(std::lround(item.y)) - glyph.ascent, glyph.width, glyph.height};
    Modulate(glyph.texture, item.color, false);
    if (std::fabs(item.angle) < 0.01f) {
        SDL_RenderCopy(m_renderer, glyph.texture, nullptr, &dst);
        return;
    }
    // Rotates about the given pivot (w, h carry it for glyphs), as the text's object does.
    SDL_Point centre{static_cast<int>(std::lround(item.w)) - dst.x,
                     static_cast<int>(std::lround(item.h)) - dst.y};
    SDL_RenderCopyEx(m_renderer, glyph.texture, nullptr, &dst, item.angle, &centre, SDL_FLIP_NONE);
}

void SdlCanvas::DrawMesh(const DrawList& list, const DrawItem& item) {
    SDL_Texture* texture = item.sprite >= 0 ? BaseTexture(item.sprite) : nullptr;
    if (texture)
        Modulate(texture, Color::White(), false);
    m_scratch.clear();
    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    for (std::uint32_t i = 0; i < item.indexCount; ++i) {
        const DrawVertex& v = vertices[static_cast<std::size_t>(indices[item.firstIndex + i])];
        m_scratch.push_back(SDL_Vertex{SDL_FPoint{v.x, v.y}, ToSdl(v.color), SDL_FPoint{v.u, v.v}});
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, texture, m_scratch.data(), static_cast<int>(m_scratch.size()),
                       nullptr, 0);
}

void SdlCanvas::SetClip(const DrawItem& item) {
    SDL_Rect r{static_cast<int>(std::floor(item.x)), static_cast<int>(std::floor(item.y)),
               std::max(0, static_cast<int>(std::ceil(item.w))),
               std::max(0, static_cast<int>(std::ceil(item.h)))};
    SDL_RenderSetClipRect(m_renderer, &r);
}

SDL_Texture* SdlCanvas::BaseTexture(int sprite) {
    if (sprite < 0 || sprite >= SpriteCatalog::Instance().Count())
        return nullptr;
    if (m_base.size() <= static_cast<std::size_t>(sprite))
        m_base.resize(static_cast<std::size_t>(sprite) + 1);
    SDL_Texture*& t = m_base[static_cast<std::size_t>(sprite)];
    if (!t) {
        const SpriteDef& def = SpriteCatalog::Instance().At(sprite);
        int w = std::max(1, static_cast<int>(std::lround(def.width * m_baseUnit)));
        int h = std::max(1, static_cast<int>(std::lround(def.height * m_baseUnit)));
        t = MakeTexture(sprite, w, h, m_baseUnit);
        if (t)
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

SDL_Texture* SdlCanvas::ExactTexture(int sprite, int w, int h, float unit) {
    int unitKey = static_cast<int>(std::lround(unit * 256.0f));
    Entry& entry = m_exact[ExactKey(sprite, w, h, unitKey)];
    entry.seen = entry.lastFrame + 1 >= m_frame ? entry.seen + 1 : 1;
    entry.lastFrame = m_frame;
    if (entry.texture)
        return entry.texture;
    long pixels = static_cast<long>(w) * h;
    bool settled = entry.seen >= 2 || m_unlimited;
    if (!settled || (!m_unlimited && pixels > m_budget))
        return nullptr;
    m_budget -= pixels;
    entry.texture = MakeTexture(sprite, w, h, unit > 0.0f ? unit : m_baseUnit);
    return entry.texture;
}

SDL_Texture* SdlCanvas::MakeTexture(int sprite, int w, int h, float unit) {
    Pixmap pixmap = SpriteCatalog::Instance().Render(sprite, w, h, unit);
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, pixmap.Width(), pixmap.Height());
    if (!t)
        return nullptr;
    SDL_UpdateTexture(t, nullptr, pixmap.Data(), pixmap.Width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlCanvas::Evict() {
    for (auto it = m_exact.begin(); it != m_exact.end();) {
        if (it->second.lastFrame + kStaleFrames < m_frame) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_exact.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
