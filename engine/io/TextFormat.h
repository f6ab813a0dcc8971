// FormatText: fills the numbered marks of a localised text, "{0}", "{1}", ...,
// with the arguments in order, every occurrence of each, in one pass (an
// argument that itself contains "{1}" is copied as it stands). A mark with no
// argument, and any other brace, stays as written: string tables come from
// outside and a stray brace never breaks a text.
//
//   engine::FormatText("Collect {0} gold flowers", {"30"});   // "Collect 30 gold flowers"
//   engine::FormatText("{0} ready {1}", {"*", "*"});          // "* ready *"
//
// Pure function; any thread.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace engine
