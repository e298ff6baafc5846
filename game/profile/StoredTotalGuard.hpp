#pragma once
// Guards a running total that mirrors a stored one (a currency balance, the
// jump count): the total may be saved only once a load of the stored value has
// succeeded, since a save replaces what is stored with the local total. A
// failed load never reads as 0; whatever the total gained while a load was in
// flight is added to the loaded value rather than lost.
//
//   guard.BeginLoad();
//   ... the request ...
//   total = guard.LoadSucceeded(stored, total);   // or guard.LoadFailed()
//   if (guard.IsSettled() && guard.CanSave()) { save(total); guard.Saved(total); }

#include <cstdint>

namespace game {

class StoredTotalGuard {
public:
    void BeginLoad() { ++loadsInFlight_; }
    /// A load brought `stored` (0 when nothing is stored): returns the new
    /// total, stored plus what the local total gained beyond the stored value
    /// it was last known to hold.
    std::int64_t LoadSucceeded(std::int64_t stored, std::int64_t current) {
        EndLoad();
        loaded_ = true;
        const std::int64_t total = stored + (current - base_);
        base_ = stored;
        return total;
    }
    /// A load failed. A total loaded before stays savable.
    void LoadFailed() {
        EndLoad();
        failed_ = !loaded_;
    }
    /// The owner of the loads has gone: those in flight will never answer,
    /// and none will start. Unless a load succeeded before, the total counts
    /// as failed to load, so a save waiting for it gives up instead of
    /// waiting for good.
    void AbandonLoads() {
        loadsInFlight_ = 0;
        failed_ = !loaded_;
    }
    /// The store now holds `value`.
    void Saved(std::int64_t value) { base_ = value; }
    /// A change of `amount` is booked: the store will hold it.
    void Booked(std::int64_t amount) { base_ += amount; }
    /// The part of the local total the store holds (or will, once its bookings are through).
    std::int64_t Base() const { return base_; }
    /// The service itself took `amount` from the stored value (a purchase's
    /// cost), and the caller takes it from the local total too: neither a
    /// later load nor a save counts it a second time.
    void Charged(std::int64_t amount) { base_ -= amount; }

    /// A load has ended and none is in flight: a save may decide now.
    bool IsSettled() const { return loadsInFlight_ == 0 && (loaded_ || failed_); }
    /// The stored value is known, so a save of the total keeps it.
    bool CanSave() const { return loaded_; }
    bool IsLoaded() const { return loaded_; }

private:
    void EndLoad() {
        if (loadsInFlight_ > 0) --loadsInFlight_;
    }

    int loadsInFlight_ = 0;
    bool loaded_ = false;
    bool failed_ = false;
    /// The part of the local total that the store is known to hold: the scene
    /// starts from 0, so before the first load all of the total is new.
    std::int64_t base_ = 0;
};

} // namespace game
