// The game server's answers from arbitrary text: every reading step never
// throws or crashes, and each keeps the promises the client relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/ServerAnswer.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto extracted = ServerAnswer::ExtractData(text)) {
        // A brace-balanced slice of the answer, from "{" to its "}".
        Require(extracted->size() >= 2 && extracted->front() == '{' && extracted->back() == '}');
        Require(text.find(*extracted) != std::string_view::npos);
        (void)ServerAnswer::ParseUserId(*extracted);
        (void)ServerAnswer::ParseAdsData(*extracted);
        if (const auto set = ServerAnswer::ParseProblems(*extracted)) {
            Require(ServerAnswer::Unescape(set->content).find('\\') == std::string::npos);
            (void)ServerAnswer::LevelLanguageName(set->language);
        }
    }
    (void)ServerAnswer::ParseNewData(text);
    (void)ServerAnswer::ParseTag(text);
    const std::string cleaned = ServerAnswer::CleanWheelTable(text);
    Require(cleaned.find(' ') == std::string::npos && cleaned.find('\\') == std::string::npos);
    (void)ServerAnswer::ParseWheelTable(text);
    return 0;
}
