#pragma once
// A saved number the player's play adds to or raises: the experience total
// ("totalCollectedScore") grows by a run's score, the jump count
// ("JumpsTaken") by the run's jumps, the best run ever ("OverallHighScore")
// rises to a score above it. The booking holds the change, not the total: the
// total is read when the booking is sent, so a total that could not be read
// when the run ended is never written over with the run's part alone.

#include "game/profile/Booking.hpp"

#include <cstdint>
#include <string>

namespace game {

class NumberBooking : public Booking {
public:
    static constexpr const char* KindName = "number";
    enum class Change { Add, Raise };

    /// `amount` more under `key`.
    static std::unique_ptr<NumberBooking> Add(std::string key, std::int64_t amount, std::string requestId = {});
    /// `value` under `key` when the stored number is lower.
    static std::unique_ptr<NumberBooking> Raise(std::string key, std::int64_t value, std::string requestId = {});
    static std::unique_ptr<NumberBooking> FromState(const nlohmann::json& state);

    const char* Kind() const override { return KindName; }
    std::string Describe() const override;
    std::vector<std::string> Touches() const override { return {"save:" + key_}; }
    nlohmann::json State() const override;
    engine::Task<bool> Step(const BookingContext& context) override;

    const std::string& Key() const { return key_; }
    Change GetChange() const { return change_; }
    std::int64_t Amount() const { return amount_; }

private:
    NumberBooking(std::string key, Change change, std::int64_t amount, std::string requestId);

    std::string key_;
    Change change_;
    std::int64_t amount_;
    std::string requestId_;
};

} // namespace game
