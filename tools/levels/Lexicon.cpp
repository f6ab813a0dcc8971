/*
 * Turns word list files into the sets and indexes that level building looks words up in. Load runs
 * its steps in a fixed order: blocked words and names, names deduced from letter case, the full
 * lists filtered against both, and last the answers, which must already be among the full-list
 * words. Entries pass from ReadWordFile through decoding and the language's Normalise before they
 * are stored or looked up, so the sets compare words in one form. A list that cannot be read stops
 * the load with `error` set.
 */
#include "tools/levels/Lexicon.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/levels/Text.h"

namespace wordtool::levels {
namespace {

enum class Case { Lower, Capitalised, Other };

// The first character decides between Lower and Capitalised, and a capital anywhere after it gives
// Other: "Paris" is Capitalised, "USA" and "pH" are Other. An empty word, or one whose characters
// have no lower-case form, counts as Lower.
Case CaseOf(std::u32string_view word) {
    bool first = true;
    bool capital = false;
    for (char32_t c : word) {
        const bool upper = ToLower(c) != c;
        if (first) {
            capital = upper;
            first = false;
        } else if (upper) {
            return Case::Other;
        }
    }
    return capital ? Case::Capitalised : Case::Lower;
}

std::string Trim(std::string_view line) {
    // The carriage return is trimmed as well, because files are opened in binary mode and CRLF
    // line ends would otherwise stay in the entry.
    const auto begin = line.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    const auto end = line.find_last_not_of(" \t\r");
    return std::string(line.substr(begin, end - begin + 1));
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Some word lists (Swedish, Norwegian) are ISO-8859-1, where every byte is
// the code point of the same number.
std::u32string DecodeLatin1(std::string_view entry) {
    std::u32string out;
    // The loop variable must be unsigned: where char is signed, byte 0xE5 would widen to a huge
    // value instead of U+00E5 (å).
    for (unsigned char c : entry) {
        out.push_back(c);
    }
    return out;
}

// Expects lower case. Since y counts, "sky" passes and "pst" does not; an accented letter outside
// the list, such as é, does not count.
bool HasVowel(std::u32string_view word) {
    constexpr std::u32string_view kVowels = U"aeiouyäöüæøå";
    return std::any_of(word.begin(), word.end(),
                       [&](char32_t c) { return kVowels.find(c) != std::u32string_view::npos; });
}

using Visit = std::function<void(std::u32string_view)>;

// The view passed to `visit` ends with the call, so a visitor must copy what it keeps. `error` is
// written on failure only, and then `visit` has not run at all.
bool ForEachEntry(const std::string& path, const Visit& visit, std::string& error) {
    auto entries = ReadWordFile(path);
    if (!entries) {
        error = "cannot read word list " + path;
        return false;
    }
    for (const auto& entry : *entries) {
        // The encoding is chosen entry by entry: bytes 66 E5 72 are not valid UTF-8, so they are
        // read as Latin-1 and give "får".
        visit(Decode(entry).value_or(DecodeLatin1(entry)));
    }
    return true;
}

bool LengthFits(std::u32string_view word) {
    return word.size() >= Lexicon::kMinLength && word.size() <= Lexicon::kMaxLength;
}

// Word lists carry numerals such as "xiv" and "lvi" in lower case.
bool IsRomanNumeral(std::u32string_view word) {
    // Thousands, hundreds, tens and units in turn, up to 3999. Ordinary words can match too: "mix"
    // reads as m + ix, 1009, which is why ReadFullLists lets common words past this test.
    static const std::regex numeral("m{0,3}(cm|cd|d?c{0,3})(xc|xl|l?x{0,3})(ix|iv|v?i{0,3})");
    std::string ascii;
    for (char32_t c : word) {
        if (c > 0x7F) {
            return false;
        }
        ascii.push_back(static_cast<char>(c));
    }
    return std::regex_match(ascii, numeral);
}

}  // namespace

// Nothing when the file cannot be opened or a .json file does not hold an array; an empty text
// file gives an empty list.
std::optional<std::vector<std::string>> ReadWordFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<std::string> entries;
    if (EndsWith(path, ".json")) {
        // With exceptions turned off, a syntax error yields a discarded value, which is not an
        // array and so fails the next test.
        const auto json = nlohmann::json::parse(text, nullptr, false);
        if (!json.is_array()) {
            return std::nullopt;
        }
        for (const auto& item : json) {
            if (item.is_string()) {
                entries.push_back(item.get<std::string>());
            }
        }
        return entries;
    }
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string entry = Trim(line);
        // In text files a line whose first visible character is # is a comment.
        if (!entry.empty() && entry[0] != '#') {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::optional<Lexicon> Lexicon::Load(const Language& language, const LexiconSources& sources,
                                     std::string& error) {
    Lexicon lexicon;
    // Kept as a pointer, so the language object must outlive the lexicon.
    lexicon.m_language = &language;
    // ReadFullLists consults m_blocked and m_names, and ReadAnswers consults m_words; running
    // either sooner would filter against sets that are still empty.
    if (!lexicon.ReadSet(sources.blocklist, lexicon.m_blocked, error) ||
        !lexicon.ReadSet(sources.names, lexicon.m_names, error) ||
        !lexicon.ReadNameCase(sources, error) || !lexicon.ReadFullLists(sources, error) ||
        !lexicon.ReadAnswers(sources, error)) {
        return std::nullopt;
    }
    return lexicon;
}

bool Lexicon::ReadSet(const std::vector<std::string>& paths, WordSet& out,
                      std::string& error) const {
    for (const auto& path : paths) {
        const bool ok = ForEachEntry(
            path,
            [&](std::u32string_view raw) {
                // Entries that Normalise turns down are skipped without an error.
                if (auto word = m_language->Normalise(raw)) {
                    out.insert(std::move(*word));
                }
            },
            error);
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool Lexicon::ReadNameCase(const LexiconSources& sources, std::string& error) {
    for (const auto& path : sources.nameCase) {
        // The sets are fresh for each file, so a lower-case entry in one list does not cancel a
        // capitalised one in another.
        WordSet lower;
        WordSet capitalised;
        const bool ok = ForEachEntry(
            path,
            [&](std::u32string_view raw) {
                const Case kind = CaseOf(raw);
                if (auto word = m_language->Normalise(raw)) {
                    (kind == Case::Lower ? lower : capitalised).insert(*word);
                }
            },
            error);
        if (!ok) {
            return false;
        }
        // A word found in both cases is an ordinary word: "Mark" alone becomes a name, "Mark"
        // beside "mark" does not. Entries of mixed case count as capitalised here.
        for (const auto& word : capitalised) {
            if (!lower.contains(word)) {
                m_names.insert(word);
            }
        }
    }
    return true;
}

bool Lexicon::ReadFullLists(const LexiconSources& sources, std::string& error) {
    // Loaded here just to exempt common words from the numeral filter; ReadAnswers reads the same
    // files again because a set loses their order.
    WordSet common;
    WordSet required;
    WordSet excluded;
    WordSet checked;
    if (!ReadSet(sources.common, common, error) ||
        !ReadSet(sources.extraRequire, required, error) ||
        !ReadSet(sources.checked, checked, error) || !ReadSet(sources.exclude, excluded, error)) {
        return false;
    }
    for (const auto& path : sources.words) {
        const bool ok = ForEachEntry(
            path,
            [&](std::u32string_view raw) {
                const Case kind = CaseOf(raw);
                // Capitalised entries are let in only for languages that capitalise their nouns;
                // elsewhere they are dropped before Normalise can hide their case.
                const bool accepted = kind == Case::Lower ||
                                      (kind == Case::Capitalised && m_language->nounsCapitalised);
                auto word = accepted ? m_language->Normalise(raw) : std::nullopt;
                // An extraRequire or checked option without files switches its test off, where an
                // empty set alone would reject every word.
                if (word && LengthFits(*word) && HasVowel(*word) && !m_blocked.contains(*word) &&
                    !m_names.contains(*word) && !excluded.contains(*word) &&
                    (!IsRomanNumeral(*word) || common.contains(*word)) &&
                    (sources.extraRequire.empty() || required.contains(*word)) &&
                    (sources.checked.empty() || checked.contains(*word)) &&
                    (!m_language->nativeShape || Language::HasNativeShape(*word))) {
                    m_words.insert(std::move(*word));
                }
            },
            error);
        if (!ok) {
            return false;
        }
    }
    for (const auto& word : m_words) {
        m_wordsBySignature[Signature(word)].push_back(word);
    }
    // The set is walked in no defined order, so sorting makes the lists the same on every run.
    for (auto& [signature, words] : m_wordsBySignature) {
        std::sort(words.begin(), words.end());
    }
    m_wordCount = m_words.size();
    return true;
}

bool Lexicon::ReadAnswers(const LexiconSources& sources, std::string& error) {
    WordSet required;
    if (!ReadSet(sources.require, required, error)) {
        return false;
    }
    WordSet seen;
    // Counts entries across all common lists, rejected ones included: if the second of three
    // entries is turned down, the others keep ranks 0 and 2. A second file continues the count of
    // the first.
    int32_t rank = 0;
    for (const auto& path : sources.common) {
        const bool ok = ForEachEntry(
            path,
            [&](std::u32string_view raw) {
                auto word = m_language->Normalise(raw);
                ++rank;
                // The insertion into `seen` comes last, so a repeated word keeps its first, most
                // common rank.
                if (!word || !m_words.contains(*word) || !m_language->IsAnswerWord(*word) ||
                    (!sources.require.empty() && !required.contains(*word)) ||
                    !seen.insert(*word).second) {
                    return;
                }
                // The index is taken before the answer is appended, so it is the position the
                // answer is about to get.
                m_answersBySignature[Signature(*word)].push_back(
                    static_cast<int32_t>(m_answers.size()));
                m_answers.push_back({std::move(*word), rank - 1});
            },
            error);
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Null when no answer has these letters. The key must be built with Signature, and the pointer is
// valid as long as the lexicon lives.
const std::vector<int32_t>* Lexicon::AnswersWithLetters(const std::u32string& signature) const {
    auto it = m_answersBySignature.find(signature);
    return it == m_answersBySignature.end() ? nullptr : &it->second;
}

const std::vector<std::u32string>* Lexicon::WordsWithLetters(
    const std::u32string& signature) const {
    auto it = m_wordsBySignature.find(signature);
    return it == m_wordsBySignature.end() ? nullptr : &it->second;
}

}  // namespace wordtool::levels
