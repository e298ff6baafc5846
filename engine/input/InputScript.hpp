#pragma once
// Scripted input for headless runs: a text file, one event per line:
//
//     FRAME press|move|release X Y touch|mouse
//
// FRAME is the frame number (from 0) at which the event applies; X and Y are
// logical screen pixels of the 1080 x 1920 screen with the origin at the
// bottom-left corner and y pointing up, as the engine's screen space. Blank
// lines and lines starting with '#' are ignored. Lines must come in frame
// order and make sense in sequence: a touch is pressed before it moves or is
// released, and not pressed again while down; the mouse button likewise
// (the mouse may move with the button up). A device takes one press or
// release per frame: a second one on the same frame applies on the next.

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
    /// to one line naming the file and line: "input.txt:3: unknown action 'tap'
    /// (expected press, move or release)".
    static std::optional<InputScript> Load(const std::string& path, std::string& error);
    /// The same for text already read; `sourceName` names it in errors.
    static std::optional<InputScript> Parse(std::string_view text, const std::string& sourceName, std::string& error);

    const std::vector<InputEvent>& events() const { return events_; }

private:
    std::vector<InputEvent> events_;
};

} // namespace engine
