// The play screen as far as the board goes: it builds a level into word lines
// and shared cells inside its board container, brings them to their saved
// state, schedules their appearance, and receives the board's callbacks
// (collected bonuses, the golden finger, the collector animation).
//
//     PlayUI& play = *PlayUI::instance;
//     play.Load(level);  play.InitAfterBuild();
//
// The screen's object owns the board container `rt`, the parking holder
// `StubsRt` and the flying letters; lines and cells come from their pools.
// Registered as the class-wide instance when created. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/BoardGeometry.h"
#include "engine/core/ClassInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "puzzle/GameLevel.h"

namespace engine {
class Object;
class ParticleSystem;
class SkeletonPlayer;
}  // namespace engine

class Cell;
class CellMoveAni;
class LineWord;
class TextPreview;
class WordInfo;

// Cells by key (row × 100 + column); iteration follows insertion order, which
// is the order the cells were made in.
class CellMapType {
public:
    Cell* Find(int key) const;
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

class PlayUI : public engine::Component, public engine::ClassInstance<PlayUI> {
public:
    PlayUI() { RegisterInstance(this); }

    static constexpr int flyingLetterObjects = 14;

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
    std::vector<Cell*> CollectFlowerCells;
    float lastCollectTime = 0.0f;
    std::vector<CellMoveAni*> CollectTexts;
    engine::Object* CollectTextsParent = nullptr;
    // The collector above the wheel that receives revealed letters.
    engine::SkeletonPlayer* PassingWord_Ani = nullptr;
    // Sparkles over the collector while it swallows a word.
    engine::ParticleSystem* AddWordParticles = nullptr;
    engine::Object* HintTF = nullptr;
    engine::Object* HammerCover = nullptr;
    // Counter icons the activation sparks start from.
    engine::Object* CoinsIcon = nullptr;
    engine::Object* GoldFlowerIcon = nullptr;

    // Board (build, restore, tear-down).
    void Load(const GameLevel& level);
    void InitAfterBuild();
    void GetlinesScale(int row, int column);
    engine::Vec2 GetGameLevelOffset() const;
    void RemoveItem();

    // Called by the board.
    void OnCellCollectFinish(Cell* cell);
    void OnHammerFinish();
    engine::Routine PlayPassingWordStartAni();
    void EnableCellClicked(bool enable);

    // The level session's cues (PlayUISession.cpp).
    TextPreview* textPreview = nullptr;
    WordInfo* wordInfo = nullptr;
    // Builds the wheel and the board for a level; no level leaves the screen empty.
    void InitUI(const GameLevel* level);
    void onCompleteBefore(const GameLevel& level);
    void onCompleteAfter();
    void onAnswerCorrect(const std::string& word, LineWord& line);
    void onAnswerRepeat();
    void onAnswerWrong();
    void showTipAnim();
    void fadeOutTextPreview();

private:
    engine::Routine CompleteSequence();
    void ScheduleAppearance();
    void RestoreCellStates();
};
