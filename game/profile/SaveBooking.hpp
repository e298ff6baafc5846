#pragma once
// Keys written as they are, together in one request: a reward's claim, a
// bundle's flag, a warp-ticket run's public records. Private or public data.

#include "game/profile/Booking.hpp"

#include <map>
#include <string>

namespace game {

class SaveBooking : public Booking {
public:
    static constexpr const char* KindName = "save";
    enum class Access { Private, Public };

    /// `withRetries`: the first round follows the cloud store's retried save
    /// (three attempts, a second apart, with its lines).
    SaveBooking(std::map<std::string, std::string> entries, Access access = Access::Private, bool withRetries = false,
                std::string requestId = {});
    static std::unique_ptr<SaveBooking> FromState(const nlohmann::json& state);

    const char* Kind() const override { return KindName; }
    std::string Describe() const override;
    std::vector<std::string> Touches() const override;
    nlohmann::json State() const override;
    engine::Task<bool> Step(const BookingContext& context) override;
    std::optional<RetryPolicy> FirstRound() const override;

    const std::map<std::string, std::string>& Entries() const { return entries_; }

private:
    std::map<std::string, std::string> entries_;
    Access access_;
    bool withRetries_;
    std::string requestId_;
};

} // namespace game
