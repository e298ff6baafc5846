/*
 * Sorts errors met while opening the embedded backend into file damage and the rest, and moves a
 * damaged database out of the way together with its journals. OpenServices moves the files only
 * after the first test says yes, then opens the backend once more on the emptied path.
 */
#include "BackendRecovery.hpp"

#include "engine/util/DeviceClock.hpp"
#include "server/db/DatabaseError.hpp"

#include <chrono>
#include <fmt/chrono.h>
#include <fmt/format.h>

namespace daylily {

namespace fs = std::filesystem;

bool IsDamagedBackendError(const std::exception& e) {
    // The pointer form of the cast gives null for other exception types, so those count as not
    // damaged.
    const auto* db = dynamic_cast<const server::DatabaseError*>(&e);
    return db && db->FileIsDamaged();
}

std::optional<fs::path> MoveDamagedBackendAside(const fs::path& backendDir, std::string& error) {
    const fs::path database = backendDir / "backend.sqlite3";
    const auto now = std::chrono::floor<std::chrono::seconds>(engine::DeviceClock::Now());
    const std::string stamp = fmt::format("{0:%Y%m%dT%H%M%SZ}", now);
    std::error_code ec;
    fs::path target;
    // Takes the first free name: a second move at 2027-01-01T23:59:50Z ends in
    // "damaged-20270101T235950Z-1". A leftover "-wal" also blocks a name, since the renames below
    // could replace it.
    for (int n = 0;; ++n) {
        std::string name = "backend.sqlite3.damaged-" + stamp + (n ? fmt::format("-{0}", n) : "");
        target = backendDir / name;
        if (!fs::exists(target, ec) && !fs::exists(target.string() + "-wal", ec)) break;
    }
    fs::rename(database, target, ec);
    if (ec) {
        error = fmt::format("cannot move the damaged '{0}' aside: {1}", database.string(), ec.message());
        return std::nullopt;
    }
    // Its journal belongs to it: left in place, it would be read into the new database.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path journal = database.string() + suffix;
        if (!fs::exists(journal, ec)) continue;
        fs::rename(journal, target.string() + suffix, ec);
        if (ec) {
            error = fmt::format("cannot move the damaged '{0}' aside: {1}", journal.string(), ec.message());
            return std::nullopt;
        }
    }
    return target;
}

} // namespace daylily
