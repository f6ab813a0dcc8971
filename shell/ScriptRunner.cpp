#include "shell/ScriptRunner.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "board/Cell.h"
#include "board/LineWord.h"
#include "board/PlayUI.h"
#include "board/WordInfo.h"
#include "board/input/LetterText.h"
#include "board/input/Pan.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/Prefs.h"
#include "engine/io/Utf8.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "puzzle/BackpackManager.h"
#include "puzzle/CurrencyController.h"
#include "puzzle/GameLevelController.h"
#include "puzzle/ProtectedPrefs.h"
#include "screens/UIManager.h"

namespace {

// Carriage returns count as blanks because Split cuts at line feeds only, so lines ending in CR LF
// still carry the CR. Text of blanks alone gives an empty string.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// The command word and the rest of the line.
std::pair<std::string, std::string> Command(const std::string& line) {
    // Only a space ends the command word: "wait 2" splits into "wait" and "2", while a tab between
    // them would leave one unknown word.
    const auto space = line.find(' ');
    if (space == std::string::npos) {
        return {line, {}};
    }
    return {line.substr(0, space), Trim(line.substr(space + 1))};
}

std::string PlainPref(const std::string& key) {
    const engine::PrefStore& prefs = engine::Prefs();
    if (!prefs.HasKey(key)) {
        return "pref " + key + " absent";
    }
    // A key holds one type; reading another type answers the default given.
    const std::string marker = "\x01";
    // Getting the marker back means the key holds no string, so the number reads below decide.
    if (const std::string text = prefs.GetString(key, marker); text != marker) {
        return "pref " + key + " = " + text;
    }
    // Two reads with different defaults agree only when an int is really stored. For a float key
    // they answer INT_MIN and INT_MAX, and the value is printed as a float.
    if (prefs.GetInt(key, INT_MIN) == prefs.GetInt(key, INT_MAX)) {
        return "pref " + key + " = " + std::to_string(prefs.GetInt(key));
    }
    std::ostringstream out;
    out << prefs.GetFloat(key);
    return "pref " + key + " = " + out.str();
}

std::string SecurePref(const std::string& key) {
    const ProtectedPrefs& prefs = ProtectedPrefs::Instance();
    if (!prefs.HasKey(key)) {
        return "secure " + key + " absent";
    }
    return "secure " + key + " = " + prefs.GetString(key);
}

std::string Items() {
    const BackpackManager& backpack = BackpackManager::Instance();
    return "items coins=" + std::to_string(CurrencyController::getCoins()) + " flowers=" +
           std::to_string(backpack.GetItemNum(BackpackManager::ItemType::GoldFlower)) +
           " fingers=" + std::to_string(backpack.GetItemNum(BackpackManager::ItemType::Finger));
}

std::string Level() {
    const GameLevelController& session = GameLevelController::Instance();
    const bool daily = session.mIsDaily;
    const std::string number =
        session.curGameLevel ? std::to_string(session.curGameLevel->level) : "none";
    // The current level is the one for the running mode, daily or normal; number comes from the
    // loaded level and reads "none" before there is one.
    return "level current=" + std::to_string(GameLevelController::getCurLevel(daily)) +
           " max=" + std::to_string(GameLevelController::getMaxLevel()) +
           " daily=" + (daily ? "1" : "0") + " number=" + number;
}

std::vector<std::string> Board() {
    std::vector<std::string> out;
    if (PlayUI::instance != nullptr) {
        for (const LineWord* line : PlayUI::instance->lines) {
            std::string pattern;
            for (const Cell* cell : line->cells) {
                pattern += cell->isLetterShown() ? cell->letter : "_";
            }
            out.push_back("line " + line->answer + " " + pattern +
                          " shown=" + (line->isShown() ? "1" : "0") +
                          " finished=" + (line->isShownFinish() ? "1" : "0"));
        }
    }
    out.emplace_back("board end");
    return out;
}

std::string Screens() {
    std::string out = "screens";
    const UIManager* ui = UIManager::instance;
    if (ui == nullptr) {
        return out;
    }
    for (const engine::Object* layer : {ui->CanvasTrans, ui->Canvas1Trans}) {
        // The null test sits in the loop condition, so a missing layer is passed over and the
        // other one is still listed.
        for (std::size_t i = 0; layer != nullptr && i < layer->ChildCount(); ++i) {
            const engine::Object& screen = layer->Child(i);
            // Children that DicUI does not know by name are left out, as are screens switched off.
            if (screen.ActiveSelf() && ui->DicUI.contains(screen.Name())) {
                out += " " + screen.Name();
            }
        }
    }
    return out;
}

std::string ShownText(const std::string& path) {
    engine::Scene* scene = engine::Scene::Current();
    engine::Object* object = scene != nullptr ? ScriptRunner::FindPath(*scene, path) : nullptr;
    const engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? "text " + path + " = " + text->GetText() : "text " + path + " absent";
}

// The registered screen named so (in any letter case).
const BaseUI* ScreenNamed(std::string_view name) {
    const UIManager* ui = UIManager::instance;
    if (ui == nullptr) {
        return nullptr;
    }
    const std::string wanted = engine::utf8::ToLower(name);
    for (const auto& [key, entry] : ui->DicUI) {
        if (entry.Get() != nullptr && engine::utf8::ToLower(key) == wanted) {
            return entry.Get();
        }
    }
    return nullptr;
}

// The buttons a press can reach: shown, and answering touches.
std::vector<engine::Button*> PressableButtons(const BaseUI& screen) {
    std::vector<engine::Button*> out;
    for (engine::Button* button : screen.GetObject().GetComponentsInChildren<engine::Button>()) {
        if (button->GetObject().ActiveInHierarchy() && button->Interactable() &&
            !button->HandlerName().empty()) {
            out.push_back(button);
        }
    }
    return out;
}

// A tap at the button's centre would land on it: it has grown in and
// nothing covers it.
bool Reachable(engine::Scene& scene, const engine::Button& button) {
    engine::Object* canvasObject = scene.Find("Canvas");
    auto* canvas =
        canvasObject != nullptr ? canvasObject->GetComponent<engine::UiCanvas>() : nullptr;
    if (canvas == nullptr) {
        return true;
    }
    const engine::UiCanvas::Hit hit = canvas->Raycast(ScriptRunner::CentreOf(button.GetObject()));
    for (const engine::Object* o = hit.graphic != nullptr ? &hit.graphic->GetObject() : nullptr;
         o != nullptr; o = o->Parent()) {
        if (o == &button.GetObject()) {
            return hit.interactable;
        }
    }
    return false;
}

std::string Message() {
    const bool has = PlayUI::instance != nullptr && PlayUI::instance->wordInfo != nullptr;
    return "message " + (has ? PlayUI::instance->wordInfo->LastText() : std::string());
}

// Depth-first search for word[at] onwards. On entry used holds one slot for each letter before at;
// on success it holds the whole word in swipe order, on failure it is as it was. With the wheel A,
// B, A the word AAB gives 0, 2, 1, as a slot may serve only once.
bool SpellFrom(const std::vector<std::string>& wheel, const std::vector<std::string>& word,
               std::size_t at, std::vector<int>& used) {
    if (at == word.size()) {
        return true;
    }
    for (std::size_t slot = 0; slot < wheel.size(); ++slot) {
        const int s = static_cast<int>(slot);
        if (wheel[slot] != word[at] || std::find(used.begin(), used.end(), s) != used.end()) {
            continue;
        }
        used.push_back(s);
        if (SpellFrom(wheel, word, at + 1, used)) {
            return true;
        }
        used.pop_back();
    }
    return false;
}

std::vector<std::string> Letters(std::string_view text) {
    std::vector<std::string> out;
    // Upper case on both sides lets a script write words in any case. Splitting by UTF-8 character
    // keeps an accented letter in one piece.
    const std::string upper = engine::utf8::ToUpper(text);
    const std::size_t n = engine::utf8::Length(upper);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(engine::utf8::CharAt(upper, i));
    }
    return out;
}

// The wheel's letters in slot order.
std::string WheelText() {
    std::string out;
    if (Pan::instance == nullptr) {
        return out;
    }
    // SlotsFor takes a character's place in this text as its slot, and SwipePoints uses that as an
    // index into letterPositions. The letters must therefore stay in slot order, one character
    // each.
    for (const auto& [slot, index] : Pan::instance->GetLetterTextPosIndex()) {
        out += Pan::instance->letterTexts[static_cast<std::size_t>(index)]->letter;
    }
    return engine::utf8::ToUpper(out);
}

// `print events SERVICE` shows this many of the latest events.
constexpr std::size_t kPrintedEvents = 20;

// The last events of one analytics service, one JSON line each.
std::vector<std::string> Events(const std::string& service) {
    namespace platform = engine::platform;
    const std::string_view known[] = {platform::kCustomEvents, platform::kAppEvents,
                                      platform::kGeneral, platform::kCrashLog};
    if (std::find(std::begin(known), std::end(known), service) == std::end(known)) {
        return {};
    }
    std::vector<std::string> lines;
    for (const platform::AnalyticsEvent& event :
         platform::Analytics(service).Recent(kPrintedEvents)) {
        lines.push_back(event.ToLine());
    }
    if (lines.empty()) {
        lines.push_back("events " + service + " none");
    }
    return lines;
}

}  // namespace

engine::Vec2 ScriptRunner::CentreOf(const engine::Object& target) {
    if (target.GetRectTransform() == nullptr) {
        const engine::Vec3 p = target.Position();
        return {p.x, p.y};
    }
    const engine::Rect r = target.WorldRect();
    return r.position + r.size * 0.5f;
}

// Blank lines are kept, so an index into the result plus one is the line number that Fail reports
// and restart counts on.
std::vector<std::string> ScriptRunner::Split(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> ScriptRunner::Describe(std::string_view what) {
    const auto [kind, arg] = Command(Trim(what));
    if (kind == "pref" && !arg.empty()) {
        return {PlainPref(arg)};
    }
    if (kind == "secure" && !arg.empty()) {
        return {SecurePref(arg)};
    }
    if (kind == "items") {
        return {Items()};
    }
    if (kind == "level") {
        return {Level()};
    }
    if (kind == "wheel") {
        return {"wheel " + WheelText()};
    }
    if (kind == "board") {
        return Board();
    }
    if (kind == "screens") {
        return {Screens()};
    }
    if (kind == "message") {
        return {Message()};
    }
    if (kind == "text" && !arg.empty()) {
        return {ShownText(arg)};
    }
    if (kind == "events") {
        return Events(arg);
    }
    return {};
}

std::optional<std::string> ScriptRunner::ValueOf(std::string_view what) {
    std::string base = Trim(what);
    std::string field;
    // A dot counts as a field separator only before the first space: "items.coins" splits into
    // "items" and "coins", while in "pref a.b" the dot belongs to the key.
    if (const auto dot = base.find('.'); dot != std::string::npos && base.find(' ') > dot) {
        field = base.substr(dot + 1);
        base = base.substr(0, dot);
    }
    const std::vector<std::string> lines = Describe(base);
    if (lines.empty()) {
        return std::nullopt;
    }
    std::string joined;
    for (const std::string& line : lines) {
        joined += (joined.empty() ? "" : "; ") + line;
    }
    // Relies on the description starting with WHAT itself: "level current=3 max=9" loses "level"
    // and leaves "current=3 max=9". For "pref k = 5" the rest is "= 5", and the step below reduces
    // it to "5".
    std::string value = joined.size() > base.size() ? Trim(joined.substr(base.size())) : "";
    if (value.rfind("= ", 0) == 0) {
        value = value.substr(2);
    }
    if (field.empty()) {
        return value;
    }
    std::istringstream tokens(value);
    for (std::string token; tokens >> token;) {
        // The test is for a prefix including the equals sign, so "coins" matches the token
        // "coins=5" and gives "5". A field that is not there ends in nullopt rather than an empty
        // value.
        if (token.rfind(field + "=", 0) == 0) {
            return token.substr(field.size() + 1);
        }
    }
    return std::nullopt;
}

std::optional<std::vector<int>> ScriptRunner::SlotsFor(std::string_view word) {
    const std::vector<std::string> wheel = Letters(WheelText());
    const std::vector<std::string> letters = Letters(word);
    std::vector<int> used;
    if (letters.empty() || !SpellFrom(wheel, letters, 0, used)) {
        return std::nullopt;
    }
    return used;
}

// The first letter gives one point and each further letter kFramesPerLetter points, the last of
// them on the letter itself. Three slots make 1 + 4 + 4 = 9 points; between x 0 and 100 they lie
// at 25, 50, 75 and 100. Slots must be valid indexes into letterPositions.
std::vector<engine::Vec2> ScriptRunner::SwipePoints(const std::vector<int>& slots) {
    std::vector<engine::Vec2> points;
    if (Pan::instance == nullptr) {
        return points;
    }
    const auto& at = Pan::instance->letterPositions;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const engine::Vec3 to = at[static_cast<std::size_t>(slots[i])];
        if (i == 0) {
            points.push_back({to.x, to.y});
            continue;
        }
        const engine::Vec3 from = at[static_cast<std::size_t>(slots[i - 1])];
        for (int step = 1; step <= kFramesPerLetter; ++step) {
            const float t = static_cast<float>(step) / kFramesPerLetter;
            points.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        }
    }
    return points;
}

engine::Object* ScriptRunner::FindPath(engine::Scene& scene, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    engine::Object* canvas = scene.Find("Canvas");
    engine::Object* top = canvas != nullptr ? canvas->FindDescendant(first) : nullptr;
    if (top == nullptr || slash == std::string_view::npos) {
        return top;
    }
    const std::string_view rest = path.substr(slash + 1);
    engine::Object* found = top->Find(rest);
    // "MainUI/TotalCoinsText": one name below the first may sit at any depth.
    if (found == nullptr && rest.find('/') == std::string_view::npos) {
        found = top->FindDescendant(rest);
    }
    return found;
}

engine::Button* ScriptRunner::FindHandlerButton(std::string_view screenAndHandler) {
    const auto dot = screenAndHandler.find('.');
    const BaseUI* screen =
        dot == std::string_view::npos ? nullptr : ScreenNamed(screenAndHandler.substr(0, dot));
    if (screen == nullptr) {
        return nullptr;
    }
    const std::string_view handler = screenAndHandler.substr(dot + 1);
    for (engine::Button* button : PressableButtons(*screen)) {
        if (button->HandlerName() == handler) {
            return button;
        }
    }
    return nullptr;
}

std::string ScriptRunner::WhyNoHandlerButton(std::string_view screenAndHandler) {
    const auto dot = screenAndHandler.find('.');
    if (dot == std::string_view::npos) {
        return "press needs SCREEN.HANDLER, not \"" + std::string(screenAndHandler) + "\"";
    }
    const std::string name(screenAndHandler.substr(0, dot));
    const BaseUI* screen = ScreenNamed(name);
    if (screen == nullptr) {
        return "no screen \"" + name + "\" is registered";
    }
    std::string handlers;
    for (const engine::Button* button : PressableButtons(*screen)) {
        if (handlers.find(" " + button->HandlerName() + ",") == std::string::npos) {
            handlers += " " + button->HandlerName() + ",";
        }
    }
    if (!handlers.empty()) {
        handlers.pop_back();
    }
    return "no shown button of " + name + " calls \"" +
           std::string(screenAndHandler.substr(dot + 1)) + "\"; its shown buttons call" +
           (handlers.empty() ? std::string(" nothing") : handlers);
}

// Needs at least one point. Play ensures that, since SlotsFor refuses an empty word and cannot
// spell anything without a wheel. Each event gets a frame of its own, so nine points take ten
// frames: down, eight moves, up. The points are taken by value because the routine outlives the
// call.
engine::Routine ScriptRunner::Swipe(engine::Scene* scene, std::vector<engine::Vec2> points) {
    engine::Input& input = scene->GetInput();
    input.InjectPointerDown(input.WorldToScreen(points.front()));
    co_await engine::NextFrame{};
    for (std::size_t i = 1; i < points.size(); ++i) {
        input.InjectPointerMove(input.WorldToScreen(points[i]));
        co_await engine::NextFrame{};
    }
    input.InjectPointerUp(input.WorldToScreen(points.back()));
    co_await engine::NextFrame{};
}

// Takes a point rather than the object, so the release does not depend on the target surviving the
// press.
engine::Routine ScriptRunner::Tap(engine::Scene* scene, engine::Vec2 point) {
    engine::Input& input = scene->GetInput();
    input.InjectPointerDown(input.WorldToScreen(point));
    co_await engine::NextFrame{};
    input.InjectPointerUp(input.WorldToScreen(point));
    co_await engine::NextFrame{};
}

engine::Routine ScriptRunner::Drag(engine::Scene* scene, engine::Vec2 from, engine::Vec2 to,
                                   float seconds) {
    engine::Input& input = scene->GetInput();
    input.InjectPointerDown(from);
    co_await engine::NextFrame{};
    for (float elapsed = 0.0f; elapsed < seconds;) {
        elapsed += scene->GetTime().UnscaledDeltaTime();
        const float t = seconds > 0.0f ? std::min(elapsed / seconds, 1.0f) : 1.0f;
        input.InjectPointerMove(from + (to - from) * t);
        co_await engine::NextFrame{};
    }
    input.InjectPointerMove(to);
    co_await engine::NextFrame{};
    input.InjectPointerUp(to);
    co_await engine::NextFrame{};
}

namespace {

// "X,Y" in screen pixels.
std::optional<engine::Vec2> ParsePoint(const std::string& text) {
    float x = 0;
    float y = 0;
    char comma = 0;
    std::istringstream in(text);
    if (!(in >> x >> comma >> y) || comma != ',' || !in.eof()) {
        return std::nullopt;
    }
    return engine::Vec2{x, y};
}

struct DragArgs {
    engine::Vec2 from;
    engine::Vec2 to;
    float seconds = 0;
};

// "FROM_X,FROM_Y TO_X,TO_Y SECONDS".
std::optional<DragArgs> ParseDrag(const std::string& text) {
    std::istringstream in(text);
    std::string from;
    std::string to;
    std::string seconds;
    std::string extra;
    if (!(in >> from >> to >> seconds) || (in >> extra)) {
        return std::nullopt;
    }
    const auto a = ParsePoint(from);
    const auto b = ParsePoint(to);
    char* end = nullptr;
    const double s = std::strtod(seconds.c_str(), &end);
    if (!a || !b || *end != '\0' || !(s >= 0.0 && s <= 3600.0)) {
        return std::nullopt;
    }
    return DragArgs{*a, *b, static_cast<float>(s)};
}

}  // namespace

void ScriptRunner::Run(std::vector<std::string> lines, std::size_t firstLine) {
    // Cleared before the routine starts, because Play sets it again on its way out.
    m_finished = false;
    StartRoutine(Play(std::move(lines), firstLine));
}

// Reports and ends the run but cannot stop the routine, so each caller must co_return right after
// it.
bool ScriptRunner::Fail(std::size_t line, const std::string& message) {
    m_host.output("script line " + std::to_string(line + 1) + ": " + message);
    m_finished = true;
    m_host.quit(1);
    return false;
}

engine::Routine ScriptRunner::Play(std::vector<std::string> lines, std::size_t firstLine) {
    engine::Scene* scene = &GetScene();
    for (std::size_t n = firstLine; n < lines.size(); ++n) {
        std::string line = lines[n];
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        const auto [command, arg] = Command(line);
        if (command == "wait") {
            char* end = nullptr;
            const double seconds = std::strtod(arg.c_str(), &end);
            if (arg.empty() || *end != '\0' || seconds < 0) {
                Fail(n, "wait needs a number of seconds, not \"" + arg + "\"");
                co_return;
            }
            co_await engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
        } else if (command == "swipe") {
            const auto slots = SlotsFor(arg);
            if (!slots) {
                Fail(n, "the wheel \"" + WheelText() + "\" cannot spell \"" + arg + "\"");
                co_return;
            }
            co_await Swipe(scene, SwipePoints(*slots));
        } else if (command == "tap") {
            engine::Object* target = FindPath(*scene, arg);
            if (target == nullptr || !target->ActiveInHierarchy()) {
                Fail(n, "nothing to tap at \"" + arg + "\"");
                co_return;
            }
            co_await Tap(scene, CentreOf(*target));
        } else if (command == "press") {
            engine::Button* button = FindHandlerButton(arg);
            if (button == nullptr) {
                Fail(n, WhyNoHandlerButton(arg));
                co_return;
            }
            // The tap goes where a finger would, once the button has grown
            // in and nothing covers it (as a player waits for a popup).
            const engine::Handle<engine::Button> pressed(button);
            const double asked = scene->GetTime().GameTime();
            while (pressed && !Reachable(*scene, *pressed) &&
                   scene->GetTime().GameTime() - asked < kPressPatience) {
                co_await engine::NextFrame{};
            }
            button = pressed.Get();
            if (button == nullptr) {
                Fail(n, WhyNoHandlerButton(arg));
                co_return;
            }
            const engine::ObserverKey watch = engine::ObserverKey::Of(this);
            auto clicked = std::make_shared<bool>(false);
            button->OnClick().Add(watch, [clicked] { *clicked = true; });
            co_await Tap(scene, CentreOf(button->GetObject()));
            if (engine::Button* still = pressed.Get()) {
                still->OnClick().Remove(watch);
            }
            if (!*clicked) {
                Fail(n, "the tap on the button of \"" + arg +
                            "\" did not reach it: something covers it, or it is not shown whole "
                            "after " +
                            std::to_string(static_cast<int>(kPressPatience)) + " s");
                co_return;
            }
        } else if (command == "key" && arg == "back") {
            scene->GetInput().InjectBack();
            co_await engine::NextFrame{};
        } else if (command == "drag") {
            const auto drag = ParseDrag(arg);
            if (!drag) {
                Fail(n, "drag needs FROM_X,FROM_Y TO_X,TO_Y SECONDS, not \"" + arg + "\"");
                co_return;
            }
            co_await Drag(scene, drag->from, drag->to, drag->seconds);
        } else if (command == "pause" || command == "resume") {
            scene->ApplicationPause(command == "pause");
            co_await engine::NextFrame{};
        } else if (command == "quit") {
            m_finished = true;
            m_host.quit(0);
            co_return;
        } else if (command == "restart") {
            m_finished = true;
            m_host.restart(n + 1);
            co_return;
        } else if (command == "screenshot") {
            if (arg.empty() || !m_host.screenshot(arg)) {
                Fail(n, "cannot write the screenshot \"" + arg + "\"");
                co_return;
            }
        } else if (command == "print") {
            const auto described = Describe(arg);
            if (described.empty()) {
                Fail(n, "nothing to print as \"" + arg + "\"");
                co_return;
            }
            for (const std::string& out : described) {
                m_host.output(out);
            }
        } else if (command == "expect") {
            const auto eq = arg.find("==");
            const std::string what = Trim(arg.substr(0, eq));
            const std::string want = eq == std::string::npos ? "" : Trim(arg.substr(eq + 2));
            const auto got = ValueOf(what);
            if (eq == std::string::npos || !got) {
                Fail(n, "expect needs WHAT == VALUE with a printable WHAT: \"" + arg + "\"");
                co_return;
            }
            if (*got != want) {
                Fail(n, "expected " + what + " == " + want + ", got " + *got);
                co_return;
            }
        } else {
            Fail(n, "unknown command \"" + line + "\"");
            co_return;
        }
    }
    m_finished = true;
    m_host.quit(0);
}
