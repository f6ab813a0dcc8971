// The shipped screen files: every text a player can read names a key of the
// string tables, so no label stays English under another interface
// language. Texts the code fills in are authored empty or as numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kResources = fs::path(WORDGAME_SOURCE_DIR) / "resources";

json Load(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// Words rather than numbers, signs or clock times: any ASCII letter or any
// non-ASCII character.
bool HasWords(const std::string& text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) {
            return true;
        }
    }
    return false;
}

struct Label {
    std::string where;
    std::string text;
    std::string key;
};

void Collect(const json& node, const std::string& path, std::vector<Label>& out) {
    const std::string here = path + "/" + node.value("name", "?");
    if (const auto text = node.find("text"); text != node.end() && text->is_object()) {
        out.push_back({here, text->value("text", ""), text->value("key", "")});
    }
    for (const json& child : node.value("children", json::array())) {
        Collect(child, here, out);
    }
}

TEST(ScreenTexts, EveryReadableLabelNamesAKeyTheTablesHave) {
    const json english = Load(kResources / "Language/en.json");
    // The language buttons name each language in itself, the same under
    // every interface language.
    const std::set<std::string> endonyms = {"English", "Deutsch", "Français", "Dansk",
                                            "Svenska", "Norsk",   "Suomi"};
    int screens = 0;
    for (const auto& entry : fs::directory_iterator(kResources / "screens")) {
        // The gallery is a development scene, not shown to players.
        if (entry.path().extension() != ".json" || entry.path().stem() == "gallery") {
            continue;
        }
        ++screens;
        std::vector<Label> labels;
        Collect(Load(entry.path()), entry.path().stem().string(), labels);
        for (const Label& label : labels) {
            SCOPED_TRACE(label.where + " \"" + label.text + "\"");
            if (!label.key.empty()) {
                EXPECT_TRUE(english.contains(label.key)) << "no text for key " << label.key;
            } else if (HasWords(label.text)) {
                EXPECT_TRUE(endonyms.contains(label.text)) << "a label without a key";
            }
        }
    }
    EXPECT_GT(screens, 20);
}

}  // namespace
