#include "tools/levels/Language.h"

#include "tools/levels/Text.h"

namespace wordtool::levels {
namespace {

constexpr std::u32string_view kLatin = U"abcdefghijklmnopqrstuvwxyz";

Language Make(std::string name, std::string suffix, std::u32string_view extra) {
    Language lang;
    lang.name = std::move(name);
    lang.regularFile = "Dictionary" + suffix + ".json";
    lang.dailyFile = "DailyDictionary" + suffix + ".json";
    lang.letters = std::u32string(kLatin) + std::u32string(extra);
    lang.answerLetters = lang.letters;
    return lang;
}

std::vector<Language> BuildLanguages() {
    std::vector<Language> all;
    all.push_back(Make("English", "", U""));
    all.push_back(Make("German", "_Germany", U"äöü"));
    all.back().nounsCapitalised = true;
    all.push_back(Make("French", "_France", U""));
    all.back().foldAccents = true;
    all.push_back(Make("Denmark", "_Danmark", U"æøå"));
    all.push_back(Make("Sweden", "_Sweden", U"åäö"));
    all.push_back(Make("Norway", "_Norway", U"æøå"));
    all.push_back(Make("Finland", "_Finland", U"åäö"));
    // Finnish words with b, c, f, g, q, w, x, z or å are loans or names.
    all.back().answerLetters = U"adehijklmnoprstuvyäö";
    all.back().nativeShape = true;
    return all;
}

}  // namespace

std::optional<std::u32string> Language::Normalise(std::u32string_view raw) const {
    std::u32string word = ToLower(foldAccents ? FoldAccents(raw) : std::u32string(raw));
    if (word.empty()) {
        return std::nullopt;
    }
    for (char32_t c : word) {
        if (letters.find(c) == std::u32string::npos) {
            return std::nullopt;
        }
    }
    return word;
}

bool Language::IsAnswerWord(std::u32string_view word) const {
    for (char32_t c : word) {
        if (answerLetters.find(c) == std::u32string::npos) {
            return false;
        }
    }
    return !nativeShape || HasNativeShape(word);
}

// Native Finnish words start with at most one consonant and end in a vowel
// or n, s, t, l or r; the frequency lists' other words are loans, names and
// fragments of inflected foreign names ("ssa", "lla").
bool Language::HasNativeShape(std::u32string_view word) {
    constexpr std::u32string_view kVowels = U"aeiouyäö";
    constexpr std::u32string_view kEndings = U"aeiouyäönstlr";
    if (word.size() < 2) {
        return false;
    }
    const bool clusterStart = kVowels.find(word[0]) == std::u32string_view::npos &&
                              kVowels.find(word[1]) == std::u32string_view::npos;
    return !clusterStart && kEndings.find(word.back()) != std::u32string_view::npos;
}

const std::vector<Language>& AllLanguages() {
    static const std::vector<Language> all = BuildLanguages();
    return all;
}

const Language* FindLanguage(std::string_view name) {
    for (const auto& lang : AllLanguages()) {
        if (lang.name == name) {
            return &lang;
        }
    }
    return nullptr;
}

}  // namespace wordtool::levels
