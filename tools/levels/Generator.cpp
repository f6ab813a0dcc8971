/*
 * Turns a lexicon into a set of regular levels and a set of daily ones. It first plans slots with
 * a stage, a wheel size and perhaps a date, then gives each slot a wheel from pools sorted by how
 * common the seed word is, and writes the wheel's board out as a level. Boards are computed in
 * parallel batches when the pools reach them, while wheels are handed out one after another.
 * Random choices derive from the seed and, for a wheel, from its letters, so the number of jobs
 * does not change the result.
 */
#include "tools/levels/Generator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

#include "tools/levels/Layout.h"
#include "tools/levels/Progress.h"
#include "tools/levels/Random.h"
#include "tools/levels/Text.h"
#include "tools/levels/Validator.h"

namespace wordtool::levels {
namespace {

// Wheel sizes outside these bounds get no pool, and MinimumAnswers has no entry above the upper
// one.
constexpr int32_t kMinWheel = 4;
constexpr int32_t kMaxWheel = 8;
constexpr int32_t kMaxAnswers = 9;
constexpr size_t kLayoutWords = 16;  // most common spellable words offered to the layout
constexpr int32_t kAttempts = 60;
constexpr int32_t kTwoWayCoins = 10;
constexpr int32_t kThreeWayCoins = 20;

// A planned level that has no wheel yet. The letters are the size wished for; Allocator may hand
// out another size when that one runs out. The date stays empty for regular levels.
struct Slot {
    int32_t letters = 0;
    int32_t stage = 0;
    int32_t levelInStage = 0;
    bool hard = false;
    bool daily = false;
    std::string date;
};

// A possible wheel. BuildPools fills in the signature and the seed word; ComputeBatch adds the
// other words and the board. Once computed is set, an empty layout means that the wheel gave no
// usable board, and TakeFrom passes over it.
struct Candidate {
    std::u32string signature;
    std::vector<std::u32string> words;  // the seed word first, then by rank
    std::optional<BoardLayout> layout;
    bool computed = false;
};

// As many answers as letters; one more on a third of the larger wheels, so
// that late levels reach the full nine.
int32_t TargetAnswers(int32_t letters, uint64_t wheelHash) {
    // With 6 letters the target is 6 or 7, with 8 letters 8 or 9. The hash comes from the wheel
    // itself, so a wheel keeps its target whatever slot it goes to.
    const int32_t extra = letters >= 6 && wheelHash % 3 == 0 ? 1 : 0;
    return std::min(letters + extra, kMaxAnswers);
}

int32_t MinimumAnswers(int32_t letters) {
    // Indexed by the number of letters; the entries below 4 only fill the places of sizes that
    // have no wheels.
    static constexpr std::array<int32_t, 9> kMinimum = {0, 0, 0, 0, 4, 4, 5, 6, 6};
    return kMinimum[static_cast<size_t>(letters)];
}

// Distinct sorted sub-multisets of at least three letters of a sorted wheel.
std::vector<std::u32string> SubSignatures(const std::u32string& signature) {
    std::vector<std::u32string> subs;
    const uint32_t n = static_cast<uint32_t>(signature.size());
    // Each mask picks some of the letters, and reading them from low bit to high keeps the result
    // sorted, as the lexicon's lookups need. The sorted wheel adet gives ade, adt, aet, det and
    // adet.
    for (uint32_t mask = 1; mask < (1u << n); ++mask) {
        if (std::popcount(mask) < static_cast<int>(Lexicon::kMinLength)) {
            continue;
        }
        std::u32string sub;
        for (uint32_t i = 0; i < n; ++i) {
            if ((mask & (1u << i)) != 0) {
                sub.push_back(signature[i]);
            }
        }
        subs.push_back(std::move(sub));
    }
    std::sort(subs.begin(), subs.end());
    // A repeated letter yields the same sub-signature more than once: aabc gives abc twice, once
    // for each a. Without this step the words found for it would be listed twice.
    subs.erase(std::unique(subs.begin(), subs.end()), subs.end());
    return subs;
}

std::vector<int32_t> SpellableAnswers(const Lexicon& lexicon, const std::u32string& signature) {
    std::vector<int32_t> found;
    for (const auto& sub : SubSignatures(signature)) {
        if (const auto* answers = lexicon.AnswersWithLetters(sub)) {
            found.insert(found.end(), answers->begin(), answers->end());
        }
    }
    // The matches arrive grouped by letters; sorting by rank lets AddSpellableWords keep the most
    // common ones when it reaches its limit.
    std::sort(found.begin(), found.end(), [&](int32_t a, int32_t b) {
        return lexicon.Answers()[static_cast<size_t>(a)].rank <
               lexicon.Answers()[static_cast<size_t>(b)].rank;
    });
    return found;
}

// Per wheel size, the candidate wheels, common seed words first with some
// jitter so that neighbouring levels differ in flavour. The other words of a
// wheel are found when its board is computed.
std::map<int32_t, std::vector<Candidate>> BuildPools(const Lexicon& lexicon, uint64_t seed) {
    std::map<int32_t, std::vector<std::pair<double, Candidate>>> keyed;
    std::set<std::u32string> seen;
    for (const auto& answer : lexicon.Answers()) {
        const auto n = static_cast<int32_t>(answer.word.size());
        if (n < kMinWheel || n > kMaxWheel) {
            continue;
        }
        std::u32string signature = Signature(answer.word);
        // Anagrams make the same wheel, so only the first answer with these letters seeds a
        // candidate.
        if (!seen.insert(signature).second) {
            continue;
        }
        Candidate candidate;
        candidate.words.push_back(answer.word);
        // Seeded by the wheel's own letters, so a wheel's jitter does not depend on which other
        // words the lexicon holds.
        Random jitter(HashText(Encode(signature), seed));
        // The factor runs from 0.7 to 1.3 as Unit goes from 0 to 1, so rank 100 gets a key between
        // 105 and 195. The added 50 keeps the first few ranks close enough together for the jitter
        // to reorder them.
        const double key = (answer.rank + 50.0) * (0.7 + 0.6 * jitter.Unit());
        candidate.signature = std::move(signature);
        keyed[n].emplace_back(key, std::move(candidate));
    }
    std::map<int32_t, std::vector<Candidate>> pools;
    for (auto& [n, list] : keyed) {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : list) {
            pools[n].push_back(std::move(entry.second));
        }
    }
    return pools;
}

// Plans whole stages until count is reached, so it may return more slots than asked for: 45 gives
// five stages of ten, 50 slots. The draws come from a single generator, so adding, removing or
// reordering one changes all the slots after it.
std::vector<Slot> RegularPlan(int32_t count, uint64_t seed) {
    Random random(seed ^ 0x5157A6E5ull);
    std::vector<Slot> slots;
    for (int32_t stage = 1; static_cast<int32_t>(slots.size()) < count; ++stage) {
        const int32_t size = stage <= 5 ? 10 : random.Between(12, 20);
        std::set<int32_t> hard;
        // The set ignores a position drawn twice, so the loop runs until there are two different
        // ones. Positions start at 2, which keeps a hard level from opening a stage.
        while (stage >= 3 && hard.size() < 2) {
            hard.insert(random.Between(2, size));
        }
        for (int32_t i = 1; i <= size; ++i) {
            Slot slot;
            slot.stage = stage;
            slot.levelInStage = i;
            slot.hard = hard.contains(i);
            // Four letters for the first stage only: players expect the wheel to grow soon.
            if (stage == 1) {
                slot.letters = 4;
            } else if (stage <= 7) {
                slot.letters = slot.hard ? 6 : 5;
            } else if (stage <= 20) {
                slot.letters = slot.hard ? 7 : 6;
            } else {
                // Drawn for hard slots as well, although they do not use it, so the number of
                // draws in a stage does not depend on which slots are hard.
                const uint32_t roll = random.Below(100);
                slot.letters = slot.hard ? (stage >= 40 ? 8 : 7) : (roll < 40 ? 6 : 7);
            }
            slots.push_back(slot);
        }
    }
    return slots;
}

std::optional<std::chrono::sys_days> ParseDate(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // The extra %c finds text after the day: "2027-01-05-1" gives four fields and is refused.
    // Unpadded numbers are accepted here, and FormatDate pads them when the slot's date is
    // written.
    if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &tail) != 3) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m},
                                           std::chrono::day{d}};
    // Refuses dates that match the pattern but are not in the calendar, such as 2028-02-30.
    if (!date.ok()) {
        return std::nullopt;
    }
    return std::chrono::sys_days{date};
}

std::string FormatDate(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// An empty start date means that no daily levels are wanted and gives an empty plan. Only a bad
// range gives nullopt, with the reason in error. Both ends of the range are included.
std::optional<std::vector<Slot>> DailyPlan(const GenerateOptions& options, std::string& error) {
    std::vector<Slot> slots;
    if (options.dailyFrom.empty()) {
        return slots;
    }
    const auto from = ParseDate(options.dailyFrom);
    const auto to = ParseDate(options.dailyTo);
    if (!from || !to || *to < *from) {
        error = "malformed daily date range " + options.dailyFrom + " .. " + options.dailyTo;
        return std::nullopt;
    }
    // Harder wheels towards the weekend.
    static constexpr std::array<int32_t, 7> kLettersByWeekday = {7, 5, 5, 6, 6, 6, 7};
    int32_t stage = 0;
    unsigned month = 0;
    for (auto day = *from; day <= *to; day += std::chrono::days{1}) {
        const std::chrono::year_month_day date{day};
        // Each calendar month is a stage, counted from the start of the range. Month 0 matches no
        // real month, so the first day opens stage 1. A range from 27 February begins with level
        // 27 of stage 1, and 1 March is level 1 of stage 2.
        if (static_cast<unsigned>(date.month()) != month) {
            month = static_cast<unsigned>(date.month());
            ++stage;
        }
        Slot slot;
        slot.daily = true;
        slot.date = FormatDate(day);
        slot.stage = stage;
        slot.levelInStage = static_cast<int32_t>(static_cast<unsigned>(date.day()));
        slot.letters = kLettersByWeekday[std::chrono::weekday{day}.c_encoding()];
        slots.push_back(slot);
    }
    return slots;
}

// Regular and daily slots interleaved by progress, so that both sets get a
// fair share of the most common wheels.
std::vector<const Slot*> Interleave(const std::vector<Slot>& regular,
                                    const std::vector<Slot>& daily) {
    std::vector<const Slot*> order;
    size_t r = 0, d = 0;
    while (r < regular.size() || d < daily.size()) {
        const bool takeRegular =
            d >= daily.size() || (r < regular.size() && r * daily.size() <= d * regular.size());
        // Compares r / regular with d / daily by cross-multiplication, and a tie goes to the
        // regular set. Ten regular and five daily slots start as R D R R D R R D. The pointers
        // refer to the caller's vectors, which must outlive the result unchanged.
        order.push_back(takeRegular ? &regular[r++] : &daily[d++]);
    }
    return order;
}

// The latest levels of one set: a new level may not bring back their letters
// or half of their answers.
class Recent {
public:
    // Reads the board's answers, so the candidate must have a layout. ShareHalf measures against
    // the shorter of the two lists.
    bool Clashes(const Candidate& c) const {
        const auto answers = Answers(c);
        return std::any_of(m_levels.begin(), m_levels.end(), [&](const Entry& e) {
            return e.letters == c.signature || ShareHalf(e.answers, answers);
        });
    }

    void Add(const Candidate& c) {
        m_levels.push_back({c.signature, Answers(c)});
        // Keeps the last kRepeatDistance levels; an older level no longer blocks a wheel.
        if (m_levels.size() > static_cast<size_t>(kRepeatDistance)) {
            m_levels.pop_front();
        }
    }

private:
    struct Entry {
        std::u32string letters;
        std::set<std::u32string> answers;
    };

    static std::set<std::u32string> Answers(const Candidate& c) {
        std::set<std::u32string> answers;
        for (const auto& w : c.layout->words) {
            answers.insert(w.word);
        }
        return answers;
    }

    std::deque<Entry> m_levels;
};

// Hands out each candidate at most once, whichever set asks for it. The pointers it returns and
// keeps waiting point into m_pools, whose vectors must therefore not grow or shrink after
// construction. It also holds references to the lexicon and the options, which must outlive it.
class Allocator {
public:
    Allocator(const Lexicon& lexicon, const GenerateOptions& options)
        : m_lexicon(lexicon), m_options(options), m_pools(BuildPools(lexicon, options.seed)) {}

    // Returns null only when the wished size and all its substitutes have nothing left that fits
    // the recent levels.
    Candidate* Take(int32_t letters, const Recent& recent) {
        for (int32_t n : Preference(letters)) {
            if (Candidate* c = TakeFrom(n, recent)) {
                return c;
            }
        }
        return nullptr;
    }

private:
    static std::vector<int32_t> Preference(int32_t letters) {
        std::vector<int32_t> order = {letters};
        // Nearest sizes first, the smaller before the larger: a wish for 7 gives 7, 6, 8, 5, and a
        // wish for 4 gives 4, 5, 6, 7, 8.
        for (int32_t d = 1; d <= kMaxWheel - kMinWheel; ++d) {
            for (int32_t n : {letters - d, letters + d}) {
                // A four-letter wheel stands in only for the first stages.
                if (n > kMinWheel && n <= kMaxWheel) {
                    order.push_back(n);
                }
            }
        }
        return order;
    }

    // Wheels that clashed with the latest levels wait, most common first, for
    // a later level.
    Candidate* TakeFrom(int32_t n, const Recent& recent) {
        auto& waiting = m_waiting[n];
        // Waiting wheels come earlier in the pool than the unvisited ones, so they are tried
        // first. Whether one clashes depends on the caller's recent levels, so each call has to
        // test them again.
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if (!recent.Clashes(**it)) {
                Candidate* c = *it;
                waiting.erase(it);
                return c;
            }
        }
        auto& pool = m_pools[n];
        size_t& next = m_next[n];
        while (next < pool.size()) {
            // Batches are computed from next onwards without gaps, so one unfinished candidate
            // here means that those after it are unfinished too.
            if (!pool[next].computed) {
                ComputeBatch(pool, next);
            }
            // Moving next on here uses the candidate up: it is returned, left waiting, or dropped
            // for lack of a board.
            Candidate& c = pool[next++];
            if (!c.layout) {
                continue;
            }
            if (!recent.Clashes(c)) {
                return &c;
            }
            waiting.push_back(&c);
        }
        return nullptr;
    }

    void ComputeBatch(std::vector<Candidate>& pool, size_t from) {
        const size_t count = std::min(pool.size() - from, static_cast<size_t>(16 * m_options.jobs));
        // Each call writes only to its own candidate and reads the lexicon and the options, so the
        // calls need no lock. Keep it that way, and keep their random input tied to the wheel, or
        // the result would depend on the threads.
        ParallelFor(count, m_options.jobs, [&](size_t i) {
            Candidate& c = pool[from + i];
            const auto n = static_cast<int32_t>(c.signature.size());
            AddSpellableWords(c);
            LayoutRequest request;
            request.words = c.words;
            request.seed = HashText(Encode(c.signature), m_options.seed);
            // The target takes the upper half of the hash, while the layout gets the whole value
            // as its seed.
            request.target = TargetAnswers(n, request.seed >> 32);
            request.minimum = MinimumAnswers(n);
            request.attempts = kAttempts;
            // Too few words cannot reach the minimum, so the search is skipped and layout stays
            // empty.
            if (static_cast<int32_t>(c.words.size()) >= request.minimum) {
                c.layout = PlaceWords(request);
            }
            // Set for failures too, so that a wheel without a board is not tried again.
            c.computed = true;
        });
    }

    void AddSpellableWords(Candidate& c) const {
        for (int32_t index : SpellableAnswers(m_lexicon, c.signature)) {
            const auto& word = m_lexicon.Answers()[static_cast<size_t>(index)].word;
            // The seed word is already first and must not be added twice. Being there from the
            // start, it also stays on offer when 16 or more common words would have crowded it
            // out.
            if (word != c.words[0] && c.words.size() < kLayoutWords) {
                c.words.push_back(word);
            }
        }
    }

    const Lexicon& m_lexicon;
    const GenerateOptions& m_options;
    std::map<int32_t, std::vector<Candidate>> m_pools;
    std::map<int32_t, size_t> m_next;
    std::map<int32_t, std::vector<Candidate*>> m_waiting;
};

std::string Wheel(const std::u32string& seedWord, uint64_t seed) {
    Random random(seed);
    std::u32string letters = seedWord;
    // Shuffles again while the wheel still spells the seed word, which would give an answer away.
    // The limit of eight ends the loop for words that a shuffle cannot change, such as one made of
    // a single repeated letter.
    for (int i = 0; i < 8 && letters == seedWord; ++i) {
        random.Shuffle(letters);
    }
    return Encode(ToUpper(letters));
}

// Collects the words a player may find beyond the answers, from the full word list and not just
// the common words. The sub-signatures are distinct, so no word group is visited twice.
std::vector<std::string> ExtraWords(const Lexicon& lexicon, const std::u32string& signature,
                                    const std::set<std::u32string>& answers) {
    std::set<size_t> lengths;
    for (const auto& a : answers) {
        lengths.insert(a.size());
    }
    std::vector<std::u32string> extras;
    for (const auto& sub : SubSignatures(signature)) {
        // Only lengths that occur among the answers count: with answers of three and four letters,
        // a five-letter word on the wheel is left out. The validator has a rule for this too.
        if (!lengths.contains(sub.size())) {
            continue;
        }
        if (const auto* words = lexicon.WordsWithLetters(sub)) {
            for (const auto& w : *words) {
                if (!answers.contains(w)) {
                    extras.push_back(w);
                }
            }
        }
    }
    std::sort(extras.begin(), extras.end(), [](const auto& a, const auto& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    std::vector<std::string> out;
    for (const auto& w : extras) {
        out.push_back(Encode(w));
    }
    return out;
}

GameLevel MakeLevel(const Lexicon& lexicon, const Slot& slot, const Candidate& candidate,
                    int32_t number, uint64_t seed) {
    // The candidate must have a layout, which holds for those that Allocator hands out.
    const BoardLayout& layout = *candidate.layout;
    GameLevel level;
    level.width = layout.width;
    level.height = layout.height;
    // The seed is shifted so that the shuffle does not start from the same hash as the layout
    // search.
    level.letters = Wheel(candidate.words[0], HashText(Encode(candidate.signature), seed + 7));
    level.level = number;
    level.stage = slot.stage;
    level.levelInStage = slot.levelInStage;
    level.isHardLevel = slot.hard;
    for (const auto& c : layout.crossings) {
        auto& list = c.words == 3 ? level.connection3 : level.connection2;
        list.push_back({c.words == 3 ? kThreeWayCoins : kTwoWayCoins, c.x, c.y});
    }
    level.maxConnection2Cnt = static_cast<int32_t>(level.connection2.size());
    level.maxConnection3Cnt = static_cast<int32_t>(level.connection3.size());
    auto words = layout.words;
    // Shortest first, then by spelling, so the last word is one of the longest; the hint below
    // relies on this.
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return a.word.size() != b.word.size() ? a.word.size() < b.word.size() : a.word < b.word;
    });
    std::set<std::u32string> answers;
    for (const auto& w : words) {
        WordStruct word{Encode(w.word), w.x, w.y, w.direction, {}};
        // The first levels show a letter of each word to get a new player going.
        if (!slot.daily && (number <= 3 || (number <= 10 && &w == &words.back()))) {
            // Positions in this list count from 1, so this shows the first letter.
            word.visible_list = {1};
        }
        level.words.push_back(std::move(word));
        answers.insert(w.word);
    }
    level.extraWords = ExtraWords(lexicon, candidate.signature, answers);
    level.date = slot.date;
    level.bDailyPuzzle = slot.daily;
    return level;
}

}  // namespace

// On failure returns nullopt with the reason in error, and the levels made so far are dropped. The
// regular set may be longer than asked for, because the plan ends with a whole stage.
std::optional<GeneratedSets> GenerateLevels(const Lexicon& lexicon, const GenerateOptions& options,
                                            std::string& error) {
    const auto regularPlan = RegularPlan(options.regularLevels, options.seed);
    const auto dailyPlan = DailyPlan(options, error);
    if (!dailyPlan) {
        return std::nullopt;
    }
    // The slots stay in the two plans, and order only points to them, so both plans must live
    // until the loop is done.
    const auto order = Interleave(regularPlan, *dailyPlan);
    Progress progress(lexicon.GetLanguage().name, order.size(), options.progress);
    Allocator allocator(lexicon, options);
    GeneratedSets sets;
    // The sets are kept apart, so a daily level may resemble a recent regular one. The same wheel
    // still cannot serve both, since they share one allocator.
    Recent recentRegular;
    Recent recentDaily;
    for (const Slot* slot : order) {
        Recent& recent = slot->daily ? recentDaily : recentRegular;
        Candidate* candidate = allocator.Take(slot->letters, recent);
        if (!candidate) {
            error = lexicon.GetLanguage().name + ": the word lists ran out of wheels after " +
                    std::to_string(sets.regular.size() + sets.daily.size()) + " levels";
            return std::nullopt;
        }
        recent.Add(*candidate);
        auto& set = slot->daily ? sets.daily : sets.regular;
        // Each set is numbered from 1 on its own. Interleave keeps the order within each plan, so
        // a level's number matches the position of its slot.
        set.push_back(MakeLevel(lexicon, *slot, *candidate, static_cast<int32_t>(set.size()) + 1,
                                options.seed));
        progress.Advance();
    }
    progress.Finish();
    return sets;
}

}  // namespace wordtool::levels
