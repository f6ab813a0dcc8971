// The words a language's levels are made of: answers from frequency-ordered
// common-word lists (most common first), extras from full word lists, both
// indexed by their sorted letters so that the words a wheel can spell are a
// handful of lookups. Read-only after Load, so worker threads share it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/levels/Language.h"

namespace wordtool::levels {

struct LexiconSources {
    std::vector<std::string> words;         // full lists (one word a line, or a JSON array)
    std::vector<std::string> common;        // frequency-ordered lists
    std::vector<std::string> require;       // if given, an answer must be in one of these too
    std::vector<std::string> extraRequire;  // if given, every word must be in one of these
    std::vector<std::string> checked;       // if given, every word must be in one of these as well
    std::vector<std::string> exclude;       // never answers (another language's words)
    std::vector<std::string> names;         // never answers or extras
    std::vector<std::string> nameCase;      // lists whose capitalised-only entries are names
    std::vector<std::string> blocklist;
};

class Lexicon {
public:
    static constexpr size_t kMinLength = 3;
    static constexpr size_t kMaxLength = 8;

    struct Answer {
        std::u32string word;
        int32_t rank = 0;  // 0 is the most common
    };

    // Nothing, with `error` set, when a list cannot be read.
    static std::optional<Lexicon> Load(const Language& language, const LexiconSources& sources,
                                       std::string& error);

    const Language& GetLanguage() const { return *m_language; }
    const std::vector<Answer>& Answers() const { return m_answers; }
    const std::vector<int32_t>* AnswersWithLetters(const std::u32string& signature) const;
    const std::vector<std::u32string>* WordsWithLetters(const std::u32string& signature) const;
    bool IsBlocked(const std::u32string& word) const { return m_blocked.contains(word); }
    size_t WordCount() const { return m_wordCount; }

private:
    using WordSet = std::unordered_set<std::u32string>;

    bool ReadSet(const std::vector<std::string>& paths, WordSet& out, std::string& error) const;
    bool ReadNameCase(const LexiconSources& sources, std::string& error);
    bool ReadFullLists(const LexiconSources& sources, std::string& error);
    bool ReadAnswers(const LexiconSources& sources, std::string& error);

    const Language* m_language = nullptr;
    WordSet m_blocked;
    WordSet m_names;
    WordSet m_words;
    std::vector<Answer> m_answers;
    std::unordered_map<std::u32string, std::vector<int32_t>> m_answersBySignature;
    std::unordered_map<std::u32string, std::vector<std::u32string>> m_wordsBySignature;
    size_t m_wordCount = 0;
};

// The entries of a word list file: one a line, or a JSON array of strings.
std::optional<std::vector<std::string>> ReadWordFile(const std::string& path);

}  // namespace wordtool::levels
