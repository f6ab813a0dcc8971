// The game's page in the app store, opened by the rate buttons: the setting
// WORDGAME_STORE_URL, or the built-in address when it is not set or is not
// an http(s) address (with one debug line).
//
//   engine::platform::UrlOpener::Get().Open(StoreUrl::Get());
//
// Read on any thread.
#pragma once

#include <string>

namespace StoreUrl {

inline constexpr const char* kSetting = "WORDGAME_STORE_URL";
inline constexpr const char* kDefault = "https://apps.wordgame.example/wordgame";

std::string Get();

}  // namespace StoreUrl
