// The bodies the game reads: the envelope {"ret":0,"msg":"ok","data":…}.
// The client finds `data` by searching the text for the word and counting
// braces, and takes any answer containing "ok" and "0" as an accepted
// report, so error bodies never contain "ok" and never the word `data`.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Answer {

// {"ret":0,"msg":"ok"}: success with nothing to deliver.
std::string Ok();

// {"ret":0,"msg":"ok","data":<data>}.
std::string WithData(const nlohmann::json& data);

// `content` is a JSON document sent as a string inside `data`; the standard
// string escaping puts a backslash before each quote, which the client strips.
nlohmann::json ContentRecord(std::string_view content);

// {"ret":<ret>,"msg":<message>} for a refusal the game understands.
std::string Refusal(int ret, std::string_view message);

}  // namespace Answer
