// One star of the rating popup: its place in the row and its two looks
// (unlit, lit). A tap tells the popup which star it was.
//
//   StarsItem& star = starObject.AddComponent<StarsItem>(popup, 2);
//   star.SetLit(true);
//
// The star's object owns it; the popup owns the star's object. Main thread only.
#pragma once

#include <array>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

class PopupStarsUI;

class StarsItem : public engine::Component {
public:
    StarsItem(PopupStarsUI& popup, int position) : starUI(&popup), index(position) {}

    engine::Image* StarIcon = nullptr;
    // Unlit, lit.
    std::array<engine::Object*, 2> Sprites{};
    PopupStarsUI* starUI;
    int index;

    void SetLit(bool lit);

protected:
    void Awake() override;
};
