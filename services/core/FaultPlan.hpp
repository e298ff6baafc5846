#pragma once
// Faults to inject into service calls, per operation: a latency, and failures
// of any kind, for the next N calls or for every call. Tests set them in code;
// the app takes them from `daylily --faults SPEC`:
//
//   SPEC   = RULE { ";" RULE }
//   RULE   = OPERATION "=" EFFECT { "," EFFECT }
//   EFFECT = "latency:" MILLISECONDS | "fail:" KIND [ "*" COUNT ]
//
// OPERATION is a name such as "CloudSave.Load" (see Operations()), a service
// with "*" ("Leaderboards.*"), or "*" for every call. KIND is one of
// "request" (no service's own failure: the network), "unauthorized",
// "validation", "rate-limit", "failure" (the service's other failure),
// "not-found" (a leaderboard entry, a cloud function), "already-linked",
// "invalid-credential", "refused" (the economy: not enough currency), and for
// the device's store and ads: "cancelled" and "declined" (a purchase the
// player cancels, a payment the store declines), "no-fill" (no ad to load),
// "skipped" (an ad the player skips: it ends without its reward).
// Without a count a failure hits every call. Example:
//   CloudSave.Save=fail:rate-limit*2;Leaderboards.*=latency:1500;*=latency:50
//
// The latency of a call is that of the last rule matching it; its failure is
// the first matching rule that still has calls to fail (a counted rule uses one).

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class FaultKind {
    RequestFailed,
    Unauthorized,
    Validation,
    RateLimited,
    Failure,
    NotFound,
    AlreadyLinked,
    InvalidCredential,
    Refused,
    // Outcomes of the device's store and ads stand-ins.
    Cancelled,
    Declined,
    NoFill,
    Skipped,
};

std::string_view ToString(FaultKind kind);
std::optional<FaultKind> FaultKindFromName(std::string_view name);

struct FaultDecision {
    std::chrono::milliseconds latency{0};
    std::optional<FaultKind> failure;
};

class FaultPlan {
public:
    /// Every operation name the services know, "Service.Operation".
    static const std::vector<std::string>& Operations();
    /// Throws std::invalid_argument with a one-line reason for a bad spec.
    static FaultPlan Parse(std::string_view spec);

    void SetLatency(const std::string& pattern, std::chrono::milliseconds latency);
    /// The next `count` matching calls fail with `kind`.
    void FailNext(const std::string& pattern, FaultKind kind, int count = 1);
    void FailAlways(const std::string& pattern, FaultKind kind);
    void Clear() { rules_.clear(); }
    bool Empty() const { return rules_.empty(); }

    /// What happens to one call of the operation; uses up counted failures.
    FaultDecision Decide(const std::string& operation);
    /// The same, leaving out rules for every call ("*"): for the device's own
    /// stand-ins, which such a rule about the online services does not mean.
    FaultDecision DecideNamed(const std::string& operation);

private:
    struct Rule {
        std::string pattern;
        std::optional<std::chrono::milliseconds> latency;
        std::optional<FaultKind> failure;
        /// Calls still to fail; negative for every call.
        int remaining = -1;
    };
    static void CheckPattern(const std::string& pattern);
    static bool Matches(const std::string& pattern, const std::string& operation);
    FaultDecision DecideFor(const std::string& operation, bool everyCall);

    std::vector<Rule> rules_;
};

} // namespace services
