/*
 * Adds one text to a JSON list in the cloud save by loading the list, appending and saving it
 * whole. State and FromState carry the key, the entry and the request id, so a restored booking
 * does the same work. Step can be run again: an entry already stored ends it without a write.
 */
#include "game/profile/ListEntryBooking.hpp"

#include "engine/core/Log.hpp"
#include "engine/util/Json.hpp"
#include "services/Services.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace game {

ListEntryBooking::ListEntryBooking(std::string key, std::string entry, std::string requestId)
    : key_(std::move(key)), entry_(std::move(entry)), requestId_(BookingRequestId(requestId)) {}

std::unique_ptr<ListEntryBooking> ListEntryBooking::FromState(const nlohmann::json& state) {
    return std::make_unique<ListEntryBooking>(state.at("key").get<std::string>(), state.at("entry").get<std::string>(),
                                              state.at("requestId").get<std::string>());
}

nlohmann::json ListEntryBooking::State() const {
    return {{"key", key_}, {"entry", entry_}, {"requestId", requestId_}};
}

engine::Task<bool> ListEntryBooking::Step(const BookingContext& context) {
    context.CheckPlayer(Describe());
    std::set<std::string> keys{key_};
    engine::Task<std::map<std::string, std::string>> loading = services::Services::Suite().CloudSave().Load(keys);
    const std::map<std::string, std::string> stored = co_await loading;
    std::vector<std::string> list;
    // A missing key or an empty text starts a new list.
    if (auto it = stored.find(key_); it != stored.end() && !it->second.empty()) {
        try {
            list = engine::JsonToList(it->second);
        } catch (const std::exception& e) {
            // Unreadable is not empty: it is not written over unseen.
            throw std::runtime_error("The stored " + key_ + " cannot be read: " + e.what());
        }
    }
    // Counts as done, so neither a duplicate entry nor a second save is made.
    if (std::find(list.begin(), list.end(), entry_) != list.end()) co_return true;
    list.push_back(entry_);
    // Checked again because the load suspended in between, and the list about to be written is the
    // one read before.
    context.CheckPlayer(Describe());
    std::map<std::string, std::string> entry{{key_, engine::ListToJson(list)}};
    engine::Task<void> saving = services::Services::Suite().CloudSave().Save(entry, requestId_);
    co_await saving;
    engine::Log::Info("List saved to cloud!");
    co_return true;
}

} // namespace game
