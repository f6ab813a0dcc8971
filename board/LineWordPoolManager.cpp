#include "board/LineWordPoolManager.h"

#include <algorithm>

#include "board/BoardTemplates.h"
#include "board/LineWord.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"

LineWordPoolManager& LineWordPoolManager::Instance() {
    return engine::Context::Current().Get<LineWordPoolManager>();
}

void LineWordPoolManager::SetHolder(engine::Object* holder) {
    m_holder = holder;
}

std::size_t LineWordPoolManager::IdleCount() {
    std::erase_if(unUsedLineList, [](const engine::Handle<LineWord>& h) { return h.Expired(); });
    return unUsedLineList.size();
}

bool LineWordPoolManager::IsQueued(const LineWord& line) const {
    return std::any_of(unUsedLineList.begin(), unUsedLineList.end(),
                       [&](const engine::Handle<LineWord>& h) { return h.Get() == &line; });
}

LineWord& LineWordPoolManager::Make() {
    engine::Object& o = BoardTemplates::MakeLine(BoardTemplates::Holder(m_holder.Get()));
    ++m_made;
    return *o.GetComponent<LineWord>();
}

void LineWordPoolManager::Park(LineWord& line) {
    engine::Object& o = line.GetObject();
    o.SetParent(&BoardTemplates::Holder(m_holder.Get()), false);
    o.SetLocalPosition(parkedPosition);
}

LineWord& LineWordPoolManager::getItem() {
    while (!unUsedLineList.empty()) {
        LineWord* line = unUsedLineList.front().Get();
        unUsedLineList.pop_front();
        if (line) {
            line->GetObject().SetLocalPosition({0, 0, 0});
            return *line;
        }
    }
    return Make();
}

void LineWordPoolManager::DestroyItem(LineWord& line) {
    if (IsQueued(line)) {
        return;
    }
    // A reveal still running would walk cells that now belong to the pool.
    line.StopAllRoutines();
    std::erase(LineWord::ShowLineQueue(), &line);
    if (LineWord::currentActiveLine == &line) {
        LineWord::currentActiveLine = nullptr;
    }
    Park(line);
    line.answer.clear();
    line.cells.clear();
    line.isShown = false;
    line.numLetters = 0;
    unUsedLineList.emplace_back(&line);
}

void LineWordPoolManager::preLoad(int count) {
    for (int i = 0; i < count; ++i) {
        LineWord& line = Make();
        Park(line);
        unUsedLineList.emplace_back(&line);
    }
}
