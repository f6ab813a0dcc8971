#include "services/CountryLookup.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Context.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Utf8.h"
#include "services/CourseHttpRequestHelper.h"

namespace {

// A geo answer is a small JSON object; anything larger is dropped unread.
constexpr std::size_t kMaxGeoAnswerBytes = 64 * 1024;
constexpr std::size_t kMaxCountryLength = 64;

// Punctuation found in country names: "Côte d'Ivoire", "Korea, Republic of",
// "Guinea-Bissau", "St. Lucia", "Bosnia & Herzegovina", "Congo (Kinshasa)".
bool IsNamePunctuation(char32_t c) {
    return c == U'-' || c == U'\'' || c == U'\u2019' || c == U'.' || c == U',' || c == U'(' ||
           c == U')' || c == U'&';
}

// Letters and marks of any script, single spaces between words and the
// punctuation of names; no controls, no direction overrides, no digits.
bool IsCountryName(std::string_view text) {
    const std::u32string name = engine::utf8::Decode(text);
    if (name.empty() || name.size() > kMaxCountryLength ||
        !engine::utf8::IsLetterOrMark(name.front())) {
        return false;
    }
    char32_t previous = 0;
    for (const char32_t c : name) {
        const bool space = c == U' ';
        if ((space && previous == U' ') ||
            (!space && !engine::utf8::IsLetterOrMark(c) && !IsNamePunctuation(c))) {
            return false;
        }
        previous = c;
    }
    return previous != U' ';
}

}  // namespace

CountryLookup& CountryLookup::Instance() {
    return engine::Context::Current().Get<CountryLookup>();
}

std::optional<std::string> CountryLookup::ParseCountry(std::string_view body) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) {
        return std::nullopt;
    }
    const auto found = answer.find("countryName");
    if (found == answer.end() || !found->is_string() ||
        !IsCountryName(found->get_ref<const std::string&>())) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

void CountryLookup::Start() {
    if (m_inFlight) {
        return;
    }
    const char* url = std::getenv(kSetting);
    if (url == nullptr || *url == '\0') {
        engine::log::Debug("no geo service address set; country stays unknown");
        return;
    }
    m_inFlight = true;
    engine::HttpSettings settings = CourseHttpRequestHelper::Instance().RequestSettings();
    settings.maxBodyBytes = kMaxGeoAnswerBytes;
    engine::HttpClient(settings).Get(
        url,
        [post = CourseHttpRequestHelper::Instance().WorkerPoster()](engine::HttpResponse response) {
            if (!response.Ok()) {
                engine::log::Error("geo lookup failed: {} {}", response.status, response.error);
                post([] { Instance().OnAnswer(std::nullopt); });
                return;
            }
            // The answer is outside input: no byte of it reaches the log
            // unless it passed as a country name.
            auto country = ParseCountry(response.body);
            if (!country) {
                engine::log::Error(
                    "geo answer of {} bytes has no short printable text \"countryName\"",
                    response.body.size());
            }
            post([country = std::move(country)] { Instance().OnAnswer(country); });
        });
}

void CountryLookup::OnAnswer(const std::optional<std::string>& country) {
    m_inFlight = false;
    if (!country) {
        return;
    }
    engine::log::Debug("geo answer: country {}", *country);
    engine::Prefs().SetString(PrefKey_Country, *country);
    engine::Prefs().Save();
}
