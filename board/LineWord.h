// One answer word on the board: the ordered cells that spell it, whether it
// is solved, and its reveal. Lines are pooled (LineWordPoolManager); the
// board container owns their objects while they are on the board. Reveals
// found complete during another reveal wait in a class-wide queue and run one
// after another with swipe input off. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardGeometry.h"
#include "engine/core/Component.h"
#include "engine/core/StaticRef.h"
#include "engine/routine/Routine.h"
#include "puzzle/BoardRules.h"

namespace engine {
class Object;
}

class Cell;
class PlayUI;

class LineWord : public engine::Component {
public:
    std::string answer;
    std::vector<Cell*> cells;
    int numLetters = 0;
    int direction = 0;
    bool isShown = false;
    bool isShownFinish = false;
    bool isCheckable = true;
    engine::Object* TF = nullptr;
    PlayUI* playui = nullptr;

    // Class-wide values, kept in the Context.
    static std::deque<LineWord*>& ShowLineQueue();
    struct IsShowNextLineStartField {
        bool value = false;
    };
    inline static constexpr engine::StaticRef<IsShowNextLineStartField> IsShowNextLineStart{};
    struct CurrentActiveLineField {
        LineWord* value = nullptr;
    };
    inline static constexpr engine::StaticRef<CurrentActiveLineField> currentActiveLine{};
    struct TextIndexField {
        int value = 0;
    };
    inline static constexpr engine::StaticRef<TextIndexField> textIndex{};
    // The board rule, under the name the play screen uses.
    inline static constexpr engine::StaticRef<BoardRules::CellNeedDisplearField> CellNeedDisplear{};
    static constexpr float ROOT_3_2 = BoardGeometry::ROOT_3_2;

    void Awake() override;

    void Build(int mx, int my, float sx, float sy, int d);
    void ShowCellsAfterInit(const std::vector<int>& list);
    // An entry of the wrong length discards the level's whole saved progress.
    void SetShownProgress(const std::string& progress);
    void ShowAnswer(bool showAnim);
    bool CheckAnswerFromCell() const;
    bool IsLastCell(const Cell* cell) const;
    void SetCellIsShown(Cell* cell);
    void ShowHint(std::function<void(Cell*)> OnHintEnd);
    engine::Routine ShowConnectHint();
    static void StartShowNextLine();

    bool Contains(const Cell* cell) const;

private:
    engine::Routine LetterPopIn();
    engine::Routine CollectAndFade();
    bool ConnectHintInterrupted(const Cell* cell) const;
};
