/*
 * Counts jumps in memory and turns the growth since the last booking into a NumberBooking for the
 * queue. The count and its shared save state point at each other: the state keeps the base already
 * booked, the component the running total. LoadJumps merges the stored number into both, and
 * saving works from the state alone, so it can run without the component.
 */
#include "game/profile/JumpCount.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/NumberBooking.hpp"
#include "game/profile/SavedKeyReader.hpp"
#include "game/profile/SavedNumber.hpp"
#include "services/Services.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace game {

namespace {

using engine::Log;

// HasSuite is asked first, so Suite is reached only when there is one.
bool IsSignedIn() {
    return services::Services::HasSuite() && services::Services::Suite().Authentication().IsSignedIn();
}

} // namespace

void JumpCount::Awake() { saves_->jumpCount = this; }

void JumpCount::UseSaveState(std::shared_ptr<ProfileSaveState> state) {
    saves_ = std::move(state);
    // The new state has to point back here, as Awake did for the old one, or TakeJumpsChange would
    // read jumpsLeft instead of the live count.
    saves_->jumpCount = this;
}

void JumpCount::OnDestroy() {
    // A load of this count stops with it; a save waiting for it goes on as after a failed load.
    saves_->jumps.AbandonLoads();
    // Leaves the final count in the shared state, where TakeJumpsChange finds it once jumpCount is
    // empty.
    saves_->jumpsLeft = jumpsTaken_;
}

engine::Task<void> JumpCount::LoadJumps() {
    saves_->jumps.BeginLoad();
    bool failed = false;
    std::optional<std::string> saved = co_await SavedKeyReader::Load("JumpsTaken", &failed);
    if (failed) {
        saves_->jumps.LoadFailed();
        Log::Warning("\"JumpsTaken\" could not be read; the jump count is not saved in this scene.");
        co_return;
    }
    // Absent, or not a number: the count goes on from 0.
    std::optional<int> stored = saved ? SavedNumber::ParseInt(*saved) : std::nullopt;
    // jumpsTaken_ is read after the wait, so jumps made during the load are part of what is
    // merged.
    jumpsTaken_ = static_cast<int>(saves_->jumps.LoadSucceeded(stored.value_or(0), jumpsTaken_));
}

engine::Task<void> JumpCount::SaveJumpsIntoCloud() { return SaveJumpsIntoCloud(saves_); }

std::unique_ptr<Booking> JumpCount::TakeJumpsChange(ProfileSaveState& state) {
    const int jumps = state.jumpCount ? state.jumpCount->jumpsTaken_ : state.jumpsLeft;
    // With a base of 10 and 15 jumps taken the change is 5; it is booked as a difference, not as a
    // total.
    const std::int64_t change = jumps - state.jumps.Base();
    if (change == 0) return nullptr;
    state.jumps.Booked(change);
    return NumberBooking::Add("JumpsTaken", change);
}

engine::Task<void> JumpCount::SaveJumpsIntoCloud(std::shared_ptr<ProfileSaveState> state) {
    // Leaves before TakeJumpsChange, so the base stays put and the jumps remain to be booked by a
    // later save.
    if (!IsSignedIn()) {
        Log::Error("Cannot save JumpsTaken: the player is not signed in.");
        co_return;
    }
    const std::int64_t before = state->jumps.Base();
    std::unique_ptr<Booking> change = TakeJumpsChange(*state);
    if (!change) co_return;
    if (!BookingQueue::Ensure().Add(std::move(change))) {
        // Takes the booking back when the queue refuses it: from 10 to 15 this books -5, and the
        // next save offers the same 5 jumps again.
        state->jumps.Booked(before - state->jumps.Base());
        Log::Error("The jumps could not be kept on this device.");
    }
}

} // namespace game

DAYLILY_COMPONENT(game::JumpCount) {}
