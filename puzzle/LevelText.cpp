/*
 * Turns JSON text into GameLevel structs with simdjson's on-demand parser and writes them back
 * through nlohmann's ordered JSON. ReadRecords and ParseLevel copy the text into a padded buffer
 * and pass it to ParseArray or ParseObject, where a Reader walks the fields and hands the first
 * error straight up. Parse is ReadRecords plus the layout check. On-demand values are read forward
 * out of the buffer, so the padded text and the thread's parser must stay untouched until the
 * structs are filled. The key names in the reading and writing halves must match for a level to
 * survive a round trip.
 */
#include "puzzle/LevelText.h"

#include <cstdint>
#include <limits>

#include <simdjson.h>
#include <spdlog/spdlog.h>

#include "puzzle/LevelCells.h"

namespace LevelText {
namespace {

using simdjson::error_code;
using simdjson::ondemand::value;

// Reads the on-demand values into plain structs; the first error code stops
// the whole read.
class Reader {
public:
    // Reads 64 bits first so that a number too wide for the field is caught and not wrapped:
    // 2147483648 parses as int64_t but returns NUMBER_OUT_OF_RANGE. On an error `out` keeps its
    // earlier value.
    error_code Int(value v, int32_t& out) {
        int64_t n = 0;
        if (auto err = v.get_int64().get(n)) {
            return err;
        }
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
            return simdjson::NUMBER_OUT_OF_RANGE;
        }
        out = static_cast<int32_t>(n);
        return simdjson::SUCCESS;
    }

    error_code Bool(value v, bool& out) { return v.get_bool().get(out); }

    error_code String(value v, std::string& out) {
        std::string_view s;
        if (auto err = v.get_string().get(s)) {
            return err;
        }
        // The view points into memory owned by the parser, which the next text reuses, so the
        // characters are copied out here.
        out.assign(s);
        return simdjson::SUCCESS;
    }

    // Reads an array by calling readItem(element, parsed) for each item. After an error `out` may
    // hold the items read so far; the callers drop the whole result then.
    template <typename T, typename ReadItem>
    error_code List(value v, std::vector<T>& out, ReadItem readItem) {
        simdjson::ondemand::array array;
        if (auto err = v.get_array().get(array)) {
            return err;
        }
        // Clearing first makes a repeated key replace the earlier list instead of adding to it.
        out.clear();
        for (auto item : array) {
            value element;
            if (auto err = item.get(element)) {
                return err;
            }
            // A fresh item each round, so keys missing from one object show their defaults and not
            // the previous object's values.
            T parsed{};
            if (auto err = readItem(element, parsed)) {
                return err;
            }
            out.push_back(std::move(parsed));
        }
        return simdjson::SUCCESS;
    }

    // Calls onField(key, value) for every field of an object.
    template <typename OnField>
    error_code Object(value v, OnField onField) {
        simdjson::ondemand::object object;
        if (auto err = v.get_object().get(object)) {
            return err;
        }
        // Fields arrive in document order and each is matched by name, which is why key order does
        // not matter and why, for a repeated number or string, the last one wins.
        for (auto field : object) {
            std::string_view key;
            if (auto err = field.unescaped_key().get(key)) {
                return err;
            }
            value fieldValue;
            if (auto err = field.value().get(fieldValue)) {
                return err;
            }
            if (auto err = onField(key, fieldValue)) {
                return err;
            }
        }
        return simdjson::SUCCESS;
    }

    error_code Connect(value v, WordConnect& out) {
        return Object(v, [&](std::string_view key, value field) -> error_code {
            if (key == "coins")
                return Int(field, out.coins);
            if (key == "x")
                return Int(field, out.x);
            if (key == "y")
                return Int(field, out.y);
            // An unknown key counts as success with its value left unread; the on-demand iteration
            // steps over it to the next field.
            return simdjson::SUCCESS;
        });
    }

    error_code Word(value v, WordStruct& out) {
        return Object(v, [&](std::string_view key, value field) -> error_code {
            if (key == "word")
                return String(field, out.word);
            if (key == "x")
                return Int(field, out.x);
            if (key == "y")
                return Int(field, out.y);
            if (key == "direction")
                return Int(field, out.direction);
            if (key == "visible_list") {
                return List(field, out.visible_list,
                            [this](value e, int32_t& n) { return Int(e, n); });
            }
            return simdjson::SUCCESS;
        });
    }

    error_code Level(value v, GameLevel& out) {
        return Object(
            v, [&](std::string_view key, value field) { return LevelField(key, field, out); });
    }

private:
    // Its return type is deduced, so it has to stay defined above LevelField, which uses it. The
    // lambda holds `this` and is used up within the List call it is passed to.
    auto ConnectReader() {
        return [this](value e, WordConnect& c) { return Connect(e, c); };
    }

    error_code LevelField(std::string_view key, value field, GameLevel& out) {
        if (key == "width")
            return Int(field, out.width);
        if (key == "height")
            return Int(field, out.height);
        if (key == "letters")
            return String(field, out.letters);
        if (key == "level")
            return Int(field, out.level);
        if (key == "stage")
            return Int(field, out.stage);
        if (key == "levelInStage")
            return Int(field, out.levelInStage);
        if (key == "isHardLevel")
            return Bool(field, out.isHardLevel);
        if (key == "maxConnection2Cnt")
            return Int(field, out.maxConnection2Cnt);
        if (key == "maxConnection3Cnt")
            return Int(field, out.maxConnection3Cnt);
        if (key == "connection2")
            return List(field, out.connection2, ConnectReader());
        if (key == "connection3")
            return List(field, out.connection3, ConnectReader());
        if (key == "words") {
            return List(field, out.words, [this](value e, WordStruct& w) { return Word(e, w); });
        }
        if (key == "extraWords") {
            return List(field, out.extraWords,
                        [this](value e, std::string& s) { return String(e, s); });
        }
        if (key == "date")
            return String(field, out.date);
        if (key == "bDailyPuzzle")
            return Bool(field, out.bDailyPuzzle);
        return simdjson::SUCCESS;
    }
};

// The on-demand document reports no location once every token is consumed.
bool AtEnd(simdjson::ondemand::document& doc) {
    return doc.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

// Reusing one parser keeps its buffers allocated between texts. Starting a new text invalidates
// the previous document, so a thread can have only one document open at a time.
simdjson::ondemand::parser& ThreadParser() {
    thread_local simdjson::ondemand::parser parser;
    return parser;
}

// Appends to `levels` as it goes, so after an error the vector may hold the levels before the bad
// one; ReadRecords returns nothing in that case.
error_code ParseArray(const simdjson::padded_string& padded, std::vector<GameLevel>& levels) {
    simdjson::ondemand::document doc;
    if (auto err = ThreadParser().iterate(padded).get(doc)) {
        return err;
    }
    simdjson::ondemand::array array;
    if (auto err = doc.get_array().get(array)) {
        return err;
    }
    Reader reader;
    for (auto item : array) {
        value element;
        if (auto err = item.get(element)) {
            return err;
        }
        GameLevel level;
        if (auto err = reader.Level(element, level)) {
            return err;
        }
        levels.push_back(std::move(level));
    }
    // Checked only after the loop has consumed the array: in "[] 5" the array ends well, but the 5
    // is still there and the text is refused.
    return AtEnd(doc) ? simdjson::SUCCESS : simdjson::TRAILING_CONTENT;
}

error_code ParseObject(const simdjson::padded_string& padded, GameLevel& level) {
    simdjson::ondemand::document doc;
    if (auto err = ThreadParser().iterate(padded).get(doc)) {
        return err;
    }
    value root;
    // A bare number or string as the root is refused here, while a root array gets through and
    // fails in Object, which asks for an object.
    if (auto err = doc.get_value().get(root)) {
        return err;
    }
    if (auto err = Reader().Level(root, level)) {
        return err;
    }
    return AtEnd(doc) ? simdjson::SUCCESS : simdjson::TRAILING_CONTENT;
}

// ordered_json keeps insertion order, so the order of these assignments is the key order in the
// written text.
nlohmann::ordered_json ConnectJson(const WordConnect& c) {
    nlohmann::ordered_json j;
    j["coins"] = c.coins;
    j["x"] = c.x;
    j["y"] = c.y;
    return j;
}

nlohmann::ordered_json WordJson(const WordStruct& w) {
    nlohmann::ordered_json j;
    j["word"] = w.word;
    j["x"] = w.x;
    j["y"] = w.y;
    j["direction"] = w.direction;
    j["visible_list"] = w.visible_list;
    return j;
}

nlohmann::ordered_json ConnectList(const std::vector<WordConnect>& list) {
    // Starts as an explicit array so that an empty list is written as [] and not as null, which
    // List would refuse on reading.
    auto array = nlohmann::ordered_json::array();
    for (const auto& c : list) {
        array.push_back(ConnectJson(c));
    }
    return array;
}

// An indent of -1 puts everything on one line. The replace handler writes U+FFFD for invalid
// UTF-8, where the default handler would throw.
std::string Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::optional<std::vector<GameLevel>> ReadRecords(std::string_view text) {
    // simdjson reads a little past the end of its input, so the text is copied into a buffer with
    // padding.
    const simdjson::padded_string padded(text);
    std::vector<GameLevel> levels;
    if (auto err = ParseArray(padded, levels)) {
        spdlog::debug("level text ignored: {}", simdjson::error_message(err));
        return std::nullopt;
    }
    // A text of "[]" arrives here and gives an empty list, which callers can tell from the nothing
    // of a malformed text.
    return levels;
}

std::optional<std::vector<GameLevel>> Parse(std::string_view text) {
    auto levels = ReadRecords(text);
    if (!levels) {
        return std::nullopt;
    }
    // One level that cannot be laid out rejects the whole set, so a caller never receives a list
    // with gaps.
    for (const GameLevel& level : *levels) {
        if (auto fault = LevelCells::LayoutFault(level)) {
            spdlog::debug("level text ignored: level {} cannot be laid out: {}", level.level,
                          *fault);
            return std::nullopt;
        }
    }
    return levels;
}

std::optional<GameLevel> ParseLevel(std::string_view text) {
    const simdjson::padded_string padded(text);
    GameLevel level;
    if (auto err = ParseObject(padded, level)) {
        spdlog::debug("level object ignored: {}", simdjson::error_message(err));
        return std::nullopt;
    }
    // ParseLevel does not pass through Parse, so it makes the layout check itself.
    if (auto fault = LevelCells::LayoutFault(level)) {
        spdlog::debug("level object ignored: level {} cannot be laid out: {}", level.level, *fault);
        return std::nullopt;
    }
    return level;
}

// Every field is written, even at its default, so the text does not depend on the defaults of
// GameLevel. A new field needs a line here and one in Reader::LevelField.
nlohmann::ordered_json ToJson(const GameLevel& level) {
    nlohmann::ordered_json j;
    j["width"] = level.width;
    j["height"] = level.height;
    j["letters"] = level.letters;
    j["level"] = level.level;
    j["stage"] = level.stage;
    j["levelInStage"] = level.levelInStage;
    j["isHardLevel"] = level.isHardLevel;
    j["maxConnection2Cnt"] = level.maxConnection2Cnt;
    j["maxConnection3Cnt"] = level.maxConnection3Cnt;
    j["connection2"] = ConnectList(level.connection2);
    j["connection3"] = ConnectList(level.connection3);
    auto words = nlohmann::ordered_json::array();
    for (const auto& w : level.words) {
        words.push_back(WordJson(w));
    }
    j["words"] = std::move(words);
    j["extraWords"] = level.extraWords;
    j["date"] = level.date;
    j["bDailyPuzzle"] = level.bDailyPuzzle;
    return j;
}

std::string Write(const std::vector<GameLevel>& levels) {
    std::string out = "[";
    for (size_t i = 0; i < levels.size(); ++i) {
        // The separator goes before each level, so none trails the last: two levels give "[", the
        // first level, ",", the second and "]", with line breaks between.
        out += i == 0 ? "\n" : ",\n";
        out += WriteLevel(levels[i]);
    }
    out += "\n]\n";
    return out;
}

// JSON escapes line breaks inside strings, so the result stays on one line whatever the level's
// texts contain.
std::string WriteLevel(const GameLevel& level) {
    return Dump(ToJson(level));
}

}  // namespace LevelText
