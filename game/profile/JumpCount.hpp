#pragma once
// The frog's launches ever (cloud key "JumpsTaken"), beside the profile hub on
// its object: one per scene, rebuilt with every reload. The count is booked
// the way the wallet books a balance: the change since the last save goes into
// the booking queue, which adds it to the stored count when it sends it. The
// guard of the stored count is one of the wallet's saves (ProfileSaveState),
// which the hub hands over, so a save made after the scene has gone still
// books what this count had gained.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Task.hpp"
#include "game/profile/Booking.hpp"
#include "game/profile/ProfileSaveState.hpp"

#include <memory>

namespace game {

class JumpCount : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Launches of the frog ever, with those of this scene.
    int JumpsTaken() const { return jumpsTaken_; }
    /// One more jump; memory only.
    void IncreaseJumpsAmount() { ++jumpsTaken_; }

    /// The saves this count books through from now on (the wallet's); it
    /// outlives the count.
    void UseSaveState(std::shared_ptr<ProfileSaveState> state);
    /// Reads "JumpsTaken" and adds the jumps counted meanwhile; on a failed
    /// read the count is not saved in this scene.
    engine::Task<void> LoadJumps();

    /// Books the jumps taken since the last save, added to "JumpsTaken" when
    /// the booking is sent. Never raises.
    engine::Task<void> SaveJumpsIntoCloud();
    /// SaveJumpsIntoCloud of the count that `state` belongs to, with its
    /// count when it went if it is gone.
    static engine::Task<void> SaveJumpsIntoCloud(std::shared_ptr<ProfileSaveState> state);
    /// The booking of what the jump count gained since it was last booked
    /// (none when it did not change); from now on it counts as booked. For a
    /// caller that books it together with its own bookings, in one write.
    static std::unique_ptr<Booking> TakeJumpsChange(ProfileSaveState& state);

    void Awake() override;
    void OnDestroy() override;

private:
    int jumpsTaken_ = 0;
    std::shared_ptr<ProfileSaveState> saves_ = std::make_shared<ProfileSaveState>();
};

} // namespace game
