// The level-pass popup: the level just passed, one gold-flower icon per
// gold-flower cell with the collected ones lit, the gold-flower bar counting
// up from the count before the level at three flowers a second, and the
// ways on: Next (the next level) and Go (the spin wheel). When the flowers
// reach a spin and the wheel is not cooling down, a new level moves on to
// the wheel by itself 1.2 s after the count-up.
//
//   UIManager::instance->Get<PopupLevelPassUI>("PopupLevelPassUI")->InitData(words, flowers);
//   UIManager::instance->Show("PopupLevelPassUI");
//
// Its screen object owns it, the flower icons and the effects. The play
// screen and the wheel are looked up on every show. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "board/LevelPassView.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "screens/BaseUI.h"

namespace engine {
class Button;
class ClipPlayer;
class Image;
class Object;
class ParticleSystem;
class Text;
}  // namespace engine

class GoldFlowerItem;
class PlayUI;
class TurnableUI;

class PopupLevelPassUI : public BaseUI, public LevelPassView {
public:
    static constexpr float kRevealDelay = 0.8f;
    static constexpr float kFlowerStep = 0.3f;
    static constexpr float kSparkleDelay = 0.5f;
    static constexpr float kFlowersPerSecond = 3.0f;
    static constexpr float kTrailingSpeed = 97.0f;
    static constexpr float kGlowDelay = 0.5f;
    static constexpr float kAutoMoveDelay = 1.2f;

    PopupLevelPassUI() { m_hideDeactivatesRoot = true; }

    engine::Text* LevelText = nullptr;
    engine::Image* ProgressIcon = nullptr;
    engine::Text* ProgressText = nullptr;
    float ProgressWidth = 0.0f;
    float ProgressEctStartPosX = 0.0f;
    engine::ParticleSystem* ProgressEct_Trailing = nullptr;
    engine::ParticleSystem* ProgressEct_Trailing_Finish = nullptr;
    engine::ParticleSystem* ProgressEct_Finish = nullptr;
    engine::Button* GoBtn = nullptr;
    engine::Image* GoBtnIcon = nullptr;
    engine::Text* GoText = nullptr;
    engine::Color ReceiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string GoBtnReceiveSpr = "button_orange";
    engine::Color DisableColor{0.82f, 0.82f, 0.82f, 1.0f};
    std::string GoBtnDisableSpr = "button_grey";
    engine::ClipPlayer* GoBtnAni = nullptr;
    engine::Text* DesText = nullptr;
    engine::Object* TimeObj = nullptr;
    engine::Text* TimeText = nullptr;
    engine::ClipPlayer* NextAni = nullptr;
    engine::Object* GoldFlowerTF = nullptr;
    engine::Object* GoldFlowerItemTemplate = nullptr;
    std::vector<GoldFlowerItem*> GoldFlowerList;
    int GoldFlowerItemWidth = 89;
    int flowerNeed = 10;
    int AddGoldFlower = 0;
    int CurrLevelGoldFlowerNum = 0;
    bool ChangeGoldFlowerNum = false;
    float Lasttime = -1.0f;
    PlayUI* playui = nullptr;
    TurnableUI* turnableUI = nullptr;

    static std::vector<std::string> Handlers();
    static std::vector<std::string> Required();

    void InitData(int wordNum, int gotFlower) override;
    void Show() override;
    void Hide() override;
    void OnButton(const std::string& handler) override;
    // The Back key goes on as Next does: closing alone would leave the
    // finished board behind.
    void OnBack() override { OnPressNextBtnEvent(); }
    void OnPressNextBtnEvent();
    void OnPressGoBtnEvent();
    void Refrsh(int add);

    // "CurrLevelGoldFlowerNum_" + daily date + next level + "_" + language.
    static std::string FirstPassKey(bool daily);
    // First x and step of a row of n flowers.
    struct RowLayout {
        float firstX;
        float step;
        float scale;  // 0 leaves the row's scale as it is
    };
    static RowLayout LayoutFor(int n, int itemWidth);

protected:
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void FindParts();
    void LayoutFlowers(bool oldLevel, int firstPass);
    GoldFlowerItem& FlowerAt(std::size_t index);
    void SetGoEnabled(bool enabled, bool receiveColour);
    void SetTrailingX(float x);
    void CountUp();
    void WatchCooldown();
    std::string Countdown();
    bool IsOldLevel() const;
    float GameSeconds() const;
    engine::Routine Reveal(int firstPass);
    engine::Routine FlowerSequence(int count);
    engine::Routine SparkleAfter(GoldFlowerItem* item, float seconds);
    engine::Routine AutoMove();
    // At the end of the frame the automatic move fell due in, unless a
    // button was pressed meanwhile.
    void CommitAutoMove();
    static engine::Routine GlowAfter(engine::Handle<engine::ParticleSystem> glow, float seconds);

    bool m_autoMoveDue = false;
    float m_glowBaseMin = 0.0f;
    float m_glowBaseMax = 0.0f;
};
