// The play screen's hand-off after the level-pass popup: the one-time
// free-hints offer, the early help pages, or the next level.
#include <gtest/gtest.h>

#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"
#include "puzzle/GameLevelController.h"
#include "tests/board/play/PlayFixture.h"

namespace playtest {
namespace {

// Help or hints appear only when the current level is also the highest one reached: 2 of 2 opens
// help, while 2 of 9 goes straight on to play. Level 8 offers free hints while the stored flag is
// 0, and with the flag at 1 it plays on. Level 5 has nothing to offer.
TEST_F(PlayFixture, AfterTheLevelPassTheEarlyLevelsOfferHelpOrHintsOnce) {
    struct Case {
        int current;
        int highest;
        int offered;  // "PopUpFreeHintsUI" before
        const char* shows;
    };
    engine::PrefStore& prefs = engine::Prefs();
    for (const Case& c :
         {Case{8, 8, 0, UIManager::PopUpFreeHintsUIName}, Case{2, 2, 0, UIManager::PopUpHelpUIName},
          Case{3, 3, 1, UIManager::PopUpHelpUIName}, Case{2, 9, 0, UIManager::PlayUIName},
          Case{8, 8, 1, UIManager::PlayUIName}, Case{5, 5, 0, UIManager::PlayUIName}}) {
        SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.highest));
        // Levels and flag are stored before the call, since the choice under test depends on them.
        GameLevelController::saveCurLevel(false, c.current);
        GameLevelController::saveMaxLevel(c.highest);
        prefs.SetInt(PlayUI::PrefKey_FreeHints, c.offered);
        play->FreeHintsAndStarsUIShow();
        game->StepSeconds(0.8);
        EXPECT_EQ(Screens(),
                  std::string("PlayUI") +
                      (std::string(c.shows) == "PlayUI" ? "" : std::string(" ") + c.shows));
        // Showing the offer also sets the flag, which is what makes it a one-time offer.
        if (std::string(c.shows) == UIManager::PopUpFreeHintsUIName) {
            EXPECT_EQ(prefs.GetInt(PlayUI::PrefKey_FreeHints, 0), 1);
        }
        if (std::string(c.shows) == "PlayUI") {
            EXPECT_EQ(play->TitleText->GetText(), "Level " + std::to_string(c.current));
        }
        // A popup left open would still be listed by Screens() in the next case.
        UIManager::instance->Hide(c.shows);
        game->StepSeconds(0.5);
    }
}

}  // namespace
}  // namespace playtest
