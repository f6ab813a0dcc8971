#include "shell/PopUpDailyRewardUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "services/JsonManager.h"

void PopUpDailyRewardUI::Show() {
    FillDayTexts();
    BaseUI::Show();
}

// A tile reads its gift's day and the word "day" of the interface language;
// a tile without a gift reads its place in the cycle.
void PopUpDailyRewardUI::FillDayTexts() {
    const std::string day = LocalizedLanguage::Instance().GetLocalStr("dailyReward_Day");
    const auto* gifts = JsonManager::Instance().getDailyLoginCoinsList();
    for (int i = 0; i < kDays; ++i) {
        const std::string path = "Panel/Days/Day" + std::to_string(i + 1) + "/DayText";
        engine::Object* tile = GetObject().Find(path);
        auto* text = tile != nullptr ? tile->GetComponent<engine::Text>() : nullptr;
        if (text == nullptr) {
            continue;
        }
        const auto index = static_cast<std::size_t>(i);
        const int id = gifts != nullptr && index < gifts->size() ? (*gifts)[index].id : i + 1;
        text->SetText(std::to_string(id) + " " + day);
    }
}
