#pragma once
// A method of a component that content can call by name: a button's click
// action, an animation event. No argument, or one bool, int, float or text.

#include <functional>
#include <string>
#include <variant>

namespace engine {

class Component;

using ActionArgument = std::variant<std::monostate, bool, int, float, std::string>;

enum class ActionArgumentType { None, Bool, Int, Float, Text };

struct ActionInfo {
    std::string name;
    ActionArgumentType argumentType = ActionArgumentType::None;
    /// Calls the method on `target` (an instance of the registered type).
    std::function<void(Component& target, const ActionArgument& argument)> invoke;
};

} // namespace engine
