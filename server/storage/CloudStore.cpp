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

CloudStore::CloudStore(Database& db, const ServerClock& clock, StoreLimits limits)
    : db_(db), clock_(clock), limits_(limits), limiter_(clock, limits.burst, limits.requestsPerSecond, limits.maxRateBuckets) {}

bool CloudStore::IsValidKey(std::string_view key) { return TextRules::IsIdentifier(key, 255); }

void CloudStore::Charge(std::int64_t caller) {
    if (!limiter_.TryTake(caller)) {
        throw StoreError(ErrorKind::RateLimited, "Too many cloud save requests; try again shortly.");
    }
}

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
            throw StoreError(ErrorKind::Validation,
                             fmt::format("The value of {0} is larger than {1} bytes.", key, limits_.maxValueBytes))
                .LoggedAs(fmt::format("field 'entries': a value is larger than {0} bytes", limits_.maxValueBytes));
        }
        if (!TextRules::IsValidUtf8(value)) {
            throw StoreError(ErrorKind::Validation, fmt::format("The value of {0} is not UTF-8 text.", key))
                .LoggedAs("field 'entries': a value is not UTF-8 text");
        }
    }
    CheckKeys(keys);
    Transaction tx(db_);
    for (const auto& [key, value] : entries) {
        auto q = db_.Prepare(
            "INSERT INTO storage (player, access, key, value, updated_at) VALUES (?, ?, ?, ?, ?) "
            "ON CONFLICT (player, access, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at");
        q->Bind(1, player).Bind(2, int(access)).Bind(3, key).Bind(4, value).Bind(5, ToMillis(clock_.Now())).Run();
    }
    tx.Commit();
}

std::map<std::string, std::string> CloudStore::Load(std::int64_t caller, std::int64_t owner, StoreAccess access,
                                                    const std::vector<std::string>& keys) {
    Charge(caller);
    CheckKeys(keys);
    std::map<std::string, std::string> found;
    if (keys.empty()) {
        auto q = db_.Prepare("SELECT key, value FROM storage WHERE player = ? AND access = ?");
        q->Bind(1, owner).Bind(2, int(access));
        while (q->Step()) {
            found.emplace(q->Text(0), q->Text(1));
        }
        return found;
    }
    for (const std::string& key : keys) {
        auto q = db_.Prepare("SELECT value FROM storage WHERE player = ? AND access = ? AND key = ?");
        q->Bind(1, owner).Bind(2, int(access)).Bind(3, key);
        if (q->Step()) {
            found.emplace(key, q->Text(0));
        }
    }
    return found;
}

void CloudStore::Delete(std::int64_t player, StoreAccess access, const std::string& key) {
    Charge(player);
    CheckKeys({key});
    auto q = db_.Prepare("DELETE FROM storage WHERE player = ? AND access = ? AND key = ?");
    q->Bind(1, player).Bind(2, int(access)).Bind(3, key).Run();
}

} // namespace server
