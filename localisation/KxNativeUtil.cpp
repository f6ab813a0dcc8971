/*
 * Derives a lower-case language code from the locale variables in the environment, with English as
 * the answer when they name no language.
 */
#include "localisation/KxNativeUtil.h"

#include <cctype>
#include <cstdlib>

namespace {

// "nb_NO.UTF-8@euro" -> "nb"; empty when the locale names no language.
std::string LanguageOfLocale(const std::string& locale) {
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
        return {};
    }
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') {
            break;
        }
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return {};
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code;
}

}  // namespace

std::string KxNativeUtil::GetNativeLanguageCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides alone: LC_ALL=C with LANG=de_DE gives "en", because
        // a value without a language does not pass the question on.
        if (value != nullptr && *value != '\0') {
            std::string code = LanguageOfLocale(value);
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}
