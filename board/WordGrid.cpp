/*
 * Lays words out row by row and keeps a list of tiles that grows but never shrinks. Fill sets the
 * content height first, then asks Item for the tile of each word; Item builds the missing ones
 * from the template. Tiles beyond the last word are hidden, not destroyed. Tile i holds word i, so
 * a second Fill rewrites the same objects in place.
 */
#include "board/WordGrid.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

WordGrid::WordGrid(engine::Object& content, engine::Object& itemTemplate, int columns,
                   float rowHeight)
    : m_content(&content),
      m_template(&itemTemplate),
      m_columns(std::max(1, columns)),
      m_rowHeight(rowHeight) {
    // The template is only a pattern to copy, so it stays hidden; Fill switches each tile on
    // itself.
    m_template->SetActive(false);
}

float WordGrid::HeightFor(std::size_t count) const {
    const auto columns = static_cast<std::size_t>(m_columns);
    // Rounds up to whole rows: 7 words in 3 columns give (7 + 2) / 3 = 3 rows, and no words give
    // 0. The constructor keeps the column count at 1 or more, so this never divides by zero.
    return static_cast<float>((count + columns - 1) / columns) * m_rowHeight;
}

namespace {

// Widgets do not clone, so a tile copies what the template shows: its
// rectangle, its picture and the look of its label.
void CopyLook(const engine::Object& from, engine::Object& to) {
    if (const engine::RectTransform* rect = from.GetRectTransform()) {
        to.AddRectTransform() = *rect;
    }
    if (const auto* image = from.GetComponent<engine::Image>()) {
        to.AddComponent<engine::Image>(image->SpriteName()).SetColor(image->GetColor());
    }
    if (const auto* text = from.GetComponent<engine::Text>()) {
        auto& copy = to.AddComponent<engine::Text>("", text->FontSize());
        copy.SetBold(text->Bold());
        copy.SetColor(text->GetColor());
    }
}

}  // namespace

engine::Object& WordGrid::Item(std::size_t index) {
    while (m_items.size() <= index) {
        engine::Object& tile = m_content->CreateChild("Item" + std::to_string(m_items.size()));
        CopyLook(*m_template, tile);
        // Copies direct children only; anything nested deeper in the template does not reach the
        // tile.
        for (std::size_t i = 0; i < m_template->ChildCount(); ++i) {
            const engine::Object& part = m_template->Child(i);
            CopyLook(part, tile.CreateChild(part.Name()));
        }
        m_items.push_back(&tile);
    }
    return *m_items[index];
}

float WordGrid::Fill(const std::vector<std::string>& words) {
    const float height = HeightFor(words.size());
    engine::RectTransform* area = m_content->GetRectTransform();
    // Without a rectangle the width counts as 0, which puts every column at x = 0.
    const float width = area != nullptr ? area->sizeDelta.x : 0.0f;
    if (area != nullptr) {
        area->sizeDelta.y = height;
    }
    const float columnWidth = width / static_cast<float>(m_columns);
    for (std::size_t i = 0; i < words.size(); ++i) {
        engine::Object& item = Item(i);
        const auto column = static_cast<float>(i % static_cast<std::size_t>(m_columns));
        const auto row = static_cast<float>(i / static_cast<std::size_t>(m_columns));
        // Tile centres are measured from the middle of the width and down from the top. With width
        // 300, 3 columns and row height 50, word 4 is in column 1, row 1: x = 1.5 * 100 - 150 = 0,
        // y = -1.5 * 50 = -75.
        item.SetAnchoredPosition(
            {(column + 0.5f) * columnWidth - width * 0.5f, -(row + 0.5f) * m_rowHeight});
        if (auto* text = item.GetComponentInChildren<engine::Text>(true)) {
            text->SetText(words[i]);
        }
        item.SetActive(true);
    }
    for (std::size_t i = words.size(); i < m_items.size(); ++i) {
        m_items[i]->SetActive(false);
    }
    return height;
}
