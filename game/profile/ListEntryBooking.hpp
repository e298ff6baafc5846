#pragma once
// One entry added to a saved list of texts (kept as a JSON array) unless it is
// there already: a day the player stood in a daily top three ("Top3Days").

#include "game/profile/Booking.hpp"

#include <string>

namespace game {

class ListEntryBooking : public Booking {
public:
    static constexpr const char* KindName = "listEntry";

    ListEntryBooking(std::string key, std::string entry, std::string requestId = {});
    static std::unique_ptr<ListEntryBooking> FromState(const nlohmann::json& state);

    const char* Kind() const override { return KindName; }
    std::string Describe() const override { return "the entry " + entry_ + " of " + key_; }
    std::vector<std::string> Touches() const override { return {"save:" + key_}; }
    nlohmann::json State() const override;
    engine::Task<bool> Step(const BookingContext& context) override;

    const std::string& Key() const { return key_; }
    const std::string& Entry() const { return entry_; }

private:
    std::string key_;
    std::string entry_;
    std::string requestId_;
};

} // namespace game
