#pragma once
// The run report's `controls`: for each thing a player does from the screens,
// the scene path of the control that does it, as `FRAME tap PATH` takes it.
// A control is found by what its click calls, so the paths follow the scene.

#include <nlohmann/json.hpp>

namespace daylily {

/// {"wardrobe", "home", "decorate", "homeSave", "warpTicket", "stats", "store"}:
/// each the path of the first button in scene order (hidden ones included)
/// whose click makes that call, null when no button does.
nlohmann::ordered_json ControlsReport();

} // namespace daylily
