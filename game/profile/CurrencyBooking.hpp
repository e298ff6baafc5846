#pragma once
// A change of a currency balance the player has earned or spent: a run's
// coins, a reward, a revive, an unlock. The profile keeps a local total and a
// save sends the whole total, which replaces the stored balance; booked, the
// save becomes the change it makes, and the balance to write is worked out
// when the booking is sent: the balance read then, plus the change, written
// under a write lock on the balance read. So an old save can never overwrite
// a newer balance: a purchase (or another device) that changed the balance
// between the read and the write makes the write fail, and the booking reads
// again; a write that acted but whose answer was lost is answered, when sent
// again under its request id, with its first answer and acts no more.

#include "game/profile/Booking.hpp"

#include <cstdint>
#include <string>

namespace game {

class CurrencyBooking : public Booking {
public:
    static constexpr const char* KindName = "currency";

    CurrencyBooking(std::string currencyId, std::int64_t amount, std::string requestId = {});
    static std::unique_ptr<CurrencyBooking> FromState(const nlohmann::json& state);

    const char* Kind() const override { return KindName; }
    std::string Describe() const override;
    std::vector<std::string> Touches() const override { return {"currency:" + currencyId_}; }
    nlohmann::json State() const override;
    engine::Task<bool> Step(const BookingContext& context) override;
    std::int64_t CurrencyChange(const std::string& currencyId) const override {
        return currencyId == currencyId_ ? amount_ : 0;
    }

private:
    std::string currencyId_;
    std::int64_t amount_;
    std::string requestId_;
};

} // namespace game
