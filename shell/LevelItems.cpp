/*
 * Fills a recycled level-select page from the library's stage table, whose entry for a stage is
 * the number of its last level. Awake finds the labels and the grid; Init derives the stage's
 * range of levels, sizes the grid and writes the texts, then ButtonAt creates buttons up to the
 * index asked for and PlaceButton positions each new one. Buttons left over from a longer stage
 * are switched off and wait in ItemList for reuse.
 */
#include "shell/LevelItems.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/io/TextFormat.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/DictionaryManager.h"
#include "puzzle/GameLevelController.h"
#include "shell/Item.h"

namespace {

engine::Text* TextAt(const engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

// A stage missing from the table counts as 0, which Init turns into a page with no levels.
std::int32_t StageEntry(const StageTable& table, std::int32_t stage) {
    const auto it = table.find(stage);
    return it != table.end() ? it->second : 0;
}

}  // namespace

void LevelItems::Awake() {
    BaseUI::Awake();
    engine::Object& root = GetObject();
    Des1 = TextAt(root, "Des1");
    Des2 = TextAt(root, "Des2");
    Progress = TextAt(root, "Progress");
    ParentTF = root.Find("GridView/Grid");
    ItemTemplate = ParentTF != nullptr ? ParentTF->Find("ItemTemplate") : nullptr;
}

// The stage covers levels totalLevel - count + 1 to totalLevel. With 10 levels ending at 30 the
// first is 21, so frontier 25 gives 4/10 and frontier 20 gives 0/10.
std::string LevelItems::ProgressText(std::int32_t frontier, std::int32_t count,
                                     std::int32_t totalLevel) {
    const std::string of = "/" + std::to_string(count);
    if (frontier >= totalLevel) {
        return std::to_string(count) + of;
    }
    if (frontier + count - totalLevel <= 0) {
        return "0" + of;
    }
    const std::int32_t first = totalLevel - count + 1;
    return std::to_string(frontier - first) + of;
}

float LevelItems::GridHeight(std::int32_t count) {
    // Adding kColumns - 1 rounds the division up: 10 levels take 12 / 3 = 4 rows, so the height is
    // 4 * 166 - 35 = 629.
    const auto rows = static_cast<float>((count + kColumns - 1) / kColumns);
    return rows * kRowPitch - kRowGap;
}

void LevelItems::Init(int i) {
    const auto tables = DictionaryManager::Instance().Tables();
    const std::int32_t s = i + 1;
    Big_level = s;
    totalLevel = StageEntry(tables->stageLevelDic, s);
    const std::int32_t previous = s == 1 ? 0 : StageEntry(tables->stageLevelDic, s - 1);
    // If stage 4 ends at level 30 and stage 5 at 45, stage 5 has 15 levels, numbered from 31. An
    // entry not above the previous one gives 0 instead of a negative count.
    level = totalLevel > previous ? totalLevel - previous : 0;
    if (ParentTF != nullptr) {
        // The page may have been scrolled down while it showed another stage, so the grid returns
        // to its top.
        ParentTF->SetAnchoredPosition({ParentTF->AnchoredPosition().x, 0.0f});
        if (engine::RectTransform* rect = ParentTF->GetRectTransform()) {
            rect->sizeDelta.y = GridHeight(level);
        }
    }
    const LocalizedLanguage& texts = LocalizedLanguage::Instance();
    SetText(Des1, texts.GetLocalStr("stage") + " " + std::to_string(s));
    SetText(Des2, engine::FormatText(texts.GetLocalStr("up_to_letters"),
                                     {std::to_string(StageEntry(tables->stageWordNumDic, s))}));
    SetText(Progress, ProgressText(GameLevelController::getMaxLevel(), level, totalLevel));
    const std::int32_t first = previous + 1;
    // With no template the list cannot grow, so the count is capped at the buttons that exist and
    // ButtonAt never reaches the null ItemTemplate.
    const std::size_t shown = ItemTemplate != nullptr
                                  ? static_cast<std::size_t>(level)
                                  : std::min(ItemList.size(), static_cast<std::size_t>(level));
    for (std::size_t n = 0; n < shown; ++n) {
        Item& item = ButtonAt(n);
        item.GetObject().SetActive(true);
        item.Init(first + static_cast<std::int32_t>(n));
    }
    for (std::size_t n = shown; n < ItemList.size(); ++n) {
        ItemList[n]->GetObject().SetActive(false);
    }
}

Item& LevelItems::ButtonAt(std::size_t index) {
    while (ItemList.size() <= index) {
        engine::Object& button = ItemTemplate->Instantiate(ParentTF);
        button.SetName("Item" + std::to_string(ItemList.size() + 1));
        button.SetLocalScale(1.0f);
        button.SetActive(true);
        Item& item = button.AddComponent<Item>();
        // Before push_back the list's size is the new button's own index.
        PlaceButton(item, ItemList.size());
        ItemList.push_back(&item);
    }
    return *ItemList[index];
}

// Columns share the grid's width evenly; rows go down from its top.
void LevelItems::PlaceButton(Item& item, std::size_t index) const {
    const engine::Object* grid = ParentTF;
    const float width = grid != nullptr ? grid->LocalRect().size.x : 0.0f;
    const auto column = static_cast<float>(index % kColumns);
    const auto row = static_cast<float>(index / kColumns);
    // In a grid 600 wide, index 4 is column 1 of row 1: x = 1.5 * 600 / 3 = 300 and y = -166.
    item.GetObject().SetAnchoredPosition({(column + 0.5f) * width / kColumns, -row * kRowPitch});
}
