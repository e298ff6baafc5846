/*
 * Writes a fixed set of keys to the cloud store in one request, as private or public data. State
 * and FromState mirror each other, so a field renamed in one must be renamed in the other. The
 * request id belongs to that state, which lets a restored booking send under the id it had before.
 */
#include "game/profile/SaveBooking.hpp"

#include "engine/core/Log.hpp"
#include "services/Services.hpp"

namespace game {

SaveBooking::SaveBooking(std::map<std::string, std::string> entries, Access access, bool withRetries,
                         std::string requestId)
    : entries_(std::move(entries)), access_(access), withRetries_(withRetries),
      requestId_(BookingRequestId(requestId)) {}

// Throws on a missing field, an unknown access or an empty set of entries; only withRetries may be
// absent and then reads as false.
std::unique_ptr<SaveBooking> SaveBooking::FromState(const nlohmann::json& state) {
    const std::string access = state.at("access").get<std::string>();
    if (access != "private" && access != "public") throw std::runtime_error("unknown access " + access);
    auto entries = state.at("entries").get<std::map<std::string, std::string>>();
    if (entries.empty()) throw std::runtime_error("nothing to save");
    return std::make_unique<SaveBooking>(std::move(entries), access == "public" ? Access::Public : Access::Private,
                                         state.value("withRetries", false), state.at("requestId").get<std::string>());
}

// Keys appear in the map's sorted order, as in "the save of JumpsTaken and OverallHighScore".
std::string SaveBooking::Describe() const {
    std::string keys;
    for (const auto& entry : entries_) keys += (keys.empty() ? "" : " and ") + entry.first;
    return "the save of " + keys;
}

// The prefix keeps a private and a public key of the same name apart. "save:" plus the key is also
// the form SaveGameManager settles on before a read, so changing it here alone would let reads run
// past this booking.
std::vector<std::string> SaveBooking::Touches() const {
    std::vector<std::string> touched;
    for (const auto& entry : entries_) touched.push_back((access_ == Access::Public ? "public:" : "save:") + entry.first);
    return touched;
}

nlohmann::json SaveBooking::State() const {
    return {{"entries", entries_},
            {"access", access_ == Access::Public ? "public" : "private"},
            {"withRetries", withRetries_},
            {"requestId", requestId_}};
}

std::optional<RetryPolicy> SaveBooking::FirstRound() const {
    if (!withRetries_) return std::nullopt;
    return RetryPolicy{3, 1000, CountedFailures::Any,
                       {"Data saved successfully on attempt {0}", "Save attempt {0} failed: {1}",
                        "Failed to save data after multiple attempts."},
                       {}, Describe()};
}

engine::Task<bool> SaveBooking::Step(const BookingContext& context) {
    // This comes before the request, so a booking stopped here by an exception has written
    // nothing.
    context.CheckPlayer(Describe());
    services::CloudSaveService& store = services::Services::Suite().CloudSave();
    // Entries and id are passed without being moved out: the log lines below still read the
    // entries, and a repeated Step must send the same data under the same id. A failed save leaves
    // Step as an exception.
    engine::Task<void> saving = access_ == Access::Public ? store.SavePublic(entries_, requestId_)
                                                          : store.Save(entries_, requestId_);
    co_await saving;
    for (const auto& [key, value] : entries_) engine::Log::Info("Data saved successfully. Key: {0}, Value: {1}", key, value);
    co_return true;
}

} // namespace game
