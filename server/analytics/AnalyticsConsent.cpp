/*
 * Stores a player's consent through a storage write and asks storage again on every query, holding
 * no copy.
 */
#include "server/analytics/AnalyticsConsent.hpp"

namespace server {

void AnalyticsConsent::Give(std::int64_t playerKey) {
    storage_.Write([&](Records& r) { r.GiveAnalyticsConsent(playerKey); });
}

bool AnalyticsConsent::Given(std::int64_t playerKey) {
    return storage_.Read([&](Records& r) { return r.AnalyticsConsent(playerKey); });
}

} // namespace server
