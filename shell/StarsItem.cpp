/*
 * Finds the parts of one star and forwards its clicks to the rating popup.
 */
#include "shell/StarsItem.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/PopupStarsUI.h"

void StarsItem::Awake() {
    engine::Object& star = GetObject();
    StarIcon = star.GetComponent<engine::Image>();
    Sprites = {&star, star.Find("Lit")};
    if (auto* button = star.GetComponent<engine::Button>()) {
        // Stars are reported counting from 1, so index 2 is passed on as 3.
        button->OnClick().Add(engine::ObserverKey::Of(this),
                              [this] { starUI->OnPressStar(index + 1); });
    }
}

void StarsItem::SetLit(bool lit) {
    if (Sprites[1] != nullptr) {
        Sprites[1]->SetActive(lit);
    }
}
