/*
 * Writes the name entry from two independent sources, the authentication service and the scene's
 * name window.
 */
#include "game/boards/DisplayNameReport.hpp"

#include "engine/core/Find.hpp"
#include "game/boards/NameSetManager.hpp"
#include "services/Services.hpp"

namespace game {

void WriteDisplayNameReport(engine::JsonValue& j) {
    services::AuthenticationService& auth = services::Services::Suite().Authentication();
    // The name is asked for only when signed in; otherwise it is reported as null.
    std::optional<std::string> held = auth.IsSignedIn() ? auth.PlayerName() : std::nullopt;
    const auto* names = engine::FindObjectOfType<NameSetManager>(true);
    const engine::GameObject* window = names ? names->nameSetWindow.Get() : nullptr;
    // A null windowOpen means no window was found, while false means it exists but is inactive.
    j["name"] = {{"service", engine::JsonOrNull(held)},
                 {"windowOpen", window ? engine::JsonValue(window->activeInHierarchy()) : engine::JsonValue(nullptr)}};
}

} // namespace game
