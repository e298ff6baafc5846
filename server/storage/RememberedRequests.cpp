#include "server/storage/RememberedRequests.hpp"

#include "server/BackendError.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

namespace server {
namespace {

/// Old ids are swept out every this many new ones, besides at start.
constexpr int kPruneEvery = 1000;

} // namespace

RememberedRequests::RememberedRequests(Database& db, const ServerClock& clock, std::chrono::hours lifetime)
    : db_(db), clock_(clock), lifetime_(lifetime) {}

bool RememberedRequests::IsValidId(std::string_view requestId) { return TextRules::IsIdentifier(requestId, 64); }

std::optional<std::string> RememberedRequests::Find(std::int64_t player, const std::string& requestId,
                                                    std::string_view operation, ServiceArea area) {
    auto q = db_.Prepare("SELECT operation, result FROM remembered_requests WHERE player = ? AND request_id = ?");
    q->Bind(1, player).Bind(2, requestId);
    if (!q->Step()) return std::nullopt;
    if (q->Text(0) != operation) {
        throw BackendError(area, ErrorKind::Validation, "This request id was used for another operation.");
    }
    return q->Text(1);
}

void RememberedRequests::Remember(std::int64_t player, const std::string& requestId, std::string_view operation,
                                  const std::string& answer) {
    auto q = db_.Prepare(
        "INSERT INTO remembered_requests (player, request_id, operation, result, created_at) VALUES (?, ?, ?, ?, ?)");
    q->Bind(1, player).Bind(2, requestId).Bind(3, std::string(operation)).Bind(4, answer).Bind(
        5, ToMillis(clock_.BaseNow()));
    q->Run();
    if (++sincePrune_ >= kPruneEvery) Prune();
}

void RememberedRequests::Prune() {
    sincePrune_ = 0;
    const TimePoint cutoff = clock_.BaseNow() - lifetime_;
    auto q = db_.Prepare("DELETE FROM remembered_requests WHERE created_at < ?");
    q->Bind(1, ToMillis(cutoff)).Run();
}

} // namespace server
