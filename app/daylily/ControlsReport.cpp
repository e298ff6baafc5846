/*
 * Turns a fixed table of calls into a JSON object of scene paths. For each table entry ControlFor
 * walks the scene's objects anew, Makes tests a button's persistent click calls against the entry,
 * and ScenePath builds the path of a match. Nothing is kept between reports, so the answer is that
 * of the scene at the moment of the call.
 */
#include "ControlsReport.hpp"

#include "engine/content/ActionBinding.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

#include <optional>
#include <string>
#include <variant>

namespace daylily {

namespace {

/// A call a control's click makes: an action of a component type, with its
/// argument when it takes one, on an object of that name when it matters.
struct Call {
    const char* report;
    const char* component;
    const char* action;
    engine::ActionArgument argument;
    const char* targetObject = nullptr;
};

std::string ScenePath(const engine::GameObject& object) {
    std::string path = object.name();
    // Parents are put in front, so the path reads from the root down: object C under B under A
    // gives "A/B/C".
    for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool Makes(const engine::ActionBinding& binding, const Call& call) {
    const engine::Component* target = binding.target.Get();
    // An unset target must be ruled out here, as the tests below read through it.
    if (!target || binding.action != call.action) return false;
    // An empty argument in the table matches whatever the binding carries; "decorate" names 1, so
    // a ChangeMetaLayout call with another argument does not count.
    if (!std::holds_alternative<std::monostate>(call.argument) && binding.argument != call.argument) return false;
    // "wardrobe" and "stats" are both ShowHide.Show, so only the name of the target's object tells
    // them apart.
    if (call.targetObject && target->gameObject()->name() != call.targetObject) return false;
    const engine::ComponentInfo* type = engine::ComponentRegistry::Instance().TypeOf(*target);
    return type && type->name == call.component;
}

std::optional<std::string> ControlFor(const Call& call) {
    std::optional<std::string> found;
    engine::detail::ForEachObject(true, [&](engine::GameObject& object) {
        const auto* button = object.GetComponent<engine::Button>();
        if (!button) return false;
        for (const engine::ActionBinding& binding : button->onClick.persistentCalls) {
            if (!Makes(binding, call)) continue;
            std::string path = ScenePath(object);
            // Only a path that names this one object can be tapped.
            if (engine::FindByScenePath(path) != &object) continue;
            found = std::move(path);
            return true;
        }
        return false;
    });
    return found;
}

} // namespace

nlohmann::ordered_json ControlsReport() {
    const Call calls[] = {
        {"wardrobe", "ShowHide", "Show", {}, "Wardrobe"},
        {"home", "StoreManager", "SetPlayerInStore", {}},
        {"decorate", "MetaManager", "ChangeMetaLayout", 1},
        {"homeSave", "GridSaveLoadManager", "SaveDecorationsToCloudOnButtonPress", {}},
        {"warpTicket", "PlayTomorrowsMapItem", "HandleUseWarpTicket", {}},
        {"stats", "ShowHide", "Show", {}, "StatsPanel"},
        {"store", "StoreManager", "MovePlayerToStore", {}},
    };
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Call& call : calls) {
        std::optional<std::string> path = ControlFor(call);
        out[call.report] = path ? nlohmann::ordered_json(*path) : nlohmann::ordered_json(nullptr);
    }
    return out;
}

} // namespace daylily
