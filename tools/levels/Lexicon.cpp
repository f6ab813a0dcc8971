#include "tools/levels/Lexicon.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/levels/Text.h"

namespace wordtool::levels {
namespace {

enum class Case { Lower, Capitalised, Other };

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

using Visit = std::function<void(std::u32string_view)>;

bool ForEachEntry(const std::string& path, const Visit& visit, std::string& error) {
    auto entries = ReadWordFile(path);
    if (!entries) {
        error = "cannot read word list " + path;
        return false;
    }
    for (const auto& entry : *entries) {
        if (auto decoded = Decode(entry)) {
            visit(*decoded);
        }
    }
    return true;
}

bool LengthFits(std::u32string_view word) {
    return word.size() >= Lexicon::kMinLength && word.size() <= Lexicon::kMaxLength;
}

}  // namespace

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
        if (!entry.empty() && entry[0] != '#') {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::optional<Lexicon> Lexicon::Load(const Language& language, const LexiconSources& sources,
                                     std::string& error) {
    Lexicon lexicon;
    lexicon.m_language = &language;
    for (const auto& path : sources.blocklist) {
        const bool ok = ForEachEntry(
            path,
            [&](std::u32string_view raw) {
                if (auto word = language.Normalise(raw)) {
                    lexicon.m_blocked.insert(*word);
                }
            },
            error);
        if (!ok) {
            return std::nullopt;
        }
    }
    if (!lexicon.ReadNames(sources, error) || !lexicon.ReadFullLists(sources, error) ||
        !lexicon.ReadAnswers(sources, error)) {
        return std::nullopt;
    }
    return lexicon;
}

bool Lexicon::ReadNames(const LexiconSources& sources, std::string& error) {
    for (const auto& path : sources.names) {
        const bool ok = ForEachEntry(
            path,
            [&](std::u32string_view raw) {
                if (auto word = m_language->Normalise(raw)) {
                    m_names.insert(*word);
                }
            },
            error);
        if (!ok) {
            return false;
        }
    }
    for (const auto& path : sources.nameCase) {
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
        for (const auto& word : capitalised) {
            if (!lower.contains(word)) {
                m_names.insert(word);
            }
        }
    }
    return true;
}

bool Lexicon::ReadFullLists(const LexiconSources& sources, std::string& error) {
    for (const auto& path : sources.words) {
        const bool ok = ForEachEntry(
            path,
            [&](std::u32string_view raw) {
                const Case kind = CaseOf(raw);
                const bool accepted = kind == Case::Lower ||
                                      (kind == Case::Capitalised && m_language->nounsCapitalised);
                if (!accepted) {
                    return;
                }
                auto word = m_language->Normalise(raw);
                if (word && LengthFits(*word) && !m_blocked.contains(*word) &&
                    !m_names.contains(*word)) {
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
    for (auto& [signature, words] : m_wordsBySignature) {
        std::sort(words.begin(), words.end());
    }
    m_wordCount = m_words.size();
    return true;
}

bool Lexicon::ReadAnswers(const LexiconSources& sources, std::string& error) {
    std::vector<WordSet> required(sources.require.size());
    for (size_t i = 0; i < sources.require.size(); ++i) {
        const bool ok = ForEachEntry(
            sources.require[i],
            [&](std::u32string_view raw) {
                if (auto word = m_language->Normalise(raw)) {
                    required[i].insert(*word);
                }
            },
            error);
        if (!ok) {
            return false;
        }
    }
    WordSet seen;
    int32_t rank = 0;
    for (const auto& path : sources.common) {
        const bool ok = ForEachEntry(
            path,
            [&](std::u32string_view raw) {
                auto word = m_language->Normalise(raw);
                ++rank;
                if (!word || !m_words.contains(*word) || !m_language->IsAnswerWord(*word) ||
                    seen.contains(*word)) {
                    return;
                }
                for (const auto& set : required) {
                    if (!set.contains(*word)) {
                        return;
                    }
                }
                seen.insert(*word);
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
