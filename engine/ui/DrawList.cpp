/*
 * Appends meshes, polylines and clip changes to one ordered item list, in which a clip item
 * affects what comes after it. Meshes and polylines copy their points into a shared vertex array,
 * and the item keeps only a range.
 */
#include "engine/ui/DrawList.h"

namespace engine {

void DrawList::AddMesh(int sprite, const std::vector<DrawVertex>& vertices,
                       const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty())
        return;
    DrawItem item;
    item.kind = DrawKind::Mesh;
    item.sprite = sprite;
    item.firstIndex = static_cast<std::uint32_t>(m_indices.size());
    item.indexCount = static_cast<std::uint32_t>(indices.size());
    int base = static_cast<int>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    // The caller numbers vertices from 0, so indices are shifted past those already stored: with
    // 10 present, {0, 1, 2} becomes {10, 11, 12}.
    for (int i : indices)
        m_indices.push_back(base + i);
    m_items.push_back(item);
}

void DrawList::AddPolyline(const std::vector<DrawVertex>& points, float width) {
    if (points.size() < 2 || width <= 0.0f) {
        return;
    }
    DrawItem item;
    item.kind = DrawKind::Polyline;
    item.w = width;
    // Here the range counts vertices, not indices; m_indices stays untouched.
    item.firstIndex = static_cast<std::uint32_t>(m_vertices.size());
    item.indexCount = static_cast<std::uint32_t>(points.size());
    m_vertices.insert(m_vertices.end(), points.begin(), points.end());
    m_items.push_back(item);
}

void DrawList::SetClip(float x, float y, float w, float h) {
    DrawItem item;
    item.kind = DrawKind::SetClip;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    m_items.push_back(item);
}

void DrawList::ClearClip() {
    DrawItem item;
    item.kind = DrawKind::ClearClip;
    m_items.push_back(item);
}

}  // namespace engine
