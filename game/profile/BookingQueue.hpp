#pragma once
// What the player has earned and the service has not confirmed yet, kept on
// the device until it has: the pending bookings, in the order they were made,
// in one file of the data folder ("bookings.json", written whole and
// atomically after every change), sent one after the other while their player
// is signed in, each until the service has taken it, across failed requests, a
// server that is away for minutes and restarts of the game. A booking that the
// service refuses for good (a key it will never take) is dropped, logged.
//
// Each step of a booking first follows the attempts and lines its rules give
// it (three attempts a second apart, say), and after those the queue goes on
// trying, waiting longer each time up to ten seconds.
//
// Reads of what bookings change wait for them: Settle answers once none of
// the signed-in player's bookings that touch the resources asked for is
// waiting, and keeps such bookings from being sent while the reader holds its
// answer; it answers nothing at once while one of them waits for the server,
// since what the service holds is not yet what the player has. So a new
// scene's profile never reads a balance, a best or a claim that a booking is
// about to change, and the loads that can not see it count as failed.
//
// One per process: the first created is the instance and keeps its object
// across scene reloads; a reloaded scene's copy removes its object.

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "game/profile/Booking.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class BookingQueue : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    static BookingQueue* Instance() { return instance_.Get(); }
    /// The process's queue; made on an object of its own when the scene has none.
    static BookingQueue& Ensure();
    /// Where the queues of this process keep their bookings; read when a queue
    /// is made. Without a file the bookings live in memory only.
    static void KeepIn(std::optional<std::filesystem::path> file) { file_ = std::move(file); }
    static const std::optional<std::filesystem::path>& File() { return file_; }

    /// Adds bookings of the signed-in player after the waiting ones, all in one
    /// write of the file: they are kept together or not at all. False (logged,
    /// nothing added) when nobody is signed in or the file cannot be written.
    bool Add(std::vector<std::unique_ptr<Booking>> bookings);
    bool Add(std::unique_ptr<Booking> booking);

    /// Bookings not yet through, of every player.
    int Pending() const { return static_cast<int>(bookings_.size()); }
    /// The signed-in player's bookings wait for the server: the last attempt
    /// failed and another is to come.
    bool WaitingForServer() const;
    /// Whether the booking with this id is still waiting.
    bool IsPending(const std::string& bookingId) const;
    /// Whether one of the signed-in player's waiting bookings carries `tag`.
    bool HasTag(const std::string& tag) const;
    /// The change still to be made to a currency by the signed-in player's bookings.
    std::int64_t PendingCurrencyChange(const std::string& currencyId) const;

    /// Keeps the bookings that touch its resources from being sent while it lives.
    struct Hold {
        std::vector<std::string> resources;
    };
    /// See above: a hold once the signed-in player's bookings touching
    /// `resources` are through; null at once while one of them waits for the
    /// server (and whenever there is no queue to ask, a hold all the same).
    static engine::Task<std::shared_ptr<Hold>> Settle(std::vector<std::string> resources);

    /// No booking waits (or there is no queue).
    static bool IsIdle() { return !instance_ || instance_->bookings_.empty(); }

    /// A request id for a write of this device that must happen once however
    /// often it is booked: the device's own id (kept in its preferences) and
    /// `what` (a level reward's number, a login step).
    static std::string DeviceRequestId(std::string_view what);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> Pump();
    /// Sends `booking` step by step until it is through, dropped, or its
    /// player is no longer the one signed in.
    engine::Task<void> Send(Booking& booking);
    /// The signed-in player's first booking when it can be sent now.
    Booking* Next() const;
    bool TouchesWaiting(const std::vector<std::string>& resources) const;
    bool Held(const Booking& booking) const;
    void Remove(const Booking& booking);
    /// Writes the file; false (logged) when it cannot.
    bool Write();
    void Read();

    std::vector<std::unique_ptr<Booking>> bookings_;
    /// Stored bookings this build cannot read, written back as they are.
    std::vector<nlohmann::json> unreadable_;
    bool waiting_ = false;
    std::string waitingPlayer_;
    std::vector<std::weak_ptr<Hold>> holds_;
    bool pumping_ = false;

    static inline std::optional<std::filesystem::path> file_;
    static inline engine::Ref<BookingQueue> instance_;
};

} // namespace game
