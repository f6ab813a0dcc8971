/*
 * The constructor claims the shared pointer only while it is null and the destructor clears only
 * its own claim, so callers check for null.
 */
#include "localisation/FindAllText.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "localisation/LocalizationText.h"

FindAllText::FindAllText() {
    if (instance == nullptr) {
        instance = this;
    }
}

FindAllText::~FindAllText() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FindAllText::FindText() {
    for (LocalizationText* text :
         GetScene().Root().GetComponentsInChildren<LocalizationText>(true)) {
        text->UpdateText();
    }
}
