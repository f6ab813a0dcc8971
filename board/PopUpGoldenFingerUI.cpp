/*
 * Lets the player choose how many golden fingers to buy and pays for them in coins. Show works out
 * the upper limit from the current balance and starts the count at one; the plus and minus
 * handlers move the count within that range and redraw through Refresh. OnBuy works out the cost
 * afresh and pays only if the balance still covers it.
 */
#include "board/PopUpGoldenFingerUI.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/Blog.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/JsonManager.h"

namespace {

// Null when either the object or its Text is absent; Refresh skips such labels.
engine::Text* TextAt(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    return found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
}

int CoinsPerFinger() {
    return JsonManager::Instance().getCoinsPerFinger();
}

}  // namespace

std::vector<std::string> PopUpGoldenFingerUI::Handlers() {
    return {"OnClose", "OnPlus", "OnMinus", "OnBuy"};
}

std::vector<std::string> PopUpGoldenFingerUI::Required() {
    return {"Panel/DesText", "Panel/Quantity/NumText", "Panel/Buy/PriceText"};
}

void PopUpGoldenFingerUI::Awake() {
    BaseUI::Awake();
    engine::Object& root = GetObject();
    m_desText = TextAt(root, "Panel/DesText");
    m_numText = TextAt(root, "Panel/Quantity/NumText");
    m_priceText = TextAt(root, "Panel/Buy/PriceText");
}

void PopUpGoldenFingerUI::Show() {
    const int price = CoinsPerFinger();
    // Whole fingers only: 250 coins at 100 each give 2. The price test avoids a division by zero.
    maxNum = price > 0 ? CurrencyController::getCoins() / price : 0;
    curNum = 1;
    // The texts are filled before the base class shows the popup.
    Refresh();
    BaseUI::Show();
}

void PopUpGoldenFingerUI::OnButton(const std::string& handler) {
    if (handler == "OnPlus") {
        OnPlus();
    } else if (handler == "OnMinus") {
        OnMinus();
    } else if (handler == "OnBuy") {
        OnBuy();
    } else {
        // OnClose has no branch here, so the base class receives it.
        BaseUI::OnButton(handler);
    }
}

void PopUpGoldenFingerUI::Refresh() {
    if (m_desText != nullptr) {
        m_desText->SetText(LocalizedLanguage::Instance().GetLocalStr(
            "Golden_Finger_Des", "Do you want to buy the golden finger?"));
    }
    if (m_numText != nullptr) {
        m_numText->SetText(std::to_string(curNum));
    }
    if (m_priceText != nullptr) {
        m_priceText->SetText(std::to_string(curNum * CoinsPerFinger()));
    }
}

void PopUpGoldenFingerUI::OnPlus() {
    if (curNum < maxNum) {
        ++curNum;
    }
    Refresh();
}

void PopUpGoldenFingerUI::OnMinus() {
    if (curNum > 1) {
        --curNum;
    }
    Refresh();
}

void PopUpGoldenFingerUI::OnBuy() {
    const int cost = curNum * CoinsPerFinger();
    // The balance may have moved since the popup opened: never hand out
    // fingers that were not paid for.
    if (CurrencyController::getCoins() >= cost) {
        Blog::Instance().buy_finger += curNum;
        CurrencyController::consumeCoins(cost);
        BackpackManager::Instance().AddItem(BackpackManager::ItemType::Finger, curNum);
    }
    // Closes in both cases; with too few coins nothing is bought.
    Hide();
}
