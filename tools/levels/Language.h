// The seven level languages: their set file names, their letters and how
// their word lists mark proper nouns.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wordtool::levels {

struct Language {
    std::string name;         // the library's language name, e.g. "Denmark"
    std::string regularFile;  // e.g. "Dictionary_Danmark.json"
    std::string dailyFile;
    std::u32string letters;         // lower-case letters a word may use
    std::u32string answerLetters;   // letters an answer may use (Finnish: native ones)
    bool foldAccents = false;       // French word games drop accents
    bool nounsCapitalised = false;  // German: a capital does not mark a name
    bool nativeShape = false;       // Finnish: answers look like native words

    // The word in this language's letters, lower case; nothing if it has
    // other characters (digits, apostrophes, hyphens, foreign letters).
    std::optional<std::u32string> Normalise(std::u32string_view raw) const;
    bool IsAnswerWord(std::u32string_view word) const;
    static bool HasNativeShape(std::u32string_view word);
};

const std::vector<Language>& AllLanguages();
const Language* FindLanguage(std::string_view name);

}  // namespace wordtool::levels
