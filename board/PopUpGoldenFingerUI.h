// The golden-finger purchase popup: how many fingers to buy, from one up to
// what the coins pay for, and the price of that many.
//
//   UIManager::instance->Show("PopUpGoldenFingerUI");   // from the finger button
//
// Its screen object owns it. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "screens/BaseUI.h"

namespace engine {
class Text;
}

class PopUpGoldenFingerUI : public BaseUI {
public:
    PopUpGoldenFingerUI() { m_hideDeactivatesRoot = true; }

    // The largest quantity the coins pay for and the quantity chosen.
    int maxNum = 1;
    int curNum = 1;

    static std::vector<std::string> Handlers();
    static std::vector<std::string> Required();

    void Show() override;
    void OnButton(const std::string& handler) override;

    void Refresh();
    void OnPlus();
    void OnMinus();
    void OnBuy();

protected:
    void Awake() override;

private:
    engine::Text* m_desText = nullptr;
    engine::Text* m_numText = nullptr;
    engine::Text* m_priceText = nullptr;
};
