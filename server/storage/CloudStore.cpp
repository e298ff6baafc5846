/*
 * Checks and rate-limits cloud save requests before they reach the Storage. Save, Load, Delete and
 * CheckRead charge the caller first, so a request refused later still costs a token; then come the
 * checks, and only after them is the storage read or written. Saved values are stamped with the
 * clock's Now, which a clock setting can shift, while the limiter runs on the base time.
 */
#include "server/storage/CloudStore.hpp"

#include "server/BackendError.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

namespace server {
namespace {

BackendError StoreError(ErrorKind kind, const std::string& message) {
    return BackendError(ServiceArea::CloudSave, kind, message);
}

} // namespace

CloudStore::CloudStore(Storage& storage, const ServerClock& clock, StoreLimits limits)
    : storage_(storage), clock_(clock), limits_(limits), limiter_(clock, limits.burst, limits.requestsPerSecond, limits.maxRateBuckets) {}

bool CloudStore::IsValidKey(std::string_view key) { return TextRules::IsIdentifier(key, 255); }

void CloudStore::Charge(std::int64_t caller) {
    if (!limiter_.TryTake(caller)) {
        throw StoreError(ErrorKind::RateLimited, "Too many cloud save requests; try again shortly.");
    }
}

// An empty list passes, which Load relies on to ask for all keys.
void CloudStore::CheckKeys(const std::vector<std::string>& keys) const {
    if (keys.size() > limits_.maxKeysPerCall) {
        throw StoreError(ErrorKind::Validation, fmt::format("At most {0} keys per request.", limits_.maxKeysPerCall));
    }
    for (const std::string& key : keys) {
        if (!IsValidKey(key)) {
            throw StoreError(ErrorKind::Validation,
                             "A key is 1 to 255 characters of letters, digits, '_' and '-'.");
        }
    }
}

// Makes the same checks in the same order as Load, so a read of an owner who does not exist costs
// and fails alike.
void CloudStore::CheckRead(std::int64_t caller, const std::vector<std::string>& keys) {
    Charge(caller);
    CheckKeys(keys);
}

void CloudStore::Save(std::int64_t player, StoreAccess access, const std::map<std::string, std::string>& entries) {
    Charge(player);
    if (entries.empty()) {
        throw StoreError(ErrorKind::Validation, "Nothing to save.");
    }
    std::vector<std::string> keys;
    for (const auto& [key, value] : entries) {
        keys.push_back(key);
        if (value.size() > limits_.maxValueBytes) {
            // The message names the key, but the text given to LoggedAs leaves it out.
            throw StoreError(ErrorKind::Validation,
                             fmt::format("The value of {0} is larger than {1} bytes.", key, limits_.maxValueBytes))
                .LoggedAs(fmt::format("field 'entries': a value is larger than {0} bytes", limits_.maxValueBytes));
        }
        if (!TextRules::IsValidUtf8(value)) {
            throw StoreError(ErrorKind::Validation, fmt::format("The value of {0} is not UTF-8 text.", key))
                .LoggedAs("field 'entries': a value is not UTF-8 text");
        }
    }
    // The last check before writing: one bad key or value refuses the whole save.
    CheckKeys(keys);
    // Read once, so entries saved together carry the same time.
    const TimePoint now = clock_.Now();
    storage_.Write([&](Records& r) {
        for (const auto& [key, value] : entries) r.PutValue(player, access, key, value, now);
    });
}

std::map<std::string, std::string> CloudStore::Load(std::int64_t caller, std::int64_t owner, StoreAccess access,
                                                    const std::vector<std::string>& keys) {
    // The reader pays, so reading public data does not use up its owner's allowance.
    Charge(caller);
    CheckKeys(keys);
    return storage_.Read([&](Records& r) { return r.Values(owner, access, keys); });
}

void CloudStore::Delete(std::int64_t player, StoreAccess access, const std::string& key) {
    Charge(player);
    CheckKeys({key});
    storage_.Write([&](Records& r) { r.DeleteValue(player, access, key); });
}

} // namespace server
