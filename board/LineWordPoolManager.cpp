/*
 * Lends word lines to the board and takes them back for reuse. getItem hands out an idle line or
 * one built by Make, and DestroyItem strips a line of its board data before queueing it again. The
 * idle list holds handles rather than plain pointers, so a line destroyed elsewhere is noticed
 * instead of followed.
 */
#include "board/LineWordPoolManager.h"

#include "board/BoardTemplates.h"
#include "board/LineWord.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"

// The pool is process-wide, so its factory asks the live instance.
LineWordPoolManager::LineWordPoolManager()
    : unUsedLineList([] { return engine::Handle<LineWord>(&Instance().Make()); }) {}

LineWordPoolManager& LineWordPoolManager::Instance() {
    return engine::Context::Current().Get<LineWordPoolManager>();
}

void LineWordPoolManager::SetHolder(engine::Object* holder) {
    m_holder = holder;
}

// Drops the handles of destroyed lines first, or they would be counted as idle.
std::size_t LineWordPoolManager::IdleCount() {
    unUsedLineList.DropIf([](const engine::Handle<LineWord>& h) { return h.Expired(); });
    return unUsedLineList.IdleCount();
}

LineWord& LineWordPoolManager::Make() {
    engine::Object& o = BoardTemplates::Make(m_prefab, BoardTemplates::Holder(m_holder.Get()));
    ++m_made;
    return o.AddComponent<LineWord>();
}

void LineWordPoolManager::Park(LineWord& line) {
    engine::Object& o = line.GetObject();
    o.SetParent(&BoardTemplates::Holder(m_holder.Get()), false);
    o.SetLocalPosition(parkedPosition);
}

LineWord& LineWordPoolManager::getItem() {
    // Idle lines destroyed with their scene are skipped.
    for (;;) {
        // Once the list is empty the factory supplies a live line, so the loop ends. The line
        // still hangs under the holder; the caller must give it its new parent.
        if (LineWord* line = unUsedLineList.Get().Get()) {
            line->GetObject().SetLocalPosition({0, 0, 0});
            return *line;
        }
    }
}

void LineWordPoolManager::DestroyItem(LineWord& line) {
    // A second return of an idle line does nothing, so one line is not queued twice and lent to
    // two users.
    if (unUsedLineList.Contains(&line)) {
        return;
    }
    // A reveal still running would walk cells that now belong to the pool.
    line.StopAllRoutines();
    Park(line);
    line.Unbind();
    line.answer.clear();
    line.cells.clear();
    line.numLetters = 0;
    unUsedLineList.Release(&line);
}

void LineWordPoolManager::preLoad(int count) {
    for (int i = 0; i < count; ++i) {
        LineWord& line = Make();
        Park(line);
        unUsedLineList.Release(&line);
    }
}
