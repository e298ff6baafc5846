#pragma once
// What a component's registration writes into: its fields (see
// RecordDescriptor) and its actions, methods that content calls by name
// (button clicks, animation events).

#include "engine/content/RecordDescriptor.hpp"

#include <string>
#include <type_traits>
#include <variant>

namespace engine {

template <typename T>
class ComponentDescriptor : public RecordDescriptor<T> {
public:
    explicit ComponentDescriptor(ComponentInfo& info) : RecordDescriptor<T>(info), component_(info) {}

    /// A method without arguments: d.Action("Restart", &Player::Restart).
    template <typename C>
    void Action(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        ActionInfo action{std::move(name), ActionArgumentType::None, {}};
        action.invoke = [method](Component& target, const ActionArgument&) { (static_cast<T&>(target).*method)(); };
        component_.actions.push_back(std::move(action));
    }

    /// A method with one bool, int, float or text argument, given in content.
    template <typename C, typename A>
    void Action(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        ActionInfo action{std::move(name), ArgumentType<Arg>(), {}};
        action.invoke = [method](Component& target, const ActionArgument& argument) {
            const Arg* value = std::get_if<Arg>(&argument);
            (static_cast<T&>(target).*method)(value ? *value : Arg{});
        };
        component_.actions.push_back(std::move(action));
    }

private:
    template <typename Arg>
    static constexpr ActionArgumentType ArgumentType() {
        if constexpr (std::is_same_v<Arg, bool>) return ActionArgumentType::Bool;
        else if constexpr (std::is_same_v<Arg, int>) return ActionArgumentType::Int;
        else if constexpr (std::is_same_v<Arg, float>) return ActionArgumentType::Float;
        else {
            static_assert(std::is_same_v<Arg, std::string>, "action arguments are bool, int, float or std::string");
            return ActionArgumentType::Text;
        }
    }

    ComponentInfo& component_;
};

} // namespace engine
