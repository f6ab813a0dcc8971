// A grid of word tiles inside a scroll view's content: tiles are copied from
// a template on demand, reused on the next fill and hidden when not needed;
// the content's height follows the number of rows.
//
//   WordGrid grid(content, itemTemplate, 3, 50.0f);
//   grid.Fill(PlayUI::instance->GetFoundWords());
//
// The tiles belong to the content object. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Object;
}

class WordGrid {
public:
    WordGrid(engine::Object& content, engine::Object& itemTemplate, int columns, float rowHeight);

    // Shows one tile per word; returns the content height, rows × row height.
    float Fill(const std::vector<std::string>& words);
    // rows × row height for `count` words.
    float HeightFor(std::size_t count) const;
    const std::vector<engine::Object*>& Items() const { return m_items; }

private:
    engine::Object& Item(std::size_t index);

    engine::Object* m_content;
    engine::Object* m_template;
    int m_columns;
    float m_rowHeight;
    std::vector<engine::Object*> m_items;
};
