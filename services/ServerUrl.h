// The game server's base URL, the setting WORDGAME_SERVER_URL (or the
// command line's --server-url, which sets it). None set: the game makes no
// server request at all and plays offline.
//
//   const std::string base = ServerUrl::Get();   // "" or "http://host:port/"
//   if (!base.empty()) { /* request base + "wordgame/…" */ }
//
// Read on any thread; Set only before the game starts.
#pragma once

#include <string>
#include <string_view>

namespace ServerUrl {

inline constexpr const char* kSetting = "WORDGAME_SERVER_URL";

// The base URL ending in "/", or "" when none is set or it is not an
// http:// or https:// address (with one debug line).
std::string Get();

// False, with nothing changed, for a text that is not an http(s) address.
bool Set(std::string_view url);

}  // namespace ServerUrl
