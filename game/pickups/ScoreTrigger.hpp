#pragma once
// The score zone of a scoring platform (its object carries the tag "Score").
// When the frog has settled in it, slow for three physics steps while inside,
// the run's score rises by 1, the frog shows its success pose and its revive
// point moves here; every score zone still standing behind this one is a
// platform the frog jumped over and adds 2 more. A zone scores once and then
// removes itself.

#include "engine/audio/AudioClip.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <memory>

namespace game {

class SessionHandler;

class ScoreTrigger : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Speed (|vx|) from which the frog counts as still sliding.
    static constexpr float kSettledSpeed = 0.5f;
    /// Slow steps inside the zone before it scores.
    static constexpr int kSettledSteps = 3;

    std::shared_ptr<engine::AudioClip> aCoin;
    std::shared_ptr<engine::AudioClip> aCombo;

    bool isTriggered() const { return isTriggered_; }
    int delay() const { return delay_; }

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    /// Scores every zone behind this one as jumped over.
    void ScoreSkippedZones(SessionHandler& session, engine::GameObject& frog);
    void MarkScored();

    bool isTriggered_ = false;
    int delay_ = 0;
};

} // namespace game
