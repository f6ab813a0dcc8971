// The session's play loop (SessionFixture) with the pieces the hints need on
// the play screen: the tutorial, the extra-word jar and a tip clip on the
// hint button, so a test can see when the hint line plays.
#pragma once

#include <string>

#include "board/ExtraWord.h"
#include "board/TutorialManager.h"
#include "engine/core/Object.h"
#include "engine/ui/ClipPlayer.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/ProtectedPrefs.h"
#include "tests/board/session/SessionFixture.h"

namespace hintstest {

class HintsFixture : public sessiontest::SessionFixture {
protected:
    void SetUp() override {
        SessionFixture::SetUp();
        AddScreenParts();
    }

    void RestartScreen() {
        Restart();
        AddScreenParts();
    }

    // InitLevel, then what the play screen does once the board is built.
    void EnterLevel() {
        Session().InitLevel();
        if (ExtraWord::instance != nullptr && Session().curGameLevel) {
            ExtraWord::instance->loadExtraWord(*Session().curGameLevel);
        }
        if (tutorial != nullptr && Session().curGameLevel) {
            tutorial->EnterGame(*Session().curGameLevel);
        }
        driver->StepSeconds(1.0);
    }

    void SetCoins(int coins) {
        ProtectedPrefs::Instance().SetInt(CurrencyController::CoinsKey, coins);
    }

    // Presses the hint button and lets the letter's flight land.
    bool Hint(double seconds = 2.0) {
        bool finished = false;
        Session().HintClick([&finished] { finished = true; });
        driver->StepSeconds(seconds);
        return finished;
    }

    // The hint button's tip clip starts with every play of the hint line.
    bool TipShown() const { return tip != nullptr && tip->CurrentClip() == "HintLight"; }

    TutorialManager* tutorial = nullptr;
    ExtraWord* jar = nullptr;
    engine::ClipPlayer* tip = nullptr;

private:
    void AddScreenParts() {
        engine::Object& canvas = *driver->Root().Find("Canvas");
        tip = &play->HintTF->CreateChild("Light").AddComponent<engine::ClipPlayer>();
        jar = &canvas.CreateChild("ExtraWordTF").AddComponent<ExtraWord>();
        tutorial = &canvas.CreateChild("Tutorial").AddComponent<TutorialManager>();
        driver->Step();
    }
};

}  // namespace hintstest
