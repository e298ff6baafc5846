#pragma once
// The ids of the mutating requests a player has made, each with its first
// answer. A device gives every write that must happen once (a balance, a
// grant, a saved result) an id and sends it again until it hears back; the
// backend acts on the first arrival and answers every repeat from here, so a
// write retried after a lost answer, or sent again after the device
// restarted, never acts twice.
//
// The answer is stored in the same transaction as the write's effect (the
// backend opens it around both), so a remembered id always means the write
// happened. Ids are kept for `lifetime` (measured on the base clock) and then
// forgotten.

#include "server/BackendError.hpp"
#include "server/records/Storage.hpp"
#include "server/time/ServerClock.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

class RememberedRequests {
public:
    RememberedRequests(Storage& storage, const ServerClock& clock, std::chrono::hours lifetime);

    /// 1 to 64 characters of letters, digits, '_' and '-'.
    static bool IsValidId(std::string_view requestId);

    /// The first answer of the player's request `requestId`, when it was made.
    /// A Validation error (of `area`) when the id was made for another operation.
    std::optional<std::string> Find(std::int64_t player, const std::string& requestId, std::string_view operation,
                                    ServiceArea area);
    /// The answer `found` remembers for a request of `operation`; a
    /// Validation error (of `area`) when the id was made for another operation.
    static std::string AnswerOf(RememberedAnswer found, std::string_view operation, ServiceArea area);
    /// Stores the answer of a request that has just acted.
    void Remember(std::int64_t player, const std::string& requestId, std::string_view operation,
                  const std::string& answer);
    /// Counts a request remembered by the write that acted (Records::PostOnce)
    /// toward the next sweep of old ids.
    void CountRemembered();
    /// Replaces the answer remembered with the final one, if it is still
    /// `expected` (a request that acted in two steps); false when another
    /// arrival of the request settled it first. Committed without waiting
    /// for the disk: `expected` must be a claim that a repeat of the request
    /// finishes again. One statement, which may run again after a lost
    /// connection (a second run finds the answer in place and says false).
    bool Settle(std::int64_t player, const std::string& requestId, const std::string& expected,
                const std::string& answer);
    /// Forgets the ids older than the lifetime.
    void Prune();

private:
    Storage& storage_;
    const ServerClock& clock_;
    std::chrono::hours lifetime_;
    std::atomic<int> sincePrune_{0};
};

} // namespace server
