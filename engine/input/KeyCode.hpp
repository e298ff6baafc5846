#pragma once
// The keys the engine reports (Input::GetKeyDown), by the names the input
// script and the window use. Letters and other printable characters arrive as
// typed text, not as keys.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode { Space, Return, Backspace, Escape, Tab, LeftArrow, RightArrow, UpArrow, DownArrow };

/// The script name of a key ("space", "return", "left", ...).
std::string_view KeyName(KeyCode key);
/// The key of a script name; nothing for a name it does not know.
std::optional<KeyCode> KeyFromName(std::string_view name);
/// Every name KeyFromName takes, comma separated, for error lines.
std::string KeyNames();

} // namespace engine
