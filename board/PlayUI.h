// The play screen: the level title, the coin and gold-flower counters, the
// board, the letter wheel with its swipe input and preview, and the buttons
// for hints, the golden finger, shuffling, found words, extra words, settings
// and the spin wheel. It is the level session's view: it builds each level,
// answers every checked word and runs the completion sequence that ends in
// the level-pass popup.
//
//     UIManager::instance->Show("PlayUI");
//     PlayUI::instance->InitUI(&level);   // bound to the session's OnInitFinish
//
// Built from the screen file "PlayUI"; the screen's object owns the board
// container `rt`, the parking holder `StubsRt`, the flying letters and the
// wheel, while lines and cells come from their pools. Children are found by
// name when the component wakes and may be absent on a bare test board.
// Registered as the class-wide instance when created. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/BoardGeometry.h"
#include "engine/core/ClassInstance.h"
#include "engine/core/Clock.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "puzzle/GameLevel.h"
#include "puzzle/PlayView.h"
#include "screens/BaseUI.h"

namespace engine {
class Animator;
class Image;
class Object;
class ParticleSystem;
class SkeletonPlayer;
class Text;
}  // namespace engine

class Cell;
class FreeCoins;
class CellMoveAni;
class LineWord;
class TextPreview;
class WordInfo;

// Cells by key (row × 100 + column); iteration follows insertion order, which
// is the order the cells were made in and that of the board's cells.
class CellMapType {
public:
    Cell* Find(int key) const;
    // The cell made `i`-th, or null.
    Cell* At(std::size_t i) const { return i < m_order.size() ? m_order[i].second : nullptr; }
    void Add(int key, Cell* cell);
    void Clear();
    std::size_t size() const { return m_order.size(); }
    bool empty() const { return m_order.empty(); }
    auto begin() const { return m_order.begin(); }
    auto end() const { return m_order.end(); }

private:
    std::vector<std::pair<int, Cell*>> m_order;
    std::unordered_map<int, std::size_t> m_index;
};

class PlayUI : public FullScreenUI, public engine::ClassInstance<PlayUI>, public PlayView {
public:
    PlayUI() {
        engine::ClassInstance<PlayUI>::RegisterInstance(this);
        engine::ClassInstance<PlayView>::RegisterInstance(this);
    }
    using engine::ClassInstance<PlayUI>::instance;

    static constexpr int flyingLetterObjects = 14;
    // Screen-shape layout: the side columns' distance from the centre and the
    // top bar's rows.
    static constexpr float kSideColumnX = 290.0f;
    static constexpr float kTallTitleY = -160.0f;
    static constexpr float kShortTitleY = -25.0f;
    static constexpr float kTallTopOffset = -45.0f;
    static constexpr float kTopRowY = -55.0f;
    static constexpr float kNewBtnRowY = -47.0f;
    // The word region goes back to this sibling index when the finger disarms.
    static constexpr int kWordRegionSiblingIndex = 9;
    static constexpr int kFoundWordColumns = 3;
    static constexpr float kFoundWordRowHeight = 50.0f;
    static constexpr int kExtraWordColumns = 2;
    static constexpr float kExtraWordRowHeight = 40.0f;

    static constexpr const char* PrefKey_FreeHints = "PopUpFreeHintsUI";
    static constexpr const char* PrefKey_TutorialFinish = "FristShowTutorialFInishUI";

    GameLevel curGameLevel;
    bool mIsDaily = false;
    bool isOldLevel = false;
    std::vector<LineWord*> lines;
    CellMapType CellMap;
    int NumColumn = 0;
    int NumRow = 0;
    float scale = 1.0f;
    engine::Vec2 WordRegionOffset;
    engine::Object* rt = nullptr;
    engine::Object* StubsRt = nullptr;
    float lastCollectTime = 0.0f;
    int mLevelScore = 0;
    bool EnableHint = true;
    bool IsDis = false;
    engine::WallTime Dis_EndTime{};
    std::vector<CellMoveAni*> CollectTexts;
    engine::Object* CollectTextsParent = nullptr;
    // The collector above the wheel that receives revealed letters.
    engine::SkeletonPlayer* PassingWord_Ani = nullptr;
    // Sparkles over the collector while it swallows a word.
    engine::ParticleSystem* AddWordParticles = nullptr;
    // The collector's own glow, hidden at every level start.
    engine::ParticleSystem* BucketParticles = nullptr;
    engine::Object* HintTF = nullptr;
    engine::Object* HammerCover = nullptr;
    // Counter icons the activation sparks and reward flights aim at.
    engine::Object* CoinsIcon = nullptr;
    engine::Object* GoldFlowerIcon = nullptr;
    engine::Animator* CoinsTextAni = nullptr;
    engine::Animator* GoldFlowerTextAni = nullptr;

    // Laid out for the screen shape.
    engine::Object* TitleTF = nullptr;
    engine::Object* PlayBG = nullptr;
    engine::Object* PanBG = nullptr;
    engine::Object* WordRegionTF = nullptr;
    engine::Object* ResetTF = nullptr;
    engine::Object* HammerTF = nullptr;
    engine::Object* PassingWordTF = nullptr;
    engine::Object* MenuTF = nullptr;
    engine::Object* ExtraWordTF = nullptr;
    FreeCoins* freeCoins = nullptr;
    engine::Object* NewBtnTF = nullptr;

    engine::Text* TitleText = nullptr;
    engine::Text* TotalCoins = nullptr;
    engine::Text* TurnableText = nullptr;
    engine::Text* HintCoins = nullptr;
    engine::Text* HammerText = nullptr;
    engine::Text* HintTimeText = nullptr;
    // The discount countdown and the price badge of the hint button.
    engine::Object* HintTimeObj = nullptr;
    engine::Image* HintPriceBadge = nullptr;
    std::string HintBadgeNormalSprite = "bubble";
    std::string HintBadgeDiscountSprite = "badge";
    engine::Color HintDiscountTextColor{1.0f, 0.93f, 0.3f, 1.0f};
    // The finger button's icon and its two badges.
    engine::Image* HammerIcon = nullptr;
    engine::Object* Hammer_AddObj = nullptr;
    engine::Object* Hanmer_NormalObj = nullptr;
    std::string Hammer_AddIcon = "golden_finger";
    std::string Hammer_NormalIcon = "golden_finger";
    engine::Object* TutorialFinishObj = nullptr;
    // The panel shown instead of a board when no level is left to play.
    engine::Object* EndOfLevelsObj = nullptr;

    TextPreview* textPreview = nullptr;
    WordInfo* wordInfo = nullptr;

    // The handler names the screen file binds and the children it must hold.
    static std::vector<std::string> Handlers();
    static std::vector<std::string> Required();

    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;
    // The Back key: puts down what lies over the board (the tutorial-finish
    // panel, an armed finger), else opens the settings popup, the way off
    // the level.
    void OnBack() override;

    // Board (build, restore, tear-down). Load shows the session's board,
    // built from `level` (GameLevelController::BuildBoard), and restores the
    // level's saved progress into it.
    void Load(const GameLevel& level);
    void InitAfterBuild();
    void GetlinesScale(int row, int column);
    engine::Vec2 GetGameLevelOffset() const;
    void RemoveItem();

    // The gold cells whose flower has been collected, as views.
    std::vector<Cell*> CollectFlowerCells() const;

    // Called by the board.
    void OnCellCollectFinish(Cell* cell);
    void OnHammerFinish();
    engine::Routine PlayPassingWordStartAni();
    void EnableCellClicked(bool enable);

    // The level session's cues (PlayView). No level shows the end-of-levels panel.
    void InitUI(const GameLevel* level) override;
    void onCompleteBefore(const GameLevel& level) override;
    void onCompleteAfter() override;
    void onAnswerCorrect(const std::string& word, int line) override;
    void onAnswerRepeat() override;
    void onAnswerWrong() override;
    void showTipAnim() override;
    void fadeOutTextPreview() override;
    bool IsLineOnBoard(int line) const override;
    engine::Handle<PlayView> ViewHandle() override;
    engine::Object& ScreenObject() override;
    engine::Object& TimerOwner() override;
    void ShowWordInfo(const std::string& message) override;
    void ShakeSwipedLetters() override;
    void RevealHintLetter(int line, std::function<void(bool solved)> onEnd) override;
    void ShowAnswerAfter(int line, float seconds) override;
    void ShowConnectHint(int line) override;
    void StartShowNextLine() override;
    // The answers of the solved lines, in line order.
    std::vector<std::string> GetFoundWords() const;

    // Buttons.
    void HintClick();
    void OnPressHammer();
    void OnHammerCancel();
    void OnPressFoundWord();
    void OnPressExtraWordUI();
    void OnPressSettingUI();
    void OnPressTurn();
    void ShowTutorialFinishUI();
    void HideTutorialFinishUI();
    // The end-of-levels panel's button: back to the main screen.
    void OnPressEndHome();
    // The level-pass popup's hand-off: an offer, a help page or the next level.
    void FreeHintsAndStarsUIShow();
    // The message line for a purchase the coins do not cover: the text of key
    // with the price in place of {0}.
    void ShowShortOfCoins(std::string_view key, int price) override;

    // Counters, subscribed to the item counts while the screen shows.
    void RefreshCoinsText(int count);
    void RefreshGoldFlowerText(int count);
    void RefreshHermerBtn(int count);
    void RefrshHintsBtn();

    void LayoutForScreenShape(bool isScale, float extraScale);
    // The first wait of the completion sequence, for a collection at
    // `collectTime` when the sequence starts at `now` (game seconds).
    static float CompletionFirstWait(float collectTime, float now);
    // "hh:mm:ss" until `end`, hours counting whole days; nothing once the
    // time is up.
    static std::optional<std::string> DiscountCountdown(engine::WallTime now, engine::WallTime end);

protected:
    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    engine::Routine CompleteSequence();
    void ScheduleAppearance();
    void RestoreCellStates();
    void FindParts();
    void BuildWheel();
    void SubscribeCounters();
    void UpdateDiscountCountdown();
    void SetTitle();
    void ShowEndOfLevels();
    // The hint price, the coin and flower counters and the finger badge.
    void RefreshCounters();
    void DisarmFinger();

    // Where the finger button goes back to when the finger disarms.
    int m_hammerSiblingIndex = 0;
};
