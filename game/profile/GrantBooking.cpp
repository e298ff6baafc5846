/*
 * Carries one inventory item to the economy service as a booking that can be written out as JSON
 * and rebuilt from it. FromState reads back the four keys State writes, and the request id among
 * them goes along with the service call in Step.
 */
#include "game/profile/GrantBooking.hpp"

#include "engine/core/Log.hpp"
#include "services/Services.hpp"

namespace game {

// The request id is settled here by BookingRequestId, so State stores the same id that Step sends.
GrantBooking::GrantBooking(std::string itemId, std::optional<std::string> instanceId, std::string doneLine,
                           std::string requestId)
    : itemId_(std::move(itemId)), instanceId_(std::move(instanceId)), doneLine_(std::move(doneLine)),
      requestId_(BookingRequestId(requestId)) {}

std::unique_ptr<GrantBooking> GrantBooking::FromState(const nlohmann::json& state) {
    std::optional<std::string> instanceId;
    // A missing key and a null both mean no instance id, since State writes null for none.
    if (state.contains("instanceId") && !state.at("instanceId").is_null())
        instanceId = state.at("instanceId").get<std::string>();
    // A state without "item" or "requestId" throws here, while a missing "doneLine" becomes empty
    // and Step then logs nothing.
    return std::make_unique<GrantBooking>(state.at("item").get<std::string>(), std::move(instanceId),
                                          state.value("doneLine", std::string()),
                                          state.at("requestId").get<std::string>());
}

nlohmann::json GrantBooking::State() const {
    return {{"item", itemId_},
            {"instanceId", instanceId_ ? nlohmann::json(*instanceId_) : nlohmann::json(nullptr)},
            {"doneLine", doneLine_},
            {"requestId", requestId_}};
}

engine::Task<bool> GrantBooking::Step(const BookingContext& context) {
    context.CheckPlayer(Describe());
    engine::Task<services::PlayersInventoryItem> adding =
        services::Services::Suite().Economy().AddInventoryItem(itemId_, instanceId_, requestId_);
    // A service error leaves Step at this point, before the log line and the true result.
    const services::PlayersInventoryItem added = co_await adding;
    if (!doneLine_.empty()) engine::Log::Info(detail::Format(doneLine_, added.InventoryItemId, added.PlayersInventoryItemId));
    co_return true;
}

} // namespace game
