// One page of the level select: a stage's title, its letters line, the
// player's progress through it and a grid of level buttons, three to a row.
// Pages are refilled with another stage as the strip recycles them; the
// buttons are reused, created from the page's button template as needed and
// never destroyed while the page lives.
//
//   page.Init(4);   // fills the page with stage 5
//
// Children found when it wakes: "Des1", "Des2", "Progress", "GridView/Grid"
// (the buttons' parent, inside a vertical scroll view) and, in the grid, the
// inactive "ItemTemplate". The page's object owns it. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "screens/BaseUI.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class Item;

class LevelItems : public BaseUI {
public:
    // Rows of buttons are this far apart; the last row has no gap below it.
    static constexpr float kRowPitch = 166.0f;
    static constexpr float kRowGap = 35.0f;
    static constexpr int kColumns = 3;

    engine::Text* Des1 = nullptr;
    engine::Text* Des2 = nullptr;
    engine::Text* Progress = nullptr;
    engine::Object* ParentTF = nullptr;
    engine::Object* ItemTemplate = nullptr;
    std::vector<Item*> ItemList;
    std::int32_t level = 0;
    std::int32_t Big_level = 0;
    std::int32_t totalLevel = 0;

    // Fills the page with the stage of 0-based index i of the current
    // language; a stage the library does not have leaves the page empty.
    void Init(int i);

    // The progress line of a stage of c levels ending at totalLevel, for the
    // frontier F.
    static std::string ProgressText(std::int32_t frontier, std::int32_t count,
                                    std::int32_t totalLevel);
    static float GridHeight(std::int32_t count);

protected:
    void Awake() override;

private:
    Item& ButtonAt(std::size_t index);
    void PlaceButton(Item& item, std::size_t index) const;
};
