/*
 * Converts bookings to and from their stored JSON and guards their requests against a change of
 * player. ToJson wraps the state of the concrete kind in a common envelope, and FromJson uses the
 * stored kind to choose the class that reads that state back.
 */
#include "game/profile/Booking.hpp"

#include "engine/core/Log.hpp"
#include "game/profile/CurrencyBooking.hpp"
#include "game/profile/DayBestBooking.hpp"
#include "game/profile/GrantBooking.hpp"
#include "game/profile/ListEntryBooking.hpp"
#include "game/profile/NumberBooking.hpp"
#include "game/profile/SaveBooking.hpp"
#include "services/core/RequestId.hpp"
#include "services/core/ServiceException.hpp"

#include <stdexcept>

namespace game {

void BookingContext::CheckPlayer(std::string_view what) const {
    if (player_.Lost(what)) {
        throw services::RequestFailedException(services::RequestFailedException::Unauthorized,
                                               "Another player is signed in; the booking waits for its own.");
    }
}

nlohmann::json Booking::ToJson() const {
    return {{"id", id}, {"player", player}, {"kind", Kind()}, {"tags", tags}, {"state", State()}};
}

// Errors do not leave this function: malformed JSON, missing keys and failed checks are logged and
// give null, so callers must test the result.
std::unique_ptr<Booking> Booking::FromJson(const nlohmann::json& stored) {
    try {
        const std::string kind = stored.at("kind").get<std::string>();
        const nlohmann::json& state = stored.at("state");
        std::unique_ptr<Booking> booking;
        // A new kind of booking needs its own branch here, or its stored entries come back as
        // null.
        if (kind == NumberBooking::KindName) {
            booking = NumberBooking::FromState(state);
        } else if (kind == CurrencyBooking::KindName) {
            booking = CurrencyBooking::FromState(state);
        } else if (kind == SaveBooking::KindName) {
            booking = SaveBooking::FromState(state);
        } else if (kind == GrantBooking::KindName) {
            booking = GrantBooking::FromState(state);
        } else if (kind == ListEntryBooking::KindName) {
            booking = ListEntryBooking::FromState(state);
        } else if (kind == DayBestBooking::KindName) {
            booking = DayBestBooking::FromState(state);
        } else {
            engine::Log::Error("A stored booking of the unknown kind \"{0}\" is kept as it is.", kind);
            return nullptr;
        }
        // FromState restores only the kind's own state, so the shared members are filled in here.
        booking->id = stored.at("id").get<std::string>();
        booking->player = stored.at("player").get<std::string>();
        // Tags may be absent, unlike the id and player, whose absence makes the booking
        // unreadable.
        if (stored.contains("tags")) booking->tags = stored.at("tags").get<std::vector<std::string>>();
        // Caught just below, so an empty id or player is handled like malformed JSON.
        if (booking->id.empty() || booking->player.empty()) throw std::runtime_error("no id or player");
        return booking;
    } catch (const std::exception& e) {
        engine::Log::Error("A stored booking could not be read and is kept as it is: {0}", e.what());
        return nullptr;
    }
}

std::string BookingRequestId(const std::string& given) { return services::RequestIdOrNew(given); }

} // namespace game
