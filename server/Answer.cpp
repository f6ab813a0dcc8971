/*
 * Builds the JSON answer texts; the envelopes use ordered_json so that ret, msg and data leave in
 * the order they are assigned, where plain nlohmann::json would sort them by name.
 */
#include "server/Answer.h"

namespace Answer {

std::string Ok() {
    return R"({"ret":0,"msg":"ok"})";
}

std::string WithData(const nlohmann::json& data) {
    nlohmann::ordered_json envelope;
    envelope["ret"] = 0;
    envelope["msg"] = "ok";
    envelope["data"] = data;
    return envelope.dump();
}

nlohmann::json ContentRecord(std::string_view content) {
    return nlohmann::json{{"content", std::string(content)}};
}

std::string Refusal(int ret, std::string_view message) {
    nlohmann::ordered_json body;
    body["ret"] = ret;
    body["msg"] = std::string(message);
    return body.dump();
}

}  // namespace Answer
