// Shows the text of a key on the text widget of its object and shows it
// again, in the new language, when the interface language changes.
//
//   label.AddComponent<LocalizationText>("Setting_Music");
//   LocalizationText::UpDateAllText();   // after LocalizedLanguage::Instance().Language("de")
//
// Screens authored with keys get theirs from AttachAll. Every started
// LocalizationText is kept in AllLocalText() through a handle, so a destroyed
// one drops out instead of dangling. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class LocalizationText : public engine::Component {
public:
    explicit LocalizationText(std::string textKey = {}) : key(std::move(textKey)) {}

    std::string key;
    // A position a layout may give its texts; nothing here reads it.
    int Index = 0;

    // Looks the widget up again and, when it is there, sets its text to the
    // key's text; a failure goes to the debug log.
    void UpdateText();

    // The started localised texts still alive, in start order.
    static std::vector<LocalizationText*> AllLocalText();
    // UpdateText on each of them.
    static void UpDateAllText();
    // Gives every text under root that names a key, hidden ones included,
    // a LocalizationText of that key (unless it has one).
    static void AttachAll(engine::Object& root);

protected:
    void Start() override;

private:
    static std::vector<engine::Handle<LocalizationText>>& Registry();
};
