#pragma once
// One thing the player has earned that must reach the service exactly once: a
// saved number to raise, a balance to change, an item to grant, a result to
// store. Bookings wait in the BookingQueue, which keeps them in the data folder
// and sends them in order until the service has taken them, across failed
// requests, a server that is away and restarts of the game.
//
// A booking is a small state machine. Step makes its next request (reading
// what it needs first) and says whether the booking is through; the queue
// stores the booking's State after every step, so after a restart it goes on
// from the last step the service confirmed. Every write carries a request id
// chosen before the write was first sent and kept in the state, so a write
// sent again (its answer lost, the game killed before it heard back) acts
// only once: the backend answers the repeat with the first answer.
//
// A booking is its player's: the queue sends it only while that player is
// signed in, and a step checks the player again before each request.

#include "engine/core/Task.hpp"
#include "game/account/PlayerBinding.hpp"
#include "game/account/Retry.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The player a booking's step runs for.
class BookingContext {
public:
    explicit BookingContext(PlayerBinding player) : player_(std::move(player)) {}
    /// Throws (a failure the queue tries again later) when another player has
    /// signed in, so a request is never made for the wrong player.
    void CheckPlayer(std::string_view what) const;

private:
    PlayerBinding player_;
};

class Booking {
public:
    virtual ~Booking() = default;

    /// The kind's name in the queue's file.
    virtual const char* Kind() const = 0;
    /// What it books, for the log ("the experience total").
    virtual std::string Describe() const = 0;
    /// What it may change, as resource names: "save:KEY" (a private key),
    /// "public:KEY", "currency:ID", "inventory", "board:ID". A read of one of
    /// them waits until the bookings that touch it are through.
    virtual std::vector<std::string> Touches() const = 0;
    /// Its state as stored; FromJson reads it back.
    virtual nlohmann::json State() const = 0;
    /// Makes its next request: true once the booking is through. A failure
    /// throws and leaves the state as it was, so the step can be tried again.
    virtual engine::Task<bool> Step(const BookingContext& context) = 0;
    /// The attempts, wait and log lines the game's rules give the step about
    /// to run, when they name them: its first round of attempts follows them,
    /// and the queue goes on trying after that.
    virtual std::optional<RetryPolicy> FirstRound() const { return std::nullopt; }
    /// False while the booking waits for something of this process (the run's
    /// end date on its way): the queue holds it back until then. After a
    /// restart there is nothing to wait for.
    virtual bool Ready() const { return true; }
    /// The balance change it still has to make in a currency (0 for none).
    virtual std::int64_t CurrencyChange(const std::string& currencyId) const {
        (void)currencyId;
        return 0;
    }

    /// The booking's own id in the file.
    std::string id;
    /// The id of the player who earned it.
    std::string player;
    /// Labels the game looks for among the waiting bookings (the level reward
    /// a grant pays, say).
    std::vector<std::string> tags;

    /// The booking as stored: id, player, kind, tags and state.
    nlohmann::json ToJson() const;
    /// A stored booking, or null (logged) for one this build cannot read.
    static std::unique_ptr<Booking> FromJson(const nlohmann::json& stored);
};

/// A request id for a write that must happen once: `given` (a caller that
/// may book the same thing twice gives the same id both times) or a new one.
std::string BookingRequestId(const std::string& given = {});

} // namespace game
