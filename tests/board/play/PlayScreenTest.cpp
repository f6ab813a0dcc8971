// The play screen in the real game: what it shows for a level, the repeat
// feedback, the found-word list, the layout for the screen shape and the
// completion sequence's timing.
#include <gtest/gtest.h>

#include <optional>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PopUpExtraWordUI.h"
#include "board/PopUpFoundWordUI.h"
#include "board/WordGrid.h"
#include "board/input/LineDrawer.h"
#include "board/input/Pan.h"
#include "engine/core/Scene.h"
#include "engine/io/Utf8.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localisation/LocalizedLanguage.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/GameLevelController.h"
#include "tests/board/play/PlayFixture.h"
#include "tests/support/SceneDriver.h"

namespace playtest {
namespace {

// An object without a text component gives a marker string, so a comparison fails with a readable
// message instead of a null access.
std::string TextOf(const engine::Object& object) {
    const auto* text = object.GetComponent<engine::Text>();
    return text != nullptr ? text->GetText() : "<no text>";
}

// The answers of the level on the board, shortest first.
std::vector<std::string> Answers(const PlayUI& play) {
    std::vector<std::string> answers;
    for (const LineWord* line : play.lines) {
        answers.push_back(line->answer);
    }
    // Length is counted in UTF-8 bytes, and std::sort promises no order among words of equal
    // length. Tests should take their words from the result, not assume which one comes first.
    std::sort(answers.begin(), answers.end(),
              [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return answers;
}

// Three-letter words the wheel spells that are neither answers nor extras.
std::vector<std::string> WrongWords(const PlayUI& play, std::size_t count) {
    // next_permutation only visits every arrangement when it starts from the sorted one. The wheel
    // must have at least three letters, since the loop reads the first three.
    std::vector<std::string> letters = engine::utf8::Split(Pan::instance->panWord);
    std::sort(letters.begin(), letters.end());
    std::vector<std::string> known = Answers(play);
    for (const std::string& extra : play.curGameLevel.extraWords) {
        known.push_back(engine::utf8::ToUpper(extra));
    }
    std::vector<std::string> wrong;
    do {
        // Arrangements that differ only after the third letter repeat a word: ABCDE and ABCED both
        // give ABC. The second search below drops such repeats.
        const std::string word = letters[0] + letters[1] + letters[2];
        if (std::find(known.begin(), known.end(), word) == known.end() &&
            std::find(wrong.begin(), wrong.end(), word) == wrong.end()) {
            wrong.push_back(word);
        }
    } while (wrong.size() < count && std::next_permutation(letters.begin(), letters.end()));
    // The list is shorter than `count` if the arrangements run out first.
    return wrong;
}

// These are the values of a first launch: 200 coins, one finger, no flowers, and a full hint price
// of 100 with no discount running. A change to the starting gifts shows up here.
TEST_F(PlayFixture, LevelOneShowsTitleCountersAndPrices) {
    EXPECT_EQ(Screens(), "PlayUI");
    EXPECT_EQ(TextOf(Part("TitleTF/TitleText")), "Level 1");
    EXPECT_EQ(TextOf(Part("MenuTF/Coins/TotalCoins")), "200");
    EXPECT_EQ(TextOf(Part("NewBtnTF/TurnableText")), "0");
    EXPECT_EQ(TextOf(Part("HintTF/Price/HintCoins")), "100");
    EXPECT_EQ(TextOf(Part("HammerTF/Hanmer_NormalObj/HammerText")), "1");
    EXPECT_TRUE(Part("HammerTF/Hanmer_NormalObj").ActiveSelf());
    EXPECT_FALSE(Part("HammerTF/Hammer_AddObj").ActiveSelf());
    EXPECT_FALSE(Part("HintTF/Time").ActiveSelf());
    EXPECT_FALSE(play->lines.empty());
}

TEST_F(PlayFixture, RepeatedWordShowsTheMessageAndRestartsTheCollector) {
    const std::string word = Answers(*play).front();
    ASSERT_TRUE(game->Swipe(word));
    // The word must have reached the found list before it is swiped again, or the second swipe
    // would not count as a repeat.
    game->StepSeconds(2.5);
    ASSERT_EQ(play->GetFoundWords(), std::vector<std::string>{word});
    ASSERT_TRUE(game->Swipe(word));
    game->StepSeconds(0.4);
    EXPECT_EQ(game->Value("message"), LocalizedLanguage::Instance().GetLocalStr("Playui_Word"));
    EXPECT_TRUE(Part("WordInfo").ActiveSelf());
    EXPECT_EQ(play->PassingWord_Ani->CurrentClip(), "tong_idle");
}

TEST_F(PlayFixture, FourMissesInARowLightTheHintButton) {
    auto* light = Part("HintTF/Light").GetComponent<engine::ClipPlayer>();
    ASSERT_NE(light, nullptr);
    // The check comes before each swipe, so it covers zero to three misses. Only the fourth may
    // start the light.
    for (const std::string& wrong : WrongWords(*play, 4)) {
        EXPECT_NE(light->CurrentClip(), "HintLight") << wrong;
        ASSERT_TRUE(game->Swipe(wrong)) << wrong;
        game->StepSeconds(0.3);
    }
    EXPECT_EQ(light->CurrentClip(), "HintLight");
    // The light fades back out; the button itself stays opaque.
    EXPECT_FLOAT_EQ(play->HintTF->GetComponent<engine::Image>()->Alpha(), 1.0f);
}

// Two words are solved and then compared with the list the popup shows, including its order.
TEST_F(PlayFixture, FoundWordListShowsTheSolvedWordsThreeToARow) {
    const std::vector<std::string> answers = Answers(*play);
    ASSERT_GE(answers.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_TRUE(game->Swipe(answers[i]));
        game->StepSeconds(2.5);
    }
    ASSERT_TRUE(game->Tap("PlayUI/TitleTF"));
    game->StepSeconds(0.6);
    EXPECT_TRUE(Active(UIManager::PopUpFoundWordUIName));
    auto* popup = UIManager::instance->Get<PopUpFoundWordUI>(UIManager::PopUpFoundWordUIName);
    ASSERT_NE(popup, nullptr);
    std::vector<std::string> shown;
    for (const engine::Object* item : popup->Grid()->Items()) {
        // Tiles can stay in the grid while hidden, so only the active ones count as shown.
        if (item->ActiveSelf()) {
            shown.push_back(TextOf(*item->Find("Text")));
        }
    }
    EXPECT_EQ(shown, play->GetFoundWords());
    // Adding 2 before dividing by 3 rounds up: two words need one row and a height of 50, four
    // would need two rows and 100.
    const float rows = static_cast<float>((shown.size() + 2) / 3);
    EXPECT_FLOAT_EQ(
        popup->GetObject().Find("Panel/Scroll/Content")->GetRectTransform()->sizeDelta.y,
        rows * 50.0f);
}

// The grid needs only a scene and a template tile, so it is tested without booting the game.
TEST(WordGrid, TilesAreMadeOnDemandReusedAndHidden) {
    engine::test::SceneDriver driver;
    engine::Object& content = driver.Root().CreateChild("Content");
    content.AddRectTransform().sizeDelta = {560, 0};
    engine::Object& item = content.CreateChild("Item");
    item.AddRectTransform().sizeDelta = {260, 34};
    item.CreateChild("Text").AddComponent<engine::Text>("", 22.0f);
    WordGrid grid(content, item, PlayUI::kExtraWordColumns, PlayUI::kExtraWordRowHeight);
    struct Case {
        std::vector<std::string> words;
        float height;
    };
    // Five words come first so that all tiles exist from the start. The later fills with four,
    // none and five words must then keep exactly five tiles and only switch them on or off. Two
    // columns with rows 40 high give 120 for five words and 80 for four.
    for (const Case& c :
         {Case{{"A", "B", "C", "D", "E"}, 120.0f}, Case{{"A", "B", "C", "D"}, 80.0f},
          Case{{}, 0.0f}, Case{{"A", "B", "C", "D", "E"}, 120.0f}}) {
        EXPECT_FLOAT_EQ(grid.Fill(c.words), c.height);
        EXPECT_FLOAT_EQ(content.GetRectTransform()->sizeDelta.y, c.height);
        const auto& tiles = grid.Items();
        EXPECT_EQ(tiles.size(), 5u);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i]->ActiveSelf(), i < c.words.size()) << i;
        }
    }
    // Two to a row: the third word starts the second row on the left.
    EXPECT_FLOAT_EQ(grid.Items()[2]->AnchoredPosition().x, -140.0f);
    // Rows hang down from the top and a tile sits at its row's centre: one and a half rows of 40
    // make -60. In the same way, half of a 280 wide column puts the left tile at -140 from the
    // middle of the 560 wide content.
    EXPECT_FLOAT_EQ(grid.Items()[2]->AnchoredPosition().y, -60.0f);
    // The fifth tile was hidden twice in between, so this shows that it is filled again on reuse.
    EXPECT_EQ(grid.Items()[4]->GetComponentInChildren<engine::Text>()->GetText(), "E");
}

TEST_F(PlayFixture, CompletionWaitsOneSecondWhenNoBonusWasJustCollected) {
    GameLevelController& session = GameLevelController::Instance();
    const std::vector<std::string> answers = Answers(*play);
    // The loop stops one short, leaving the last answer to complete the level under the clock.
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
        ASSERT_TRUE(game->Swipe(answers[i]));
        game->StepSeconds(2.5);
    }
    // Nothing collected for a while: the first wait is its minimum.
    play->lastCollectTime = -100.0f;
    ASSERT_TRUE(game->Swipe(answers.back()));
    // Timing starts when the session reports completion, not at the swipe, so the time the last
    // word takes to land is left out.
    ASSERT_TRUE(game->Driver().StepUntil([&] { return session.isLevelCompleting; }, 10.0));
    const double start = game->Scene().GetTime().GameTime();
    ASSERT_TRUE(
        game->Driver().StepUntil([&] { return Active(UIManager::PopupLevelPassUIName); }, 10.0));
    const double took = game->Scene().GetTime().GameTime() - start;
    // 1 s, then 0.3 s after the (empty) flower run, then 0.5 s.
    const bool disappearing = LineWord::CellNeedDisplear;
    // The 0.3 s pause only applies when cells disappear: 1 + 0.3 + 0.5 = 1.8 s with it and 1 + 0.5
    // = 1.5 s without. The tolerance leaves room for whole frames.
    EXPECT_NEAR(took, disappearing ? 1.8 : 1.5, 0.05);
    EXPECT_FALSE(session.isLevelCompleting);
}

TEST_F(PlayFixture, CollectedFlowersFlyToTheCounterBeforeTheLevelPass) {
    using Item = BackpackManager::ItemType;
    const int before = BackpackManager::Instance().GetItemNum(Item::GoldFlower);
    Cell* gold = nullptr;
    // Any gold cell will do; with several on the board the last one visited is used.
    for (const auto& [key, cell] : play->CellMap) {
        if (cell->bonusType() == Item::GoldFlower) {
            gold = cell;
        }
    }
    ASSERT_NE(gold, nullptr) << "level 1 has a gold crossing";
    // As a finished gold bonus: the board collects the flower, the screen hears of it.
    GameLevelController::Instance().board.collectedFlowers.push_back(gold->index);
    play->OnCellCollectFinish(gold);
    for (const std::string& word : Answers(*play)) {
        ASSERT_TRUE(game->Swipe(word));
        game->StepSeconds(2.5);
    }
    ASSERT_TRUE(
        game->Driver().StepUntil([&] { return Active(UIManager::PopupLevelPassUIName); }, 15.0));
    // Solving the words may collect further flowers besides the one added above, so the count is
    // read at the end instead of being taken as one.
    const auto collected = static_cast<int>(play->CollectFlowerCells().size());
    ASSERT_GE(collected, 1);
    // The counter is compared only after the flowers have had time to arrive.
    game->StepSeconds(3.0);
    // Flowers are paid out only when cells disappear; otherwise the balance stays at its earlier
    // value.
    const int expected = before + (LineWord::CellNeedDisplear ? collected : 0);
    EXPECT_EQ(BackpackManager::Instance().GetItemNum(Item::GoldFlower), expected);
    EXPECT_EQ(TextOf(Part("NewBtnTF/TurnableText")), std::to_string(expected));
}

// The rows follow 2.5 + collect - now, held between 1 and 2.5. A collect time of 9.7 at 10 gives
// 2.2, and 9.9 gives 2.4. A time of 10.2 would give 2.7 and is cut to 2.5, while -50 falls far
// below and is raised to 1.
TEST(CompletionFirstWait, CarriesTheCollectTimeAndStaysWithinItsBounds) {
    struct Case {
        float collect;
        float now;
        float wait;
    };
    // A gold cell finished 0.5 s before the start: its time carries + 0.2.
    for (const Case& c : {Case{10.0f - 0.5f + 0.2f, 10.0f, 2.2f}, Case{-50.0f, 10.0f, 1.0f},
                          Case{10.0f + 0.2f, 10.0f, 2.5f}, Case{10.0f - 0.1f, 10.0f, 2.4f}}) {
        EXPECT_NEAR(PlayUI::CompletionFirstWait(c.collect, c.now), c.wait, 1e-5f)
            << c.collect << " at " << c.now;
    }
}

class TallScreen : public PlayFixture {
protected:
    // The screen size has to be known when the game boots, so this calls Start with its own
    // options in place of the base SetUp, which would boot at the default size.
    void SetUp() override { Start({.width = 1080, .height = 2340}); }
};

TEST_F(TallScreen, SideColumnsAndBoardShrinkAndTheTopBarMovesDown) {
    ASSERT_TRUE(UIManager::instance->IsScale);
    // Scale is the share taken away, not the factor: 0.2 leaves 0.8, which brings the side columns
    // from 290 to 232.
    const float k = 1.0f - UIManager::instance->Scale;
    EXPECT_NEAR(k, 0.8f, 1e-5f);
    EXPECT_NEAR(Part("HintTF").AnchoredPosition().x, 290 * k, 1e-3f);
    EXPECT_NEAR(Part("ResetTF").AnchoredPosition().x, 290 * k, 1e-3f);
    EXPECT_NEAR(Part("HammerTF").AnchoredPosition().x, -290 * k, 1e-3f);
    EXPECT_NEAR(Part("PassingWordTF").AnchoredPosition().x, -290 * k, 1e-3f);
    // The top bar is moved by fixed steps, not by the factor. Against the reference screen below,
    // the title drops 135, from -25 to -160, while MenuTF (-55 to -100) and NewBtnTF (-47 to -92)
    // both drop 45.
    EXPECT_FLOAT_EQ(Part("TitleTF").AnchoredPosition().y, -160.0f);
    EXPECT_FLOAT_EQ(Part("MenuTF").AnchoredPosition().y, -100.0f);
    EXPECT_FLOAT_EQ(Part("ExtraWordTF").AnchoredPosition().y, -100.0f);
    EXPECT_FLOAT_EQ(Part("NewBtnTF").AnchoredPosition().y, -92.0f);
    for (const char* scaled : {"PlayBG", "PanBG", "WordRegionTF"}) {
        EXPECT_NEAR(Part(scaled).LocalScale().x, k, 1e-5f) << scaled;
    }
}

// These are the unscaled positions that the tall-screen numbers above are derived from, so a
// change to the layout touches both tests.
TEST_F(PlayFixture, ReferenceScreenKeepsTheAuthoredColumns) {
    ASSERT_FALSE(UIManager::instance->IsScale);
    EXPECT_FLOAT_EQ(Part("HintTF").AnchoredPosition().x, 290.0f);
    EXPECT_FLOAT_EQ(Part("HammerTF").AnchoredPosition().x, -290.0f);
    EXPECT_FLOAT_EQ(Part("TitleTF").AnchoredPosition().y, -25.0f);
    EXPECT_FLOAT_EQ(Part("MenuTF").AnchoredPosition().y, -55.0f);
    EXPECT_FLOAT_EQ(Part("NewBtnTF").AnchoredPosition().y, -47.0f);
    EXPECT_FLOAT_EQ(Part("WordRegionTF").LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

TEST_F(PlayFixture, ExtraWordListShowsTheExtraWordsFoundSoFar) {
    std::string extra;
    const std::string wheel = Pan::instance->panWord;
    // Swipe returns false for a word it cannot trace on the wheel, so the words are tried in turn.
    // The first success has already played the word, and stopping there leaves one extra word for
    // the list to show.
    for (const std::string& word : play->curGameLevel.extraWords) {
        const std::string upper = engine::utf8::ToUpper(word);
        if (game->Swipe(upper)) {
            extra = upper;
            break;
        }
    }
    ASSERT_FALSE(extra.empty()) << "no extra word of level 1 fits the wheel " << wheel;
    game->StepSeconds(1.5);
    ASSERT_TRUE(game->Tap("PlayUI/ExtraWordTF"));
    game->StepSeconds(0.6);
    auto* popup = UIManager::instance->Get<PopUpExtraWordUI>(UIManager::PopUpExtraWordUIName);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Active(UIManager::PopUpExtraWordUIName));
    // The next line calls front(), which needs at least one tile.
    ASSERT_FALSE(popup->Grid()->Items().empty());
    EXPECT_EQ(TextOf(*popup->Grid()->Items().front()->Find("Text")), extra);
    // The wheel must not take swipes while the popup covers it, and closing the popup has to
    // switch dragging on again, as the last check shows.
    EXPECT_FALSE(LineDrawer::instance->IsDrag);
    ASSERT_TRUE(game->Tap("PopUpExtraWordUI/Panel/Close"));
    game->StepSeconds(0.5);
    EXPECT_FALSE(Active(UIManager::PopUpExtraWordUIName));
    EXPECT_TRUE(LineDrawer::instance->IsDrag);
}

}  // namespace
}  // namespace playtest
