#pragma once
// Scripted input for headless runs: a text file, one event per line:
//
//     FRAME press|move|release X Y touch|mouse
//     FRAME tap PATH
//     FRAME text STRING
//     FRAME key NAME
//
// FRAME is the frame number (from 0) at which the event applies; X and Y are
// logical screen pixels of the 1080 x 1920 screen with the origin at the
// bottom-left corner and y pointing up, as the engine's screen space.
//
// `tap` presses finger 0 at the centre of the interface object at the scene
// path (a root's name, then child names: "Canvas/DeathScreen/RestartButton";
// the rest of the line, trimmed) and releases it on the next frame, through
// the event system like a real finger: whatever is on top at that point takes
// it, so a hidden or covered object is not clicked. `text` types the rest of
// the line after the one space following the word, spaces included, into the
// focused input field. `key` presses a key (KeyCode.hpp: space, return,
// backspace, escape, tab, left, right, up, down).
//
// Blank lines and lines starting with '#' are ignored. Lines must come in
// frame order and make sense in sequence: a touch is pressed before it moves
// or is released, and not pressed again while down, nor tapped; the mouse
// button likewise (the mouse may move with the button up). A device takes one
// press or release per frame: a second one on the same frame applies on the
// next.

#include "engine/input/InputEvent.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputScript {
public:
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kScreenHeight = 1920.0f;

    InputScript() = default;
    explicit InputScript(std::vector<InputEvent> events) : events_(std::move(events)) {}

    /// Reads and checks a script. On failure returns nothing and sets `error`
    /// to one line naming the file and line: "input.txt:3: unknown action 'tip'
    /// (expected press, move, release, tap, text or key)".
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    /// The same for text already read; `sourceName` names it in errors.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& sourceName, std::string& error);

    const std::vector<InputEvent>& events() const { return events_; }

private:
    std::vector<InputEvent> events_;
};

} // namespace engine
