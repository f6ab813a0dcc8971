// What the level session asks of the play screen. The screen implements it
// and registers itself as the class-wide instance when created; its cells and
// lines show the session's board (GameLevelController::board) by index, and
// the session tells it, by line index, what to show. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ClassInstance.h"
#include "engine/core/Handle.h"
#include "puzzle/GameLevel.h"

namespace engine {
class Object;
}

class PlayView : public engine::ClassInstance<PlayView> {
public:
    // False while the line's view is hidden: a word for it counts as a repeat.
    virtual bool IsLineOnBoard(int line) const = 0;
    // A weak link to this screen, empty once it is destroyed.
    virtual engine::Handle<PlayView> ViewHandle() = 0;
    // The screen's own object, and the one that hosts timers that must
    // outlive the screen's routines.
    virtual engine::Object& ScreenObject() = 0;
    virtual engine::Object& TimerOwner() = 0;

    virtual void InitUI(const GameLevel* level) = 0;
    virtual void onCompleteBefore(const GameLevel& level) = 0;
    virtual void onCompleteAfter() = 0;
    virtual void onAnswerCorrect(const std::string& word, int line) = 0;
    virtual void onAnswerRepeat() = 0;
    virtual void onAnswerWrong() = 0;
    virtual void showTipAnim() = 0;
    virtual void fadeOutTextPreview() = 0;
    virtual void ShowWordInfo(const std::string& message) = 0;
    // The message line for a purchase the coins do not cover: the text of key
    // with the price in place of {0}.
    virtual void ShowShortOfCoins(std::string_view key, int price) = 0;
    // Shakes the letters of the wheel that the rejected swipe went through.
    virtual void ShakeSwipedLetters() = 0;

    // Reveals the first hidden letter of the line; `onEnd(solved)` runs once
    // the letter is shown, `solved` when that completed the line.
    virtual void RevealHintLetter(int line, std::function<void(bool solved)> onEnd) = 0;
    // Reveals the whole line after `seconds`, unless it has left the board.
    virtual void ShowAnswerAfter(int line, float seconds) = 0;
    // Plays the line's hint animation, hosted by the line itself.
    virtual void ShowConnectHint(int line) = 0;
    // Starts revealing the next line waiting in the reveal queue.
    virtual void StartShowNextLine() = 0;

protected:
    PlayView() = default;
    ~PlayView() = default;
};
