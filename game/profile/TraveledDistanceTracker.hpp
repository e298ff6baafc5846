#pragma once
// Measures how far the frog got in this run: the distance along x from where
// it stood when the scene started, never below 0. The death screen books the
// run's distance into the device preference store ("LastRunDistance", and the
// rounded sum "TotalTraveledDistance").

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class TraveledDistanceTracker : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* kLastRunDistanceKey = "LastRunDistance";
    static constexpr const char* kTotalTraveledDistanceKey = "TotalTraveledDistance";

    /// The frog.
    engine::Ref<engine::GameObject> player;
    /// Shows "Distance: 12.34 m" each frame; may be absent.
    engine::Ref<engine::Text> distanceText;

    /// "LastRunDistance" := the distance, unrounded; saves the store.
    void SaveLastRunDistance();
    /// "TotalTraveledDistance" += the distance rounded to a whole number,
    /// halves to the even one (12.5 adds 12, 13.5 adds 14); saves the store.
    void SaveIntoTotalDistanceOnDeath();
    /// Measures again from where the frog is now.
    void ResetDistance();

    float distanceTraveled() const { return distanceTraveled_; }

    void Awake() override;
    void Update() override;

private:
    void ShowDistance();

    engine::Vec2 startingPosition_;
    float distanceTraveled_ = 0.0f;
};

} // namespace game
