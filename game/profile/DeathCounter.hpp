#pragma once
// Counts the death screens opened on this device, in the device preference
// store under "DeathCounter". The death screen books each one; the profile hub
// reads the count for the statistics screen and missions.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <optional>

namespace game {

/// The device counters the headless run report shows, as stored now.
struct DeviceCounterValues {
    int deaths = 0;                 // "DeathCounter" (0 when absent)
    std::optional<float> distance;  // "LastRunDistance" (none when absent)
};

class DeathCounter : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* kDeathCounterKey = "DeathCounter";

    /// Adds one death, saves the store at once and logs "Player Deaths: <n>".
    void PlayerDied() { CountDeath(); }
    /// PlayerDied without a component, for a death booked after its scene has gone.
    static void CountDeath();
    /// The stored count (0 when absent).
    int GetDeathCount() const;

    /// Reads "DeathCounter" and "LastRunDistance" from the preference store
    /// (no component needed), for the run report.
    static DeviceCounterValues ReadReportValues();

    /// Writes 0 when the device has no count yet (kept in memory until the next save).
    void Awake() override;
};

} // namespace game
