/*
 * Builds the visible board of a level from pooled lines and cells, restores what the player had
 * reached, and answers the board's callbacks. Load comes first: it matches the session's board to
 * the level, sets the scale and fills `lines`. InitAfterBuild then works on those lines and on
 * CellMap to restore cell states and time each cell's appearance. RemoveItem gives everything back
 * to the pools, and Load calls it before building again. Game state stays in the session's board;
 * this code holds views of it.
 */
#include "board/PlayUI.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/CellPoolManager.h"
#include "board/LineWord.h"
#include "board/LineWordPoolManager.h"
#include "board/TutorialManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipPlayer.h"
#include "engine/ui/ParticleSystem.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/Blog.h"
#include "puzzle/GameLevelController.h"
#include "screens/UIManager.h"

namespace {

constexpr float kAppearStart = 0.4f;
constexpr float kActiveDelayAtBuild = 0.6f;

std::vector<BoardWordSpan> Spans(const GameLevel& level) {
    std::vector<BoardWordSpan> spans;
    spans.reserve(level.words.size());
    for (const WordStruct& w : level.words) {
        // Length is counted in characters, not bytes: "é" takes two bytes in UTF-8 but fills one
        // cell.
        spans.push_back({w.x, w.y, w.direction, static_cast<int>(engine::utf8::Length(w.word))});
    }
    return spans;
}

}  // namespace

// ---- CellMapType -------------------------------------------------------------

Cell* CellMapType::Find(int key) const {
    // The index holds a position in m_order, not the cell itself, so lookup by key and iteration
    // in insertion order share one list.
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : m_order[it->second].second;
}

void CellMapType::Add(int key, Cell* cell) {
    // A known key keeps its place and only its cell changes: adding 203, 101 and then 203 again
    // leaves two entries, still in the order 203, 101.
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_order[it->second].second = cell;
        return;
    }
    m_index.emplace(key, m_order.size());
    m_order.emplace_back(key, cell);
}

void CellMapType::Clear() {
    m_order.clear();
    m_index.clear();
}

// ---- layout ----------------------------------------------------------------

engine::Vec2 PlayUI::GetGameLevelOffset() const {
    const BoardPoint trims = BoardGeometry::GameLevelOffset(Spans(curGameLevel), NumColumn);
    return {trims.x, trims.y};
}

// Reads curGameLevel and NumColumn through GetGameLevelOffset, so Load sets both beforehand.
// Without a container or its rect, the fit is worked out from the default size.
void PlayUI::GetlinesScale(int row, int column) {
    const engine::Vec2 trims = GetGameLevelOffset();
    engine::Vec2 size;
    if (rt) {
        if (const engine::RectTransform* r = rt->GetRectTransform()) {
            size = r->sizeDelta;
        }
    }
    const BoardFit fit = BoardGeometry::LinesScale(row, column, {trims.x, trims.y}, size.x, size.y);
    scale = fit.scale;
    WordRegionOffset = {fit.WordRegionOffset.x, fit.WordRegionOffset.y};
}

// ---- build -----------------------------------------------------------------

void PlayUI::Load(const GameLevel& level) {
    curGameLevel = level;
    NumColumn = level.width;
    NumRow = level.height;
    GameLevelController& session = GameLevelController::Instance();
    const int number = GameLevelController::getCurLevel(mIsDaily);
    if (session.board.lines.size() != level.words.size()) {
        // Lines index the board: a board of another level would misname them.
        spdlog::debug("level {}: the session's board is not this level's; built anew", number);
        session.BuildBoard(level);
    }
    std::vector<std::string> progress = session.GetLevelShownProgress(mIsDaily, number);
    // One malformed entry discards the whole record, so none of it may show:
    // the level starts fresh rather than half restored.
    if (!session.board.ProgressFits(progress)) {
        spdlog::debug("level {}: saved progress does not fit the level; discarded", number);
        session.ClearLevelShownProgress(mIsDaily, number);
        progress.clear();
    }
    // Old lines go back to the pools before the map is cleared and before new ones are taken, so
    // the new board can reuse them and no key leads to a cell of the old one.
    RemoveItem();
    CellMap.Clear();
    GetlinesScale(NumRow, NumColumn);
    // Class-wide for all cells, so it is set before the first line is built.
    Cell::LineScale = scale;
    Cell::ActiveDelayTime = kActiveDelayAtBuild;
    for (std::size_t k = 0; k < level.words.size(); ++k) {
        const WordStruct& word = level.words[k];
        LineWord& line = LineWordPoolManager::Instance().getItem();
        line.Bind(static_cast<int>(k));
        line.answer = session.board.lines[k].answer;
        engine::Object& o = line.GetObject();
        // A pooled line arrives under the pool's holder, so its parent, scale and position are all
        // set anew.
        o.SetParent(rt, false);
        o.SetLocalScale(scale);
        o.SetLocalPosition({0, 0, 0});
        lines.push_back(&line);
        // Half the region offset shifts the start of the word: with an x offset of 1, a word at
        // column 2 is built from 2.5.
        line.Build(word.x, word.y, static_cast<float>(word.x) + 0.5f * WordRegionOffset.x,
                   static_cast<float>(word.y) + 0.5f * WordRegionOffset.y, word.direction);
        if (!word.visible_list.empty()) {
            line.ShowCellsAfterInit(word.visible_list);
        }
        // After a discarded record the list is empty, so this test fails for every line and only
        // the level's own visible cells show.
        if (k < progress.size() && !progress[k].empty()) {
            line.SetShownProgress(progress[k]);
        }
    }
}

void PlayUI::InitAfterBuild() {
    if (!LineWord::CellNeedDisplear) {
        for (const auto& [key, cell] : CellMap) {
            cell->InitStubs();
        }
    }
    // Solved lines are detached before the restore, which sorts cells by the number of lines they
    // still have.
    GameLevelController::Instance().board.DetachSolvedLines();
    RestoreCellStates();
    ScheduleAppearance();
}

void PlayUI::RestoreCellStates() {
    BoardModel& board = GameLevelController::Instance().board;
    isOldLevel = GameLevelController::isOldLevel(&curGameLevel);
    const std::optional<std::vector<Cell::SavedCellStruct>> saved =
        GameLevelController::Instance().GetLevelCrossProgress(curGameLevel.level);
    for (LineWord* line : lines) {
        for (Cell* cell : line->cells) {
            // Crossing lines share a cell, so one already initialised through an earlier line is
            // skipped.
            if (cell->isInited || cell->Model() == nullptr) {
                continue;
            }
            cell->Model()->canResponseBonus = !isOldLevel;
            const Cell::SavedCellStruct* state = nullptr;
            // Saved cell states count only for a level that is not old. A saved type of 0 is
            // treated like no entry, and the cell starts as on a new board.
            if (saved && !isOldLevel) {
                auto it = std::find_if(saved->begin(), saved->end(), [&](const auto& s) {
                    return s.row == cell->nRows && s.col == cell->nCols;
                });
                if (it != saved->end() && it->type != 0) {
                    state = &*it;
                }
            }
            if (state) {
                cell->InitFromSavedState(state->type);
                // A restored cell with no line left has already been collected; one that still
                // belongs to a line is active and waits for it.
                if (cell->LineCount() == 0) {
                    board.collectedFlowers.push_back(cell->index);
                } else {
                    board.activeCells.push_back(cell->index);
                }
            } else {
                cell->InitAfterMapBuild();
            }
        }
        // Runs after the loop above, so every cell of the line that has a model is initialised
        // before it fades.
        if (line->isShown()) {
            for (Cell* cell : line->cells) {
                cell->FadeOutFromLine(line, false);
            }
        }
    }
}

engine::Object& PlayUI::TimerOwner() {
    return UIManager::instance != nullptr ? UIManager::instance->GetObject() : GetObject();
}

void PlayUI::ScheduleAppearance() {
    engine::Object* owner = &TimerOwner();
    const float step = BoardGeometry::AppearStep(static_cast<int>(CellMap.size()));
    float delay = kAppearStart;
    for (const auto& [key, cell] : CellMap) {
        cell->SetFaceVisible(false);
        if (cell->StubsTR) {
            cell->StubsTR->SetActive(false);
        }
        cell->SetLetterVisible(false);
        // Looks up the play screen when the collection ends instead of capturing this one, which
        // may be gone by then.
        cell->onCollectFinish = [](Cell* c) {
            if (PlayUI* play = PlayUI::instance) {
                play->OnCellCollectFinish(c);
            }
        };
        // The timer can run on UIManager's object and outlast the cell, so it holds a handle and
        // checks it when it fires.
        engine::Handle<Cell> handle(cell);
        owner->Invoke(
            [handle] {
                Cell* c = handle.Get();
                // With the disappearing rule on, a cell whose lines are all solved stays hidden.
                if (!c || (c->LineCount() == 0 && LineWord::CellNeedDisplear)) {
                    return;
                }
                c->Appear();
            },
            delay);
        delay += step;
    }
}

void PlayUI::RemoveItem() {
    for (LineWord* line : lines) {
        // Cells go back first, because returning the line clears its list of cells.
        for (Cell* cell : line->cells) {
            CellPoolManager::Instance().DestroyItem(*cell);
        }
        LineWordPoolManager::Instance().DestroyItem(*line);
    }
    lines.clear();
}

// ---- callbacks from the board ------------------------------------------------

void PlayUI::OnCellCollectFinish(Cell* cell) {
    const float now = static_cast<float>(GetScene().GetTime().GameTime());
    Blog& report = Blog::Instance();
    // The board has already collected a gold cell's flower.
    if (cell->bonusType() == BackpackManager::ItemType::GoldFlower) {
        // CompletionFirstWait measures from this time. At game time 10 a flower sets 10.2 and a
        // key 9.9, so the flower counts as the later collection.
        lastCollectTime = now + 0.2f;
        report.collect_collection_3 += 1;
    } else if (cell->bonusType() == BackpackManager::ItemType::SilverKey) {
        lastCollectTime = now - 0.1f;
        report.collect_collection_2 += 1;
        report.earn_coin += cell->bonusCoins();
    }
}

void PlayUI::EnableCellClicked(bool enable) {
    // Armed, the finger button and the board sit above the overlay.
    engine::Object* holder = enable ? HammerCover : &GetObject();
    // Without a HammerCover nothing moves when arming, but the cell buttons below are still
    // switched. A part already under the right parent is left alone, so a repeated call does not
    // reorder it.
    if (holder != nullptr) {
        // The region goes back first: the button's index counts it.
        if (WordRegionTF != nullptr && WordRegionTF->Parent() != holder) {
            WordRegionTF->SetParent(holder, true);
            if (!enable) {
                WordRegionTF->SetSiblingIndex(kWordRegionSiblingIndex);
            }
        }
        if (HammerTF != nullptr && HammerTF->Parent() != holder) {
            HammerTF->SetParent(holder, true);
            if (!enable) {
                HammerTF->SetSiblingIndex(m_hammerSiblingIndex);
            }
        }
    }
    // Cell buttons are active only while the finger is armed, so they take no presses during
    // normal play.
    for (const auto& [key, cell] : CellMap) {
        if (cell->button) {
            cell->button->GetObject().SetActive(enable);
        }
    }
}

void PlayUI::OnHammerFinish() {
    // During the finger tutorial the finger stays armed; the count, the spent item, the tutorial
    // message and the save follow in either case.
    if (!TutorialManager::IsInHammertutorial()) {
        DisarmFinger();
    }
    Blog::Instance().finger += 1;
    BackpackManager::Instance().ConsumeItem(BackpackManager::ItemType::Finger, 1);
    TutorialManager::DealMessage(TutorialMessageType::CLICK_FINGRE_CELL);
    GameLevelController::Instance().SaveCurrentLevelProgress();
}

// Times run from the start: the first clip at 0.4 seconds, the looping one and the sparkles at
// 0.9, the closing clip queued at 1.2. The parts are tested after each wait, as a bare board may
// lack them.
engine::Routine PlayUI::PlayPassingWordStartAni() {
    co_await engine::WaitForSeconds{0.4f};
    if (PassingWord_Ani) {
        PassingWord_Ani->SetAnimation("tong_appear_01", false);
    }
    co_await engine::WaitForSeconds{0.5f};
    if (PassingWord_Ani) {
        PassingWord_Ani->SetAnimation("tong_appear_02", true);
    }
    if (AddWordParticles) {
        engine::Object& sparkles = AddWordParticles->GetObject();
        sparkles.SetActive(true);
        AddWordParticles->Play();
        engine::Handle<engine::Object> handle = sparkles.GetHandle();
        // Hides the sparkles 1.1 seconds after they start, which is after this routine has ended;
        // hence a timer and a handle.
        GetObject().Invoke(
            [handle] {
                if (engine::Object* o = handle.Get()) {
                    o->SetActive(false);
                }
            },
            1.1f);
    }
    co_await engine::WaitForSeconds{0.3f};
    if (PassingWord_Ani) {
        // The second clip was started as a loop; looping is turned off so that it can end and the
        // queued clip can follow.
        PassingWord_Ani->SetLooping(false);
        PassingWord_Ani->AddAnimation("tong_disappear", false);
    }
}
