// Extra words in the real game: the jar counts them as they land, they pay
// nothing until the level is complete, and then each pays its coins through
// the coin flight while the jar empties.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/ExtraWord.h"
#include "board/LineWord.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Text.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "shell/ScriptRunner.h"
#include "tests/board/play/PlayFixture.h"

namespace playtest {
namespace {

// The level's extra words that the wheel spells and the board accepts now.
std::vector<std::string> AcceptedExtraWords(const PlayUI& play) {
    const GameLevelController& session = GameLevelController::Instance();
    std::vector<std::string> words;
    for (const std::string& extra : play.curGameLevel.extraWords) {
        const std::string word = engine::utf8::ToUpper(extra);
        const auto length = static_cast<std::int32_t>(engine::utf8::Length(word));
        const auto& lengths = session.wordLengths;
        if (std::find(lengths.begin(), lengths.end(), length) != lengths.end() &&
            ScriptRunner::SlotsFor(word)) {
            words.push_back(word);
        }
    }
    return words;
}

class ExtraWordPayout : public PlayFixture {
protected:
    // Far above what the level's crossing cells pay, so the two add up
    // without mixing.
    static constexpr int kPerWord = 1000;

    void SetUp() override {
        PlayFixture::SetUp();
        JsonManager& config = JsonManager::Instance();
        if (!config.adsConfigure) {
            config.adsConfigure.emplace();
        }
        config.adsConfigure->coinsConfig.coinsEachExtraWord = kPerWord;
    }
    std::string Badge() const {
        const engine::Object& badge = Part("ExtraWordTF/Count");
        if (!badge.ActiveSelf()) {
            return "hidden";
        }
        return Part("ExtraWordTF/Count/CountText").GetComponent<engine::Text>()->GetText();
    }
    void Spell(const std::string& word) {
        ASSERT_TRUE(game->Swipe(word)) << word;
        game->StepSeconds(1.5);
    }
};

TEST_F(ExtraWordPayout, TheJarCountsTheWordsAndTheLevelsEndPaysForThem) {
    const std::vector<std::string> extras = AcceptedExtraWords(*play);
    ASSERT_GE(extras.size(), 2u) << "level 1 needs two extra words for this test";
    EXPECT_EQ(Badge(), "hidden");
    const int coins = CurrencyController::getCoins();
    for (std::size_t i = 0; i < extras.size(); ++i) {
        Spell(extras[i]);
        EXPECT_EQ(Badge(), std::to_string(i + 1)) << extras[i];
    }
    Spell(extras.front());  // already found: counted once
    EXPECT_EQ(Badge(), std::to_string(extras.size()));
    EXPECT_EQ(CurrencyController::getCoins(), coins);

    std::vector<std::string> answers;
    for (const LineWord* line : play->lines) {
        answers.push_back(line->answer);
    }
    for (const std::string& answer : answers) {
        Spell(answer);
    }
    ASSERT_TRUE(
        game->Driver().StepUntil([this] { return Active(UIManager::PopupLevelPassUIName); }, 20.0));
    game->StepSeconds(2.0);
    EXPECT_EQ(Badge(), "hidden");
    // The crossing cells paid their few coins on the way; the thousands are
    // the extra words'.
    EXPECT_EQ((CurrencyController::getCoins() - coins) / kPerWord, static_cast<int>(extras.size()));
}

}  // namespace
}  // namespace playtest
