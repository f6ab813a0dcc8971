#include "puzzle/BoardModel.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Utf8.h"
#include "puzzle/LevelProgress.h"

namespace {

using ItemType = BackpackManager::ItemType;

constexpr int kRising = 4;
constexpr int kFalling = 5;

}  // namespace

int BoardModel::FindCheckableLine(std::string_view upperWord) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].answer == upperWord && lines[i].checkable) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int BoardModel::AutoAnswerLine() const {
    for (const ItemType bonus : {ItemType::GoldFlower, ItemType::SilverKey}) {
        const auto cell = std::find_if(activeCells.begin(), activeCells.end(), [&](int c) {
            return cells[static_cast<std::size_t>(c)].bonus.type == bonus;
        });
        if (cell == activeCells.end()) {
            continue;
        }
        for (const int line : cells[static_cast<std::size_t>(*cell)].lines) {
            if (!lines[static_cast<std::size_t>(line)].shown) {
                return line;
            }
        }
    }
    // A repeated answer counts once: its first line stands for all of them.
    for (const BoardLine& line : lines) {
        const auto first = std::find_if(lines.begin(), lines.end(), [&line](const BoardLine& l) {
            return l.answer == line.answer;
        });
        if (!first->shown) {
            return static_cast<int>(first - lines.begin());
        }
    }
    return -1;
}

int BoardModel::NextUnsolvedLine(int except) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].shown && static_cast<int>(i) != except) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool BoardModel::IsComplete() const {
    return std::all_of(lines.begin(), lines.end(),
                       [](const BoardLine& line) { return line.shownFinish; });
}

int BoardModel::LetterHintLine() const {
    const auto firstLetterShown = [this](const BoardLine& line) {
        return !line.cells.empty() && cells[static_cast<std::size_t>(line.cells.front())].shown;
    };
    const auto fresh = std::find_if(lines.begin(), lines.end(), [&](const BoardLine& line) {
        return !line.shown && !firstLetterShown(line);
    });
    if (fresh != lines.end()) {
        return static_cast<int>(fresh - lines.begin());
    }
    return NextUnsolvedLine(-1);
}

int BoardModel::NextHintLine(int current) const {
    return activeCells.empty() ? NextUnsolvedLine(-1) : ActiveHintLine(current);
}

int BoardModel::FirstActiveCell(ItemType bonus) const {
    const auto found = std::find_if(activeCells.begin(), activeCells.end(), [&](int c) {
        const BoardCell& cell = cells[static_cast<std::size_t>(c)];
        return cell.bonus.type == bonus && !cell.lines.empty();
    });
    return found != activeCells.end() ? *found : -1;
}

int BoardModel::ActiveHintLine(int current) const {
    int cell = FirstActiveCell(ItemType::GoldFlower);
    if (cell < 0) {
        cell = FirstActiveCell(ItemType::SilverKey);
    }
    if (cell < 0) {
        return -1;
    }
    int horizontal = -1;
    int falling = -1;
    int rising = -1;
    for (const int line : cells[static_cast<std::size_t>(cell)].lines) {
        const int direction = lines[static_cast<std::size_t>(line)].direction;
        int& slot = direction == kRising ? rising : (direction == kFalling ? falling : horizontal);
        slot = line;
    }
    // Later candidates win: a rising diagonal over a falling one over a row.
    for (const int candidate : {horizontal, falling, rising}) {
        if (candidate >= 0 && !lines[static_cast<std::size_t>(candidate)].shown) {
            current = candidate;
        }
    }
    return current;
}

std::vector<SavedCellStruct> BoardModel::CrossStates() const {
    std::vector<SavedCellStruct> states;
    states.reserve(activeCells.size() + collectedFlowers.size());
    for (const std::vector<int>* list : {&activeCells, &collectedFlowers}) {
        for (const int c : *list) {
            const BoardCell& cell = cells[static_cast<std::size_t>(c)];
            states.push_back({cell.col, cell.row, static_cast<int>(cell.bonus.type)});
        }
    }
    return states;
}

std::vector<std::string> BoardModel::ShownProgress() const {
    std::vector<std::string> entries;
    entries.reserve(lines.size());
    for (const BoardLine& line : lines) {
        std::vector<bool> cellsShown;
        cellsShown.reserve(line.cells.size());
        for (const int c : line.cells) {
            cellsShown.push_back(cells[static_cast<std::size_t>(c)].shown);
        }
        entries.push_back(LevelProgress::EncodeLine(cellsShown, line.shown));
    }
    return entries;
}

std::vector<int> BoardModel::LengthsLeft() const {
    std::vector<int> lengths;
    for (const BoardLine& line : lines) {
        const int length = static_cast<int>(engine::utf8::Length(line.answer));
        if (!line.shown && std::find(lengths.begin(), lengths.end(), length) == lengths.end()) {
            lengths.push_back(length);
        }
    }
    return lengths;
}

std::string BoardModel::WriteCrossStates(const std::vector<SavedCellStruct>& states) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SavedCellStruct& saved : states) {
        list.push_back({{"col", saved.col}, {"row", saved.row}, {"type", saved.type}});
    }
    return list.dump();
}

std::optional<std::vector<SavedCellStruct>> BoardModel::ReadCrossStates(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_array()) {
        engine::log::Debug("crossing states are not a list: {}", text);
        return std::nullopt;
    }
    std::vector<SavedCellStruct> states;
    for (const auto& entry : parsed) {
        const auto number = [&entry](const char* name) {
            const auto field = entry.is_object() ? entry.find(name) : entry.end();
            return field != entry.end() && field->is_number_integer() ? field->get<int>() : 0;
        };
        states.push_back({number("col"), number("row"), number("type")});
    }
    return states;
}

BonusProgress BoardModel::InitialBonus(std::size_t lineCount) {
    const ItemType type = lineCount == 2   ? ItemType::SilverKey
                          : lineCount == 3 ? ItemType::GoldFlower
                                           : ItemType::None;
    return {type, BonusState::Normal, static_cast<int>(lineCount)};
}

BonusStep BoardModel::SolveLineThrough(BonusProgress& bonus) {
    bonus.countLeft -= 1;
    if (bonus.type == ItemType::None) {
        return BonusStep::None;
    }
    switch (bonus.state) {
        case BonusState::Normal:
            bonus.state = BonusState::Active;
            return BonusStep::Activate;
        case BonusState::Active:
            if (bonus.countLeft > 0) {
                return BonusStep::Advance;
            }
            bonus.state = BonusState::Finish;
            return BonusStep::Finish;
        default:
            return BonusStep::None;
    }
}
