#include "server/analytics/AnalyticsConsent.hpp"

namespace server {

void AnalyticsConsent::Give(std::int64_t playerKey) {
    auto q = db_.Prepare("UPDATE players SET analytics_consent = 1 WHERE id = ? AND analytics_consent = 0");
    q->Bind(1, playerKey).Run();
}

bool AnalyticsConsent::Given(std::int64_t playerKey) {
    auto q = db_.Prepare("SELECT analytics_consent FROM players WHERE id = ?");
    q->Bind(1, playerKey);
    return q->Step() && q->Int(0) != 0;
}

} // namespace server
