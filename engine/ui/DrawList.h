// DrawList: one frame's drawing as plain data, in output pixels, produced by
// the UI renderer from the object tree and executed by a front end.
//
//   engine::DrawList list;
//   list.AddQuad({.sprite = coin, .x = 10, .y = 10, .w = 64, .h = 64});
//
// Keeping the frame as data lets the tree walk run and be tested without a
// window. Owned by whoever renders; main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ColorUtil.h"

namespace engine {

enum class DrawKind : std::uint8_t { Quad, Glyph, Mesh, Polyline, SetClip, ClearClip };

struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Color color;
};

struct DrawItem {
    DrawKind kind = DrawKind::Quad;
    int sprite = -1;  // catalog id; -1 draws a solid colour
    // Destination rectangle before rotation (top-left and size), or the clip rectangle.
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    // Degrees, clockwise on screen, about the rectangle's centre; for a glyph,
    // about the pixel point (w, h).
    float angle = 0.0f;
    // Visible part of the sprite, as fractions of it (fill amounts).
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    Color color;
    float unit = 1.0f;  // pixels per canvas unit
    // Glyph: a character whose pen position is (x, y) on the baseline.
    char32_t codepoint = 0;
    int pixelSize = 0;
    bool bold = false;
    // Mesh: a range of the list's vertices and indices, textured by `sprite`.
    // Polyline: `indexCount` vertices from `firstIndex` (positions and
    // colours), `w` pixels wide, with round joins and ends.
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    void Clear() {
        m_items.clear();
        m_vertices.clear();
        m_indices.clear();
    }
    void AddQuad(const DrawItem& item) {
        m_items.push_back(item);
        m_items.back().kind = DrawKind::Quad;
    }
    void AddGlyph(const DrawItem& item) {
        m_items.push_back(item);
        m_items.back().kind = DrawKind::Glyph;
    }
    // Adds triangles; indices are relative to the given vertices.
    void AddMesh(int sprite, const std::vector<DrawVertex>& vertices,
                 const std::vector<int>& indices);
    // A smooth anti-aliased line through the vertices' positions.
    void AddPolyline(const std::vector<DrawVertex>& points, float width);
    // Limits what follows to a pixel rectangle, until the next SetClip or ClearClip.
    void SetClip(float x, float y, float w, float h);
    void ClearClip();

    const std::vector<DrawItem>& Items() const { return m_items; }
    const std::vector<DrawVertex>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }

private:
    std::vector<DrawItem> m_items;
    std::vector<DrawVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
