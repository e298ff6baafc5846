#include "server/storage/RememberedRequests.hpp"

#include "server/BackendError.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

namespace server {
namespace {

/// Old ids are swept out every this many new ones, besides at start.
constexpr int kPruneEvery = 1000;

} // namespace

RememberedRequests::RememberedRequests(Storage& storage, const ServerClock& clock, std::chrono::hours lifetime)
    : storage_(storage), clock_(clock), lifetime_(lifetime) {}

bool RememberedRequests::IsValidId(std::string_view requestId) { return TextRules::IsIdentifier(requestId, 64); }

std::optional<std::string> RememberedRequests::Find(std::int64_t player, const std::string& requestId,
                                                    std::string_view operation, ServiceArea area) {
    std::optional<RememberedAnswer> found = storage_.Read([&](Records& r) { return r.Remembered(player, requestId); });
    if (!found) return std::nullopt;
    return AnswerOf(std::move(*found), operation, area);
}

std::string RememberedRequests::AnswerOf(RememberedAnswer found, std::string_view operation, ServiceArea area) {
    if (found.operation != operation) {
        throw BackendError(area, ErrorKind::Validation, "This request id was used for another operation.");
    }
    return std::move(found.result);
}

void RememberedRequests::Remember(std::int64_t player, const std::string& requestId, std::string_view operation,
                                  const std::string& answer) {
    storage_.Write([&](Records& r) { r.Remember(player, requestId, operation, answer, clock_.BaseNow()); });
    CountRemembered();
}

void RememberedRequests::CountRemembered() {
    if (++sincePrune_ >= kPruneEvery) Prune();
}

bool RememberedRequests::Settle(std::int64_t player, const std::string& requestId, const std::string& expected,
                                const std::string& answer) {
    // Its commit need not wait for the disk: what it replaces, the claim, was
    // kept durably with the request's effect, and a claim found by a repeat of
    // the request is finished again (its second finish changes nothing but
    // the answer's figures). So a database that stops before this is on disk
    // loses no effect, only an answer made again.
    return storage_.WriteStatementLazily([&](Records& r) { return r.SettleRemembered(player, requestId, expected, answer); });
}

void RememberedRequests::Prune() {
    sincePrune_ = 0;
    const TimePoint cutoff = clock_.BaseNow() - lifetime_;
    storage_.Write([&](Records& r) { r.ForgetRequestsBefore(cutoff); });
}

} // namespace server
