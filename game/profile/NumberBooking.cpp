/*
 * Changes one whole number in the cloud save, either by adding an amount or by raising it to a
 * value if that is higher. Step reads the stored number, works out the new one and saves it as
 * text, so the result rests on what is stored when the booking is sent, not when it was made. The
 * overall best score takes the same path and only gets extra log lines.
 */
#include "game/profile/NumberBooking.hpp"

#include "engine/core/Log.hpp"
#include "game/profile/SavedNumber.hpp"
#include "services/Services.hpp"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace game {
namespace {

using engine::Log;

constexpr const char* kOverallBestKey = "OverallHighScore";

/// A saved number as the game reads it: missing or not a number is 0.
engine::Task<std::int64_t> ReadNumber(std::string key) {
    std::set<std::string> keys{key};
    engine::Task<std::map<std::string, std::string>> loading = services::Services::Suite().CloudSave().Load(keys);
    std::map<std::string, std::string> stored = co_await loading;
    auto it = stored.find(key);
    if (it == stored.end()) {
        if (key == kOverallBestKey) Log::Info("No overall high score found, starting fresh.");
        co_return 0;
    }
    // Text that does not parse as an int gives no value and ends as 0, the same as a missing key.
    std::optional<int> value = SavedNumber::ParseInt(it->second);
    if (key == kOverallBestKey) {
        if (value) {
            Log::Info("Loaded overall high score from cloud: {0}", *value);
        } else {
            Log::Info("No overall high score found, starting fresh.");
        }
    }
    co_return value.value_or(0);
}

} // namespace

// Reached through Add, Raise and FromState, which settle what amount means: a difference for Add,
// the target value itself for Raise.
NumberBooking::NumberBooking(std::string key, Change change, std::int64_t amount, std::string requestId)
    : key_(std::move(key)), change_(change), amount_(amount), requestId_(BookingRequestId(requestId)) {}

std::unique_ptr<NumberBooking> NumberBooking::Add(std::string key, std::int64_t amount, std::string requestId) {
    return std::unique_ptr<NumberBooking>(new NumberBooking(std::move(key), Change::Add, amount, std::move(requestId)));
}

std::unique_ptr<NumberBooking> NumberBooking::Raise(std::string key, std::int64_t value, std::string requestId) {
    return std::unique_ptr<NumberBooking>(new NumberBooking(std::move(key), Change::Raise, value, std::move(requestId)));
}

std::unique_ptr<NumberBooking> NumberBooking::FromState(const nlohmann::json& state) {
    const std::string change = state.at("change").get<std::string>();
    // An unknown word is refused here; otherwise the choice below would take anything but "add"
    // for a raise.
    if (change != "add" && change != "raise") throw std::runtime_error("unknown change " + change);
    return std::unique_ptr<NumberBooking>(new NumberBooking(state.at("key").get<std::string>(),
                                                            change == "add" ? Change::Add : Change::Raise,
                                                            state.at("amount").get<std::int64_t>(),
                                                            state.at("requestId").get<std::string>()));
}

std::string NumberBooking::Describe() const {
    return change_ == Change::Add ? fmt::format("{0} more under {1}", amount_, key_)
                                  : fmt::format("the score {0} under {1}", amount_, key_);
}

nlohmann::json NumberBooking::State() const {
    // The change is written as a word, and these are the two words FromState accepts. The request
    // id goes along so that a restored booking is built with the same one.
    return {{"key", key_}, {"change", change_ == Change::Add ? "add" : "raise"}, {"amount", amount_},
            {"requestId", requestId_}};
}

engine::Task<bool> NumberBooking::Step(const BookingContext& context) {
    context.CheckPlayer("the save of " + key_);
    const std::int64_t stored = co_await ReadNumber(key_);
    std::int64_t value = stored;
    if (change_ == Change::Add) {
        // Saved numbers are read back as 32-bit: the total stops at the top.
        value = std::clamp<std::int64_t>(stored + amount_, 0, INT_MAX);
    } else if (amount_ > stored) {
        if (key_ == kOverallBestKey) {
            Log::Info("New overall score {0} is higher than saved score {1}. Saving the new score.", amount_, stored);
        }
        value = amount_;
    } else {
        if (key_ == kOverallBestKey) {
            Log::Info("Current overall score {0} is not higher than the saved score {1}. No save necessary.", amount_,
                      stored);
        }
        // A score equal to the stored one ends here too: 100 against 100 is finished without a
        // save.
        co_return true;
    }
    // The read suspended since the first check, and value was worked out from what it returned, so
    // the player is checked again before the write.
    context.CheckPlayer("the save of " + key_);
    std::map<std::string, std::string> entry{{key_, std::to_string(value)}};
    engine::Task<void> saving = services::Services::Suite().CloudSave().Save(entry, requestId_);
    co_await saving;
    Log::Info("Data saved successfully. Key: {0}, Value: {1}", key_, value);
    co_return true;
}

} // namespace game
