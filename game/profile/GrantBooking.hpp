#pragma once
// An inventory item the player has earned: a consumable or a skin given as a
// reward. Its request id is often chosen by the reward (the level reward's
// number, the login step), so a reward booked twice (the game killed between
// the booking and the reward's own record) still grants one item.

#include "game/profile/Booking.hpp"

#include <optional>
#include <string>

namespace game {

class GrantBooking : public Booking {
public:
    static constexpr const char* KindName = "grant";

    /// `doneLine` is logged when the service has added it: {0} the item id,
    /// {1} the new instance's id.
    GrantBooking(std::string itemId, std::optional<std::string> instanceId, std::string doneLine,
                 std::string requestId = {});
    static std::unique_ptr<GrantBooking> FromState(const nlohmann::json& state);

    const char* Kind() const override { return KindName; }
    std::string Describe() const override { return "the grant of " + itemId_; }
    std::vector<std::string> Touches() const override { return {"inventory"}; }
    nlohmann::json State() const override;
    engine::Task<bool> Step(const BookingContext& context) override;

    const std::string& ItemId() const { return itemId_; }

private:
    std::string itemId_;
    std::optional<std::string> instanceId_;
    std::string doneLine_;
    std::string requestId_;
};

} // namespace game
