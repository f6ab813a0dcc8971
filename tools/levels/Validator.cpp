/*
 * Checks the JSON text of a level set and gathers the faults in a list. ValidateLevelSet hands the
 * text to a Checker, whose Run goes through the shape of the objects, the game's record reader,
 * each level by itself and then the rules across the set. Faults of shape end the run early,
 * because the later checks work on typed records. Faults collect in m_issues and figures in the
 * caller's SetReport, and the share check depends on counts made while the levels were checked.
 * Faults of the whole set carry level number 0.
 */
#include "tools/levels/Validator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <queue>

#include <nlohmann/json.hpp>

#include "engine/io/Utf8.h"
#include "puzzle/LevelCells.h"
#include "puzzle/LevelText.h"
#include "tools/levels/Text.h"

namespace wordtool::levels {
namespace {

using nlohmann::json;

// An exclusive bound for x: columns 0 to 99 are allowed, so a width of 100 still passes.
constexpr int32_t kMaxColumns = 100;
constexpr size_t kMinAnswers = 4;
constexpr size_t kMaxAnswers = 9;
constexpr size_t kMinWheel = 4;
constexpr size_t kMaxWheel = 8;
// Stage sizes are held to these limits, both inclusive, in regular sets; daily sets are exempt.
constexpr int32_t kMinStageSize = 10;
constexpr int32_t kMaxStageSize = 20;

// Connects and Words stand for arrays of objects with key tables of their own, so checking them
// recurses through ListOf into CheckObject.
enum class Kind { Int, Bool, String, IntList, StringList, Connects, Words };

struct Key {
    const char* name;
    Kind kind;
};

// The tables are read both ways: a listed key that is absent and a present key that is not listed
// are both faults. A key added here becomes mandatory in every level.
constexpr Key kLevelKeys[] = {
    {"width", Kind::Int},
    {"height", Kind::Int},
    {"letters", Kind::String},
    {"level", Kind::Int},
    {"stage", Kind::Int},
    {"levelInStage", Kind::Int},
    {"isHardLevel", Kind::Bool},
    {"maxConnection2Cnt", Kind::Int},
    {"maxConnection3Cnt", Kind::Int},
    {"connection2", Kind::Connects},
    {"connection3", Kind::Connects},
    {"words", Kind::Words},
    {"extraWords", Kind::StringList},
    {"date", Kind::String},
    {"bDailyPuzzle", Kind::Bool},
};
constexpr Key kWordKeys[] = {{"word", Kind::String},
                             {"x", Kind::Int},
                             {"y", Kind::Int},
                             {"direction", Kind::Int},
                             {"visible_list", Kind::IntList}};
constexpr Key kConnectKeys[] = {{"coins", Kind::Int}, {"x", Kind::Int}, {"y", Kind::Int}};

// Holds references to the options and the report, so both must outlive it. Issues add up over the
// object's life, hence one Checker for each run.
class Checker {
public:
    Checker(const ValidateOptions& options, SetReport& report)
        : m_options(options), m_report(report) {}

    std::vector<ValidationIssue> Run(std::string_view text) {
        const json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_array()) {
            Report(0, "json", "not a JSON array");
            return m_issues;
        }
        bool wellFormed = true;
        for (size_t i = 0; i < doc.size(); ++i) {
            // Using &= keeps the loop going after a fault, so all elements are examined. The
            // number passed is the position in the array, starting at 1, because the level key
            // itself may be missing or of the wrong type.
            wellFormed &= CheckObject(static_cast<int32_t>(i + 1), doc[i], kLevelKeys);
        }
        if (!wellFormed) {
            return m_issues;
        }
        auto levels = LevelText::ReadRecords(text);
        if (!levels) {
            Report(0, "json", "the game's parser rejects the text");
            return m_issues;
        }
        for (const auto& level : *levels) {
            CheckLevel(level);
        }
        CheckSet(*levels);
        // Must follow the loop over the levels, which adds up the word counts judged here.
        CheckConfirmed();
        CheckVariety(*levels);
        // The rules above name the layout faults; none may pass what the game refuses.
        if (m_issues.empty() && !LevelText::Parse(text)) {
            Report(0, "json", "the game's parser rejects the text");
        }
        return m_issues;
    }

private:
    void Report(int32_t level, std::string rule, std::string message) {
        m_issues.push_back({level, std::move(rule), std::move(message)});
    }

    static bool IsInt32(const json& v) {
        if (!v.is_number_integer()) {
            return false;
        }
        const auto n = v.get<int64_t>();
        // A JSON integer above the int64 range turns negative in the conversion:
        // 18446744073709551615 becomes -1 and would pass the range test. An unsigned value that
        // reads as negative is therefore refused.
        return n >= INT32_MIN && n <= INT32_MAX && (!v.is_number_unsigned() || n >= 0);
    }

    bool TypeFits(int32_t level, const json& v, Kind kind) {
        switch (kind) {
            case Kind::Int:
                return IsInt32(v);
            case Kind::Bool:
                return v.is_boolean();
            case Kind::String:
                return v.is_string();
            case Kind::IntList:
                return v.is_array() && std::all_of(v.begin(), v.end(), IsInt32);
            case Kind::StringList:
                return v.is_array() &&
                       std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); });
            // The nested objects report their own faults, and a false result here makes the caller
            // add a "wrong type" report for the list as a whole.
            case Kind::Connects:
                return ListOf(level, v, kConnectKeys);
            case Kind::Words:
                return ListOf(level, v, kWordKeys);
        }
        return false;
    }

    template <size_t N>
    bool ListOf(int32_t level, const json& v, const Key (&keys)[N]) {
        if (!v.is_array()) {
            return false;
        }
        bool ok = true;
        for (const auto& item : v) {
            // The call stands on the right of &=, so later items are still checked after a bad
            // one.
            ok &= CheckObject(level, item, keys);
        }
        return ok;
    }

    // Returns false on any fault but carries on through the remaining keys, so one run names them
    // all. Something that is not an object ends the check at once, since it has no keys to look
    // at.
    template <size_t N>
    bool CheckObject(int32_t level, const json& v, const Key (&keys)[N]) {
        if (!v.is_object()) {
            Report(level, "types", "an element is not an object");
            return false;
        }
        bool ok = true;
        for (const auto& key : keys) {
            auto it = v.find(key.name);
            if (it == v.end()) {
                Report(level, "keys", std::string("missing key ") + key.name);
                ok = false;
            } else if (!TypeFits(level, *it, key.kind)) {
                Report(level, "types", std::string("wrong type for ") + key.name);
                ok = false;
            }
        }
        for (const auto& [name, value] : v.items()) {
            const bool known = std::any_of(std::begin(keys), std::end(keys),
                                           [&](const Key& k) { return name == k.name; });
            if (!known) {
                Report(level, "keys", "unknown key " + name);
                ok = false;
            }
        }
        return ok;
    }

    // Text that does not decode is reported and comes back empty, so the checks that follow still
    // run and may add faults of their own.
    std::u32string Chars(int32_t level, const std::string& text) {
        auto decoded = Decode(text);
        if (!decoded) {
            Report(level, "utf8", "not UTF-8: " + text);
            return {};
        }
        return *decoded;
    }

    void CheckLevel(const GameLevel& level) {
        const int32_t n = level.level;
        // The wheel is stored in capitals and the answers in lower case; from here on both are
        // compared in lower case.
        const std::u32string wheel = ToLower(Chars(n, level.letters));
        if (wheel.size() < kMinWheel || wheel.size() > kMaxWheel) {
            Report(n, "letters", "the wheel has " + std::to_string(wheel.size()) + " letters");
        }
        // Lowering and raising the letters again must give back the original, so a single
        // lower-case letter in the wheel is enough to fail.
        if (Chars(n, level.letters) != ToUpper(wheel)) {
            Report(n, "letters", "wheel letters are not upper case");
        }
        CheckAlphabet(n, wheel, "wheel");
        std::vector<std::u32string> answers;
        for (const auto& word : level.words) {
            // Answers are collected in lower case for CheckExtras, which needs the whole list
            // before it can judge an extra word.
            answers.push_back(CheckAnswer(n, word, wheel));
        }
        if (level.words.size() < kMinAnswers || level.words.size() > kMaxAnswers) {
            Report(n, "answer-count", std::to_string(level.words.size()) + " answers");
        }
        CheckExtras(level, wheel, answers);
        CheckBoard(level);
    }

    // Does nothing when no language is given. It stops at the first foreign letter, so a word is
    // reported once however many it has.
    void CheckAlphabet(int32_t level, const std::u32string& word, const std::string& what) {
        if (!m_options.language) {
            return;
        }
        for (char32_t c : word) {
            if (m_options.language->letters.find(c) == std::u32string::npos) {
                Report(level, "alphabet", what + " " + Encode(word) + " has a foreign letter");
                return;
            }
        }
    }

    // Uses each wheel letter at most once by striking it from a copy: from "aelst" the word
    // "least" can be spelt, but "steel" fails at its second e.
    static bool Spellable(const std::u32string& word, const std::u32string& wheel) {
        std::u32string left = wheel;
        for (char32_t c : word) {
            const auto at = left.find(c);
            if (at == std::u32string::npos) {
                return false;
            }
            left.erase(at, 1);
        }
        return true;
    }

    // Case is a fault of its own; the other tests use the lowered word, so a capital does not also
    // show up as a spelling or blocklist fault. The lowered word is returned for the comparison
    // with the extras.
    std::u32string CheckAnswer(int32_t n, const WordStruct& word, const std::u32string& wheel) {
        const std::u32string chars = Chars(n, word.word);
        const std::string shown = Encode(chars);
        if (chars != ToLower(chars)) {
            Report(n, "word", "answer " + shown + " is not lower case");
        }
        if (chars.size() < 3) {
            Report(n, "word", "answer " + shown + " is shorter than three letters");
        }
        if (!Spellable(ToLower(chars), wheel)) {
            Report(n, "spellable", "answer " + shown + " cannot be spelt from the wheel");
        }
        if (m_options.blocklist.contains(ToLower(chars))) {
            Report(n, "blocklist", "answer " + shown + " is blocklisted");
        }
        CheckAlphabet(n, ToLower(chars), "answer");
        Count(m_report.answers, ToLower(chars));
        if (word.direction != WordStruct::kHorizontal && word.direction != WordStruct::kRising &&
            word.direction != WordStruct::kFalling) {
            Report(n, "direction",
                   "answer " + shown + " has direction " + std::to_string(word.direction));
        }
        // Revealed positions count from 1: a five-letter answer accepts 1 to 5, and 0 is a fault.
        for (int32_t p : word.visible_list) {
            if (p < 1 || p > static_cast<int32_t>(chars.size())) {
                Report(n, "visible-list",
                       "answer " + shown + " reveals letter " + std::to_string(p));
            }
        }
        return ToLower(chars);
    }

    void CheckExtras(const GameLevel& level, const std::u32string& wheel,
                     const std::vector<std::u32string>& answers) {
        const int32_t n = level.level;
        // A set smaller than the list means that some answer occurs more than once; the fault is
        // reported once for the level.
        std::set<std::u32string> answerSet(answers.begin(), answers.end());
        if (answerSet.size() != answers.size()) {
            Report(n, "duplicate-answer", "an answer appears twice");
        }
        // An extra word must be as long as some answer: with answers of 3, 4 and 5 letters, an
        // extra word of 6 is a fault.
        std::set<size_t> lengths;
        for (const auto& a : answers) {
            lengths.insert(a.size());
        }
        std::set<std::u32string> seen;
        for (const auto& extra : level.extraWords) {
            // Unlike answers, extra words are compared as written, so one with a capital can fail
            // the spelling test as well as the case test.
            const std::u32string chars = Chars(n, extra);
            if (chars != ToLower(chars)) {
                Report(n, "extra-case", "extra word " + extra + " is not lower case");
            }
            if (!Spellable(chars, wheel)) {
                Report(n, "extra-spellable", "extra word " + extra + " cannot be spelt");
            }
            if (answerSet.contains(chars)) {
                Report(n, "extra-answer", "extra word " + extra + " is an answer");
            }
            if (!lengths.contains(chars.size())) {
                Report(n, "extra-length", "extra word " + extra + " has no answer's length");
            }
            if (!seen.insert(chars).second) {
                Report(n, "extra-duplicate", "extra word " + extra + " appears twice");
            }
            if (m_options.blocklist.contains(chars)) {
                Report(n, "blocklist", "extra word " + extra + " is blocklisted");
            }
            CheckAlphabet(n, chars, "extra word");
            Count(m_report.extras, chars);
        }
    }

    // Counts uses, not distinct words: a word found in three levels adds three. Without a second
    // list the counts stay as they are.
    void Count(WordShare& share, const std::u32string& word) const {
        if (m_options.confirmed) {
            ++share.words;
            share.confirmed += m_options.confirmed->contains(word) ? 1 : 0;
        }
    }

    void CheckConfirmed() {
        if (!m_options.confirmed) {
            return;
        }
        // Answers and extras are judged apart, so a good share in one cannot make up for a poor
        // one in the other.
        for (const auto& [share, what] :
             {std::pair{&m_report.answers, "answers"}, std::pair{&m_report.extras, "extras"}}) {
            if (share->Share() < kMinConfirmed) {
                Report(0, "second-list",
                       std::to_string(share->words - share->confirmed) + " of " +
                           std::to_string(share->words) + " " + what +
                           " are missing from the second word list");
            }
        }
    }

    // What two levels are compared by. The letters are sorted, so the wheels "TALE" and "LATE"
    // count as the same.
    struct Fingerprint {
        std::u32string letters;
        std::set<std::u32string> answers;
    };

    Fingerprint FingerprintOf(const GameLevel& level) {
        Fingerprint f{Signature(ToLower(Chars(level.level, level.letters))), {}};
        for (const auto& word : level.words) {
            f.answers.insert(ToLower(Chars(level.level, word.word)));
        }
        return f;
    }

    // Zero means that no pair has been found yet. It cannot be a real distance, because a level is
    // compared with earlier ones and the distance is at least 1.
    static void Closest(int32_t& closest, int32_t distance) {
        if (closest == 0 || distance < closest) {
            closest = distance;
        }
    }

    void CheckVariety(const std::vector<GameLevel>& levels) {
        if (!m_options.variety || levels.empty()) {
            return;
        }
        std::vector<Fingerprint> prints;
        for (const auto& level : levels) {
            prints.push_back(FingerprintOf(level));
        }
        for (size_t i = 0; i < prints.size(); ++i) {
            // Looks back over at most kReportDistance levels. The test before the subtraction
            // keeps the unsigned index from wrapping round near the start of the set.
            const size_t from = i > static_cast<size_t>(kReportDistance) ? i - kReportDistance : 0;
            for (size_t j = from; j < i; ++j) {
                // Distances are counted in places within the array, while the messages name the
                // levels by their own numbers.
                const auto distance = static_cast<int32_t>(i - j);
                const int32_t n = levels[i].level;
                const std::string other = std::to_string(levels[j].level);
                if (prints[i].letters == prints[j].letters) {
                    // The closest repeat is recorded for the whole window, but it becomes a fault
                    // only within kRepeatDistance.
                    Closest(m_report.closestSameLetters, distance);
                    if (distance <= kRepeatDistance) {
                        Report(n, "repeat-letters", "the wheel of level " + other + " again");
                    }
                }
                if (ShareHalf(prints[i].answers, prints[j].answers)) {
                    Closest(m_report.closestSameAnswers, distance);
                    if (distance <= kRepeatDistance) {
                        Report(n, "repeat-answers", "half the answers of level " + other);
                    }
                }
            }
        }
        CheckGrowth(levels);
    }

    // Runs as part of CheckVariety, so firstFiveLetters is filled in only when that option is on;
    // it stays 0 if no wheel reaches five letters.
    void CheckGrowth(const std::vector<GameLevel>& levels) {
        for (const auto& level : levels) {
            const size_t size = Chars(level.level, level.letters).size();
            if (size >= 5 && m_report.firstFiveLetters == 0) {
                m_report.firstFiveLetters = level.level;
            }
            // Daily levels are exempt, as their wheels need not grow along the set.
            if (!level.bDailyPuzzle && size < 5 && level.level > kLastFourLetters) {
                Report(level.level, "wheel-growth", "a four-letter wheel after the first stages");
            }
        }
        const auto count = static_cast<int32_t>(levels.size());
        const int32_t first = m_report.firstFiveLetters;
        // A set with fewer than kFiveLettersBy levels is too short to be held to this rule. The
        // first level decides whether the set counts as daily.
        if (!levels.front().bDailyPuzzle && count >= kFiveLettersBy &&
            (first == 0 || first > kFiveLettersBy)) {
            Report(0, "wheel-growth",
                   "no five-letter wheel by level " + std::to_string(kFiveLettersBy));
        }
    }

    // What the words crossing in one cell add up to: the letter of the first word placed there,
    // the number of words, and one bit for each direction used.
    struct CellUse {
        char32_t letter = 0;
        int32_t words = 0;
        uint8_t directions = 0;
    };

    // Rising gives 2, falling 4 and all else 1, so an unknown direction, which CheckAnswer
    // reports, is treated like a horizontal one here.
    static uint8_t DirectionBit(int32_t direction) {
        return direction == WordStruct::kRising ? 2 : direction == WordStruct::kFalling ? 4 : 1;
    }

    // Lays the words out cell by cell and then checks the finished map. The three checks at the
    // end rely on `cells` and `wordCells` being complete, which is why a letter outside the board
    // ends the method.
    void CheckBoard(const GameLevel& level) {
        const int32_t n = level.level;
        if (level.width > kMaxColumns) {
            Report(n, "inside", "width " + std::to_string(level.width) + " is not below 100");
        }
        std::map<int32_t, CellUse> cells;
        std::vector<std::vector<int32_t>> wordCells;
        int32_t maxX = -1, maxY = -1, minX = INT32_MAX, minY = INT32_MAX;
        for (const auto& word : level.words) {
            const std::u32string chars = ToLower(Chars(n, word.word));
            const auto positions = LevelCells::WordCells(word);
            // One entry is added for each word, so the indexes of wordCells match those of
            // level.words.
            auto& keys = wordCells.emplace_back();
            // Both lengths bound the loop, so a word that failed to decode, and is empty, places
            // no letters.
            for (size_t i = 0; i < positions.size() && i < chars.size(); ++i) {
                const CellPos p = positions[i];
                // Tested before the cell key is made: a key folds x and y into one number, and an
                // x beyond the row could name a cell of another row.
                if (p.x < 0 || p.y < 0 || p.x >= level.width || p.y >= level.height ||
                    p.x >= kMaxColumns) {
                    Report(n, "inside", "a letter of " + word.word + " lies outside the board");
                    return;
                }
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                const int32_t key = LevelCells::CellKey(p.x, p.y);
                keys.push_back(key);
                CellUse& use = cells[key];
                const uint8_t bit = DirectionBit(word.direction);
                // The first word sets the letter and later ones are compared with it, so each word
                // that disagrees gives a report.
                if (use.words > 0 && use.letter != chars[i]) {
                    Report(n, "crossing-letter", "crossing at " + Where(p) + " has two letters");
                }
                // Two words of one direction that share a cell lie on the same line and overlap.
                // With three directions, a proper cell holds at most three words, which is where
                // the two-way and three-way lists come from.
                if ((use.directions & bit) != 0) {
                    Report(n, "same-direction", "two words of one direction share " + Where(p));
                }
                if (use.words == 0) {
                    use.letter = chars[i];
                }
                use.directions = static_cast<uint8_t>(use.directions | bit);
                ++use.words;
            }
        }
        // Without words there is no extent to measure, and CheckConnected needs a first word to
        // start from.
        if (level.words.empty()) {
            return;
        }
        // The letters must touch all four edges: a width of 7 demands a letter in column 0 and one
        // in column 6.
        if (minX != 0 || minY != 0 || maxX + 1 != level.width || maxY + 1 != level.height) {
            Report(n, "tight",
                   "the board is " + std::to_string(level.width) + "x" +
                       std::to_string(level.height) + " but its letters span " +
                       std::to_string(maxX - minX + 1) + "x" + std::to_string(maxY - minY + 1) +
                       " from " + Where({minX, minY}));
        }
        CheckLineEnds(level, cells);
        CheckConnected(level, wordCells);
        CheckCrossingLists(level, cells);
    }

    static std::string Where(CellPos p) {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }

    // The cells just before and just after each word must be empty, or the word would seem to go
    // on. A four-letter word fills steps 0 to 3, so steps -1 and 4 are tested.
    void CheckLineEnds(const GameLevel& level, const std::map<int32_t, CellUse>& cells) {
        for (const auto& word : level.words) {
            // The length is counted in characters; a byte count would overshoot the end of a word
            // with letters such as ä.
            const int32_t count = static_cast<int32_t>(engine::utf8::Length(word.word));
            const CellPos before = LevelCells::LetterCell(word.x, word.y, word.direction, -1);
            const CellPos after = LevelCells::LetterCell(word.x, word.y, word.direction, count);
            for (const CellPos p : {before, after}) {
                // A cell outside the board cannot hold a letter, and its key could be mistaken for
                // that of a cell in a neighbouring row.
                if (p.x >= 0 && p.y >= 0 && p.x < kMaxColumns &&
                    cells.contains(LevelCells::CellKey(p.x, p.y))) {
                    Report(level.level, "line-end",
                           word.word + " runs on into the letter at " + Where(p));
                }
            }
        }
    }

    // A breadth-first search over words, where two words are joined if they share a cell. Words
    // that merely lie side by side do not connect.
    void CheckConnected(const GameLevel& level,
                        const std::vector<std::vector<int32_t>>& wordCells) {
        std::map<int32_t, std::vector<size_t>> wordsAt;
        for (size_t w = 0; w < wordCells.size(); ++w) {
            for (int32_t key : wordCells[w]) {
                wordsAt[key].push_back(w);
            }
        }
        std::vector<bool> reached(wordCells.size(), false);
        std::queue<size_t> open;
        // Starts from the first word, so the list must not be empty; CheckBoard returns before
        // this call if it is.
        open.push(0);
        reached[0] = true;
        while (!open.empty()) {
            const size_t w = open.front();
            open.pop();
            for (int32_t key : wordCells[w]) {
                for (size_t other : wordsAt[key]) {
                    if (!reached[other]) {
                        // Marked when queued rather than when taken out, so a word reached through
                        // several crossings is queued once.
                        reached[other] = true;
                        open.push(other);
                    }
                }
            }
        }
        if (std::find(reached.begin(), reached.end(), false) != reached.end()) {
            Report(level.level, "connected", "the board falls apart into pieces");
        }
    }

    // Compares a stored list with the board in both directions: each listed cell must be a
    // crossing of exactly `words` words, and each such crossing must be listed.
    void CheckCrossingList(const GameLevel& level, const std::vector<WordConnect>& list,
                           const std::map<int32_t, CellUse>& cells, int32_t words,
                           const std::string& rule) {
        std::set<int32_t> listed;
        for (const auto& c : list) {
            const int32_t key = LevelCells::CellKey(c.x, c.y);
            if (!listed.insert(key).second) {
                Report(level.level, rule, "cell " + Where({c.x, c.y}) + " is listed twice");
            }
            auto it = cells.find(key);
            // The missing-cell test has to stand before the use of the iterator. The count must
            // match exactly, so a cell with three words is a fault in the two-way list.
            if (c.x < 0 || c.x >= kMaxColumns || it == cells.end() || it->second.words != words) {
                Report(level.level, rule,
                       "cell " + Where({c.x, c.y}) + " is not a " + std::to_string(words) +
                           "-way crossing");
            }
            if (c.coins <= 0) {
                Report(level.level, rule, "cell " + Where({c.x, c.y}) + " pays no coins");
            }
        }
        // The second direction finds crossings left out of the list. The key is split back into x,
        // the remainder by the row stride, and y, the quotient.
        for (const auto& [key, use] : cells) {
            if (use.words == words && !listed.contains(key)) {
                Report(level.level, rule,
                       "crossing " +
                           Where({key % LevelCells::kRowStride, key / LevelCells::kRowStride}) +
                           " is not listed");
            }
        }
    }

    void CheckCrossingLists(const GameLevel& level, const std::map<int32_t, CellUse>& cells) {
        CheckCrossingList(level, level.connection2, cells, 2, "connection2");
        CheckCrossingList(level, level.connection3, cells, 3, "connection3");
        // The stored counts are compared with the length of the lists rather than with the board,
        // since the calls above have already compared the lists with it.
        if (level.maxConnection2Cnt != static_cast<int32_t>(level.connection2.size()) ||
            level.maxConnection3Cnt != static_cast<int32_t>(level.connection3.size())) {
            Report(level.level, "max-counts", "crossing counts differ from the lists");
        }
    }

    // The fixed length and dash positions enforce the padding, so "2024-3-15" is refused: it has
    // nine characters.
    static bool IsPaddedDate(const std::string& date) {
        int y = 0;
        unsigned m = 0, d = 0;
        char tail = 0;
        // The trailing %c catches text left after the day: "2024-03-1x" converts four items
        // instead of three and fails.
        if (date.size() != 10 || date[4] != '-' || date[7] != '-' ||
            std::sscanf(date.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) {
            return false;
        }
        // The calendar settles what the pattern cannot: 2024-02-30 is refused, and 2023-02-29 too
        // because that year has no leap day.
        return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m},
                                           std::chrono::day{d}}
            .ok();
    }

    void CheckSet(const std::vector<GameLevel>& levels) {
        if (levels.empty()) {
            Report(0, "level-number", "the set has no levels");
            return;
        }
        // The first level decides whether the set is daily or regular, and any level that differs
        // is reported.
        const bool daily = levels.front().bDailyPuzzle;
        std::set<std::string> dates;
        std::set<std::u32string> wheels;
        std::map<int32_t, int32_t> stageSizes;
        // Starting from 0 lets stage 1 open the set as the next stage.
        int32_t previousStage = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const GameLevel& level = levels[i];
            const int32_t n = level.level;
            // Numbers must run 1, 2, 3 without gaps, in the order of the array.
            if (n != static_cast<int32_t>(i + 1)) {
                Report(n, "level-number", "level " + std::to_string(i + 1) + " expected here");
            }
            CheckStage(level, previousStage, stageSizes);
            previousStage = level.stage;
            if (level.bDailyPuzzle != daily) {
                Report(n, "date", "daily and regular levels are mixed");
            }
            if (!daily && !level.date.empty()) {
                Report(n, "date", "a regular level has the date " + level.date);
            }
            if (daily) {
                if (!IsPaddedDate(level.date)) {
                    Report(n, "date", "malformed date '" + level.date + "'");
                }
                if (!dates.insert(level.date).second) {
                    Report(n, "date", "a second level for " + level.date);
                }
                // Sorting the letters makes a mere reordering count as a repeat. Unlike the
                // variety rule, this one spans the entire set, whatever the distance.
                if (!wheels.insert(Signature(ToLower(Chars(n, level.letters)))).second) {
                    Report(n, "duplicate-day", "the wheel " + level.letters + " is used before");
                }
                // Zero-padded dates sort as text in calendar order, so comparing strings is
                // enough. An equal date fails here as well as in the test for a second level.
                if (i > 0 && level.date <= levels[i - 1].date) {
                    Report(n, "date", "dates are not in order at " + level.date);
                }
            }
        }
        // Sizes are judged after the loop, when all levels are counted. The last stage is no
        // exception: a set that ends with a stage of 9 levels is reported.
        if (!daily) {
            for (const auto& [stage, size] : stageSizes) {
                if (size < kMinStageSize || size > kMaxStageSize) {
                    Report(0, "stage",
                           "stage " + std::to_string(stage) + " has " + std::to_string(size) +
                               " levels");
                }
            }
        }
    }

    void CheckStage(const GameLevel& level, int32_t previousStage,
                    std::map<int32_t, int32_t>& stageSizes) {
        const int32_t n = level.level;
        const bool next = level.stage == previousStage + 1;
        // A level may stay in the stage before it or open the next one: after stage 3, both 3 and
        // 4 pass, while 2 and 5 are reported. The caller goes on from the stage found, so one jump
        // gives one report here.
        if (level.stage != previousStage && !next) {
            Report(n, "stage",
                   "stage " + std::to_string(level.stage) + " follows stage " +
                       std::to_string(previousStage));
        }
        // The levels already counted in the stage plus one: with two before it, the third level
        // must say 3. A stage not met before counts as 0 in the map.
        const int32_t expectedInStage = next ? 1 : stageSizes[level.stage] + 1;
        if (!level.bDailyPuzzle && level.levelInStage != expectedInStage) {
            Report(n, "stage",
                   "levelInStage " + std::to_string(level.levelInStage) + ", expected " +
                       std::to_string(expectedInStage));
        }
        // Comes after the comparison, which needs the count without the current level.
        ++stageSizes[level.stage];
    }

    const ValidateOptions& m_options;
    SetReport& m_report;
    std::vector<ValidationIssue> m_issues;
};

}  // namespace

// Measured against the smaller set: of 4 and 9 answers, 2 in common are enough, while 5 and 7 need
// 3, because twice 2 is less than 5.
bool ShareHalf(const std::set<std::u32string>& a, const std::set<std::u32string>& b) {
    size_t shared = 0;
    for (const auto& word : a) {
        shared += b.contains(word) ? 1 : 0;
    }
    // The first condition keeps an empty set from matching, as 0 >= 0 would otherwise hold.
    return shared > 0 && 2 * shared >= std::min(a.size(), b.size());
}

std::vector<ValidationIssue> ValidateLevelSet(std::string_view text, const ValidateOptions& options,
                                              SetReport* report) {
    // Stands in when the caller wants no figures, so Checker can write to a report without testing
    // for null.
    SetReport figures;
    SetReport& filled = report ? *report : figures;
    // Clears what an earlier run left in the caller's report; the counts add up, and the closest
    // distances treat 0 as "none yet".
    filled = {};
    return Checker(options, filled).Run(text);
}

}  // namespace wordtool::levels
