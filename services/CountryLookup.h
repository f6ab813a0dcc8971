// The player's country, looked up once from a geo service by HTTP GET while
// none is stored: the answer's member "countryName" goes to the preference
// "country", which the reports and analytics read.
//
//   CountryLookup::Instance().Start();   // nothing while one is in flight or none is set
//
// The service address is the setting WORDGAME_GEO_URL (none set: no lookup).
// The answer reaches the main thread through the server client's queue.
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CountryLookup {
public:
    static constexpr const char* kSetting = "WORDGAME_GEO_URL";
    static constexpr const char* PrefKey_Country = "country";

    static CountryLookup& Instance();

    void Start();
    bool InFlight() const { return m_inFlight; }

    // The country name of a geo answer: the text member "countryName" of a
    // JSON object when it is a short printable name (up to 64 characters of
    // letters of any script, single spaces and name punctuation), nothing
    // for anything else.
    static std::optional<std::string> ParseCountry(std::string_view body);

private:
    void OnAnswer(const std::optional<std::string>& country);

    bool m_inFlight = false;
};
