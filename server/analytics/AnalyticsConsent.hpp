#pragma once
// Whether a player has agreed to analytics collection, kept with the player
// in the database: it holds across sessions and restarts of the server, and
// costs no memory however many players sign in.

#include "server/records/Storage.hpp"

#include <cstdint>

namespace server {

class AnalyticsConsent {
public:
    explicit AnalyticsConsent(Storage& storage) : storage_(storage) {}

    void Give(std::int64_t playerKey);
    bool Given(std::int64_t playerKey);

private:
    Storage& storage_;
};

} // namespace server
