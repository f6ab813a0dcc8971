/*
 * Loads the string tables once, picks one as current and answers key lookups from it. The
 * constructor fills the tables and then applies the stored or device language; Language points
 * curDict at a table, and both GetLocalStr overloads read through that pointer. Deserialize turns
 * a resource into a table, and Serialize writes one to the data folder without touching the loaded
 * ones.
 */
#include "localisation/LocalizedLanguage.h"

#include <system_error>

#include "engine/core/Context.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "localisation/KxNativeUtil.h"
#include "localisation/NrbfReader.h"
#include "localisation/NrbfWriter.h"

namespace {

const StringTable& EmptyTable() {
    // Static, because curDict may keep pointing at it long after this call returns.
    static const StringTable empty;
    return empty;
}

}  // namespace

LocalizedLanguage& LocalizedLanguage::Instance() {
    return engine::Context::Current().Get<LocalizedLanguage>(
        [] { return std::unique_ptr<LocalizedLanguage>(new LocalizedLanguage()); });
}

LocalizedLanguage::LocalizedLanguage() {
    enDict = Deserialize("en");
    deDict = Deserialize("de");
    frDict = Deserialize("fr");
    daDict = Deserialize("da");
    fiDict = Deserialize("fi");
    svDict = Deserialize("sv");
    nbDict = Deserialize("nb");
    // Comes last: it ends in Language, which checks which tables were loaded and leaves curDict
    // pointing at one, so lookups never meet a null pointer.
    SetupCurrentLanguage();
}

void LocalizedLanguage::SetupCurrentLanguage() {
    std::string code = engine::Prefs().GetString(kInitLanguageKey);
    if (code.empty()) {
        code = KxNativeUtil::GetNativeLanguageCode();
        // Saved at once, so a later change of the device language does not alter the choice on the
        // next start.
        engine::Prefs().SetString(kInitLanguageKey, code);
        engine::Prefs().Save();
    }
    Language(code);
}

const std::optional<StringTable>* LocalizedLanguage::TableOf(std::string_view code) const {
    if (code == "de") {
        return &deDict;
    }
    if (code == "fr") {
        return &frDict;
    }
    if (code == "da") {
        return &daDict;
    }
    if (code == "fi") {
        return &fiDict;
    }
    if (code == "sv") {
        return &svDict;
    }
    if (code == "nb") {
        return &nbDict;
    }
    // Unknown codes end here too, so Language shows English for them without reporting a missing
    // table.
    return &enDict;
}

void LocalizedLanguage::Language(std::string_view code) {
    // Keeps the requested code even when English is shown instead: with no German table,
    // Language("de") still leaves "de" here.
    languageCode = code;
    const std::optional<StringTable>* table = TableOf(code);
    if (!table->has_value() && table != &enDict) {
        // emplace reports true only for a code not yet in the set, which limits the log to one
        // line per code.
        if (m_reportedMissing.emplace(code).second) {
            engine::log::Debug("string table {} is missing; using English", code);
        }
        table = &enDict;
    }
    // Points into a member optional. The tables are assigned only in the constructor and the
    // object cannot be copied, so the pointer stays valid.
    curDict = table->has_value() ? &**table : &EmptyTable();
}

std::string LocalizedLanguage::GetLocalStr(std::string_view key) const {
    auto found = curDict->find(key);
    if (found == curDict->end()) {
        return {};
    }
    const std::string& stored = found->second;
    std::string text;
    text.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // The four stored characters a, backslash, n, b become three: a, line break, b. The bound
        // check keeps a backslash at the very end as it is.
        if (stored[i] == '\\' && i + 1 < stored.size() && stored[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += stored[i];
        }
    }
    return text;
}

std::string LocalizedLanguage::GetLocalStr(std::string_view key, std::string_view defValue) const {
    std::string text = GetLocalStr(key);
    return text.empty() ? std::string(defValue) : text;
}

std::optional<StringTable> LocalizedLanguage::Deserialize(std::string_view name) {
    std::string resource = "Language/" + std::string(name) + ".bytes";
    std::optional<engine::Bytes> bytes = engine::resources::LoadBytes(resource);
    if (!bytes) {
        engine::log::Debug("Failed to deserialize. Reason: no resource {}", resource);
        return std::nullopt;
    }
    nrbf::ReadResult result = nrbf::ReadStringTable(*bytes);
    if (!result.error.empty()) {
        engine::log::Debug("Failed to deserialize. Reason: {} in {}", result.error, resource);
        return std::nullopt;
    }
    return std::move(result.table);
}

std::filesystem::path LocalizedLanguage::RootPath() {
    return engine::DataFolder() / "Resources" / "Language";
}

bool LocalizedLanguage::Serialize(const StringTable& dic, std::string_view name) {
    std::filesystem::path root = RootPath();
    std::error_code ignored;
    // The error_code form reports a filesystem failure without throwing; success or failure is
    // decided by the write below.
    std::filesystem::create_directories(root, ignored);
    std::filesystem::path path = root / (std::string(name) + ".bytes");
    engine::log::Debug("{}", path.string());
    std::vector<std::uint8_t> bytes = nrbf::WriteStringTable(dic);
    std::string error;
    if (!engine::ReplaceFileAtomically(
            path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, &error)) {
        engine::log::Error("Failed to serialize. Reason: {}", error);
        return false;
    }
    return true;
}
