#include "shell/Luancher.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "board/CellPoolManager.h"
#include "board/input/LetterTextPoolManager.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Prefs.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Image.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/JsonManager.h"
#include "screens/UIManager.h"
#include "services/LogHelper.h"

namespace {

constexpr int kPlayIndex = 0;
constexpr int kMainIndex = 1;
constexpr int kTurnableIndex = 2;
constexpr int kLevelSelectIndex = 3;
constexpr int kPreloadedCells = 20;
constexpr int kPreloadedLetters = 5;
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

UIManager& Manager() {
    return *UIManager::instance;
}

}  // namespace

Luancher::Luancher() = default;
Luancher::~Luancher() = default;

void Luancher::Awake() {
    loadedCount = 0;
    progressCount0 = progressCount1 = progressCount2 = 0;
    progressObj = GetObject().Find("Progress");
    engine::Object* fill = GetObject().Find("Progress/Fill");
    progressImg = fill != nullptr ? fill->GetComponent<engine::Image>() : nullptr;
    if (progressImg != nullptr) {
        progressImg->SetFillAmount(0.0f);
    }
}

void Luancher::Start() {
    loadingStratTime = static_cast<float>(GetScene().GetTime().GameTime());
    LogHelper::LogAnalyticsEvent("game_start");
    StartRoutine(Loading());
}

engine::Routine Luancher::Loading() {
    if (engine::Prefs().GetString(PrefKey_Country).empty()) {
        StartGeoLookup();
    }
    for (std::size_t i = 0; i < kScreenCount; ++i) {
        RequestLoad(i);
    }
    engine::WaitUntil screensLoaded{[this] { return loadedCount >= kScreenCount; }};
    co_await screensLoaded;
    for (std::size_t i = kScreenCount; i < kLoadList.size(); ++i) {
        RequestLoad(i);
    }
}

void Luancher::RequestLoad(std::size_t index) {
    UIManager& manager = Manager();
    engine::Object* layer = index < kScreenCount ? manager.CanvasTrans : manager.Canvas1Trans;
    const std::string name = kLoadList[index];
    engine::Handle<Luancher> self(this);
    auto done = [self, index, name] {
        if (!self) {
            return;
        }
        UIManager& ui = Manager();
        const engine::Handle<BaseUI> screen = ui.DicUI[name];
        switch (static_cast<int>(index)) {
            case kPlayIndex:
                ui.PlayTF = screen;
                self->OnPlayLoaded();
                break;
            case kMainIndex:
                ui.MainTF = screen;
                break;
            case kTurnableIndex:
                ui.TurnableTF = screen;
                if (screen) {
                    screen->GetObject().SetActive(false);
                }
                break;
            case kLevelSelectIndex:
                ui.LevelSelectTF = screen;
                break;
            default:
                break;
        }
        ++self->loadedCount;
    };
    manager.StartRoutine(manager.LoadUIAsync(name, done, layer));
}

void Luancher::OnPlayLoaded() {
    GameLevelController::Instance().nextWord = engine::Prefs().GetString(PrefKey_NextWord, "");
    CellPoolManager::Instance().preLoad(kPreloadedCells);
    LetterTextPoolManager::Instance().preLoad(kPreloadedLetters);
    if (BaseUI* play = Manager().PlayTF.Get()) {
        play->GetObject().SetActive(false);
    }
}

float Luancher::Step(float s, int n) {
    const float c = std::clamp(s, 0.01f, 0.99f);
    return 1.0f - std::pow(c, static_cast<float>(n));
}

float Luancher::NextProgress() {
    if (loadedCount <= 1) {
        ++progressCount0;
        return Step(0.5f, progressCount0) / 15.0f;
    }
    if (loadedCount <= 4) {
        ++progressCount1;
        return (Step(0.8f, progressCount1) * 6.0f + 1.0f) / 15.0f;
    }
    if (loadedCount <= 15) {
        ++progressCount2;
        return std::min(1.0f, (Step(0.9f, progressCount2) * 9.0f + 7.0f) / 15.0f);
    }
    return 1.0f;
}

void Luancher::Update(float /*deltaTime*/) {
    const float fill = NextProgress();
    if (progressImg != nullptr) {
        progressImg->SetFillAmount(fill);
    }
    const float waited = static_cast<float>(GetScene().GetTime().GameTime()) - loadingStratTime;
    if (loadedCount == kLoadCount && JsonManager::Instance().mInited && waited > waitTime) {
        Leave();
    }
}

std::optional<std::string> Luancher::ParseCountry(std::string_view body) {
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

void Luancher::StartGeoLookup() {
    const char* url = std::getenv(GeoUrlSetting);
    if (url == nullptr || *url == '\0') {
        engine::log::Debug("no geo service address set; country stays unknown");
        return;
    }
    engine::HttpSettings settings;
    settings.maxBodyBytes = kMaxGeoAnswerBytes;
    m_http = std::make_unique<engine::HttpClient>(settings);
    m_http->Get(url, [](engine::HttpResponse response) {
        if (UIManager::instance == nullptr || response.cancelled) {
            return;
        }
        UIManager::instance->AddActionNeedRunInMainThread([response = std::move(response)] {
            if (!response.Ok()) {
                engine::log::Error("geo lookup failed: {} {}", response.status, response.error);
                return;
            }
            // The answer is outside input: no byte of it reaches the log
            // unless it passed as a country name.
            const auto country = ParseCountry(response.body);
            if (!country) {
                engine::log::Error(
                    "geo answer of {} bytes has no short printable text \"countryName\"",
                    response.body.size());
                return;
            }
            engine::log::Debug("geo answer: country {}", *country);
            engine::Prefs().SetString(PrefKey_Country, *country);
            engine::Prefs().Save();
        });
    });
}

void Luancher::Leave() {
    if (m_left) {
        return;
    }
    m_left = true;
    engine::PrefStore& prefs = engine::Prefs();
    if (prefs.GetInt(PrefName_LaunchAlready) != 0 && GameLevelController::getMaxLevel() > 1) {
        Manager().Show(UIManager::MainUIName);
    } else {
        GameLevelController::Instance().InitLevel();
        if (BaseUI* play = Manager().PlayTF.Get()) {
            play->Show();
        }
        prefs.SetInt(PrefName_LaunchAlready, 1);
        prefs.Save();
    }
    GetObject().SetActive(false);
    GetObject().Destroy();
}
