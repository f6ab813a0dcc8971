// Plays a script of player actions on the running game, one command a line
// ('#' starts a comment): wait SECONDS, swipe WORD, tap PATH,
// press SCREEN.HANDLER, drag FROM_X,FROM_Y TO_X,TO_Y SECONDS, key back, pause, resume, quit,
// restart, screenshot FILE, print WHAT and expect WHAT == VALUE (print text PATH gives the text
// an object shows). Swipes, taps and presses go through the scene's input like a finger would;
// print writes one line of game state to the output.
//
//   auto& runner = scriptObject.AddComponent<ScriptRunner>(host);
//   runner.Run(ScriptRunner::Split(text), 0);
//
// The script's object owns the runner; it runs as a routine on that object.
// The host decides what quitting, restarting and screenshots mean (the
// program or the game driver). Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Button;
class Object;
class Scene;
}  // namespace engine

class ScriptRunner : public engine::Component {
public:
    static constexpr int kFramesPerLetter = 4;
    // How long a press waits for its button to grow in and come uncovered.
    static constexpr double kPressPatience = 2.0;

    struct Host {
        // Ends the run with this exit status.
        std::function<void(int)> quit;
        // Quit, then start again on the same data and clock; the script goes
        // on at the line after `restart`.
        std::function<void(std::size_t nextLine)> restart;
        std::function<bool(const std::string&)> screenshot;
        std::function<void(const std::string&)> output;
    };

    explicit ScriptRunner(Host host) : m_host(std::move(host)) {}

    static std::vector<std::string> Split(std::string_view text);
    void Run(std::vector<std::string> lines, std::size_t firstLine);
    bool Finished() const { return m_finished; }

    // The lines `print WHAT` writes; empty when WHAT is unknown.
    static std::vector<std::string> Describe(std::string_view what);
    // The value `expect` compares: the described text after WHAT (and "= ").
    // "items.coins" picks the field coins=N of "items".
    static std::optional<std::string> ValueOf(std::string_view what);

    // The wheel slots that spell word, in order; nothing when it cannot be spelled.
    static std::optional<std::vector<int>> SlotsFor(std::string_view word);
    // Screen-space points of a swipe through slots.
    static std::vector<engine::Vec2> SwipePoints(const std::vector<int>& slots);
    // The object at a name path below the canvas ("PlayUI/HintBtn"); the
    // first segment may be any object's name.
    static engine::Object* FindPath(engine::Scene& scene, std::string_view path);
    // The shown, interactable button of a registered screen that calls a
    // handler, as "MainUI.OnPressTurnableBtnEvent" (the screen's name in any
    // letter case); nullptr when no such button shows.
    static engine::Button* FindHandlerButton(std::string_view screenAndHandler);
    // Why FindHandlerButton found nothing: the screen is unknown, or the
    // handlers its shown buttons do call.
    static std::string WhyNoHandlerButton(std::string_view screenAndHandler);

    // Where a tap on the object lands: its rectangle's centre, else its position.
    static engine::Vec2 CentreOf(const engine::Object& target);
    // A swipe through the real input: down, a move per frame, up.
    static engine::Routine Swipe(engine::Scene* scene, std::vector<engine::Vec2> points);
    static engine::Routine Tap(engine::Scene* scene, engine::Vec2 point);
    // Down at from, a move every frame along the straight line for `seconds`
    // of real time, up at to; both in screen pixels.
    static engine::Routine Drag(engine::Scene* scene, engine::Vec2 from, engine::Vec2 to,
                                float seconds);

private:
    engine::Routine Play(std::vector<std::string> lines, std::size_t firstLine);
    // Runs one command; false stops the script (m_host.quit was called).
    bool Fail(std::size_t line, const std::string& message);

    Host m_host;
    bool m_finished = false;
};
