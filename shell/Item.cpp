/*
 * Shows one level's button on the level select screen. Awake caches the parts and reads the three
 * looks from template children, Init picks a look by comparing the level with the highest one
 * reached, and a press hands the level to the enclosing LevelSelectUI. Awake must run before Init,
 * which uses the looks it read.
 */
#include "shell/Item.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/GameLevelController.h"
#include "shell/LevelSelectUI.h"

namespace {

// The order must match the values of Passed, Current and Locked, since m_look indexes the arrays
// filled from this list.
constexpr std::array<const char*, 3> kLookNames = {"Looks/Passed", "Looks/Current", "Looks/Locked"};
// The number sits a little lower on the current and locked backgrounds.
constexpr float kLoweredLabel = -5.0f;

}  // namespace

void Item::Awake() {
    engine::Object& root = GetObject();
    ImageBg = root.GetComponent<engine::Image>();
    Btn = root.GetComponent<engine::Button>();
    TextTF = root.Find("Text");
    Text = TextTF != nullptr ? TextTF->GetComponent<engine::Text>() : nullptr;
    // The resting height is kept so that Init offsets from it and not from the current place:
    // repeated calls give -5 each time, not -10.
    m_labelY = TextTF != nullptr ? TextTF->AnchoredPosition().y : 0.0f;
    ReadLooks();
    if (Btn != nullptr) {
        Btn->OnClick().Add([this] { OnPressPlayUI(); });
    }
}

void Item::ReadLooks() {
    for (std::size_t i = 0; i < kLookNames.size(); ++i) {
        const engine::Object* look = GetObject().Find(kLookNames[i]);
        const auto* image = look != nullptr ? look->GetComponent<engine::Image>() : nullptr;
        const engine::Object* label = look != nullptr ? look->Find("Label") : nullptr;
        const auto* text = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
        // A missing image leaves an empty name, which Init takes as keeping the present
        // background.
        Sprites[i] = image != nullptr ? image->SpriteName() : std::string();
        TextColor[i] = text != nullptr ? text->GetColor() : engine::Color::White();
    }
}

void Item::Init(std::int32_t n) {
    Level = n;
    const std::int32_t frontier = GameLevelController::getMaxLevel();
    // With a frontier of 12, level 11 is passed, 12 is current and 13 is locked.
    m_look = n < frontier ? Passed : (n == frontier ? Current : Locked);
    if (Text != nullptr) {
        Text->SetText(std::to_string(n));
        Text->SetColor(TextColor[m_look]);
    }
    if (ImageBg != nullptr && !Sprites[m_look].empty()) {
        ImageBg->SetSprite(Sprites[m_look]);
    }
    if (Btn != nullptr) {
        Btn->SetInteractable(m_look != Locked);
    }
    if (TextTF != nullptr) {
        TextTF->SetActive(true);
        const float y = m_look == Passed ? m_labelY : m_labelY + kLoweredLabel;
        TextTF->SetAnchoredPosition({TextTF->AnchoredPosition().x, y});
    }
}

void Item::OnPressPlayUI() {
    // Locked levels are refused here too, not only by the button being non-interactable.
    if (m_look == Locked) {
        return;
    }
    if (auto* screen = GetObject().GetComponentInParent<LevelSelectUI>()) {
        screen->PlayLevel(Level);
    }
}
