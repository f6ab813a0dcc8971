// One level button of a level-select page: its number, and one of three
// looks by where the level stands against the player's frontier: passed
// and current levels can be pressed to play them, later ones are locked.
//
//   item.Init(14);   // after the frontier is known
//
// The looks are authored on the button as the children "Looks/Passed",
// "Looks/Current" and "Looks/Locked" (a background image with a "Label"
// text whose colour is the number's); they are read when it wakes. The
// button's object owns it. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

class Item : public engine::Component {
public:
    enum Look { Passed = 0, Current = 1, Locked = 2 };

    std::int32_t Level = 0;
    engine::Text* Text = nullptr;
    engine::Object* TextTF = nullptr;
    engine::Image* ImageBg = nullptr;
    engine::Button* Btn = nullptr;
    std::array<std::string, 3> Sprites;
    std::array<engine::Color, 3> TextColor;

    // Shows level n against the frontier GameLevelController::getMaxLevel().
    void Init(std::int32_t n);
    void OnPressPlayUI();
    Look CurrentLook() const { return m_look; }

protected:
    void Awake() override;

private:
    void ReadLooks();

    Look m_look = Locked;
    float m_labelY = 0.0f;
};
