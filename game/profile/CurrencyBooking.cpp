/*
 * Turns an earned or spent amount into a write of the whole balance. Step reads the stored
 * balance, adds the signed amount, keeps the result between 0 and the 64-bit maximum and writes it
 * with the value read as the lock. State and FromState carry currency, amount and request id
 * through storage, so a restored booking writes under the id it had before.
 */
#include "game/profile/CurrencyBooking.hpp"

#include "engine/core/Log.hpp"
#include "services/Services.hpp"
#include "services/economy/EconomyException.hpp"

#include <limits>
#include <stdexcept>

namespace game {

using engine::Log;

CurrencyBooking::CurrencyBooking(std::string currencyId, std::int64_t amount, std::string requestId)
    : currencyId_(std::move(currencyId)), amount_(amount), requestId_(BookingRequestId(requestId)) {}

std::unique_ptr<CurrencyBooking> CurrencyBooking::FromState(const nlohmann::json& state) {
    return std::make_unique<CurrencyBooking>(state.at("currency").get<std::string>(),
                                             state.at("amount").get<std::int64_t>(),
                                             state.at("requestId").get<std::string>());
}

std::string CurrencyBooking::Describe() const { return fmt::format("{0:+} {1}", amount_, currencyId_); }

nlohmann::json CurrencyBooking::State() const {
    return {{"currency", currencyId_}, {"amount", amount_}, {"requestId", requestId_}};
}

engine::Task<bool> CurrencyBooking::Step(const BookingContext& context) {
    context.CheckPlayer("the save of the " + currencyId_ + " balance");
    engine::Task<std::vector<services::PlayerBalance>> reading = services::Services::Suite().Economy().GetBalances();
    const std::vector<services::PlayerBalance> balances = co_await reading;
    // Stays empty when no entry carries the currency, which keeps a missing balance apart from a
    // balance of 0.
    std::optional<std::int64_t> stored;
    for (const services::PlayerBalance& b : balances) {
        if (b.CurrencyId == currencyId_) stored = b.Balance;
    }
    if (!stored) throw std::runtime_error("The economy holds no " + currencyId_ + " balance for the player.");
    std::int64_t balance = *stored;
    // Compares with the maximum less the amount because the sum itself would overflow: for an
    // amount of 5, a balance above max - 5 becomes max.
    if (amount_ > 0 && balance > std::numeric_limits<std::int64_t>::max() - amount_) {
        balance = std::numeric_limits<std::int64_t>::max();
    } else {
        balance += amount_;
    }
    // For example, a balance of 30 and an amount of -50 give -20, which is written as 0.
    if (balance < 0) {
        // More spent than the service holds: nothing is there to take.
        Log::Warning("The {0} balance {1} cannot pay {2}; it is set to 0.", currencyId_, *stored, -amount_);
        balance = 0;
    }
    context.CheckPlayer("the save of the " + currencyId_ + " balance");
    try {
        // The lock is the balance as read, not the changed one.
        engine::Task<services::PlayerBalance> writing =
            services::Services::Suite().Economy().SetBalance(currencyId_, balance, *stored, requestId_);
        const services::PlayerBalance written = co_await writing;
        Log::Info("Saved the {0} balance {1} ({2:+}).", currencyId_, written.Balance, amount_);
    } catch (const services::EconomyException& e) {
        // Just a conflict leads to a new read; other economy errors leave Step unchanged.
        if (e.Reason() != services::EconomyExceptionReason::Conflict) throw;
        // The balance changed since it was read (a purchase, say): read it again.
        throw RetryNow("The " + currencyId_ + " balance changed while it was saved; it is read again.",
                       RetryNow::Level::Warning);
    }
    co_return true;
}

} // namespace game
