#pragma once
// Faults to inject into service calls, per operation: a latency, and failures
// of any kind, for the next N calls or for every call. Tests set them in code;
// the app takes them from `daylily --faults SPEC`:
//
//   SPEC   = RULE { ";" RULE }
//   RULE   = OPERATION "=" EFFECT { "," EFFECT }
//   EFFECT = "latency:" MILLISECONDS | "fail:" KIND [ "*" COUNT ] | "down:" FRAME "-" FRAME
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
// Without a count a failure hits every call. "down:F1-F2" takes the server
// away for a stretch of the run: every call that starts in frames F1 to F2
// (counted from the run's first frame, 60 a second) fails as a request
// failure, as if the server could not be reached. Example:
//   CloudSave.Save=fail:rate-limit*2;Leaderboards.*=latency:1500;*=latency:50
//   *=down:600-2400
//
// The latency of a call is that of the last rule matching it; its failure is
// the first matching rule that still has calls to fail (a counted rule uses one).

#include <chrono>
#include <cstdint>
#include <functional>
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
/// The message of an injected failure: "CloudSave.Save failed (rate-limit, injected)."
std::string InjectedFailureMessage(std::string_view operation, FaultKind kind);

struct FaultDecision {
    std::chrono::milliseconds latency{0};
    std::optional<FaultKind> failure;
};

class FaultPlan {
public:
    /// Every operation name the services know, "Service.Operation": starting
    /// the services, the hosted services' operations (protocol/Operations.hpp)
    /// and the device's store and ads (LocalOperations.hpp).
    static const std::vector<std::string>& Operations();
    /// Throws std::invalid_argument with a one-line reason for a bad spec.
    static FaultPlan Parse(std::string_view spec);

    void SetLatency(const std::string& pattern, std::chrono::milliseconds latency);
    /// The next `count` matching calls fail with `kind`.
    void FailNext(const std::string& pattern, FaultKind kind, int count = 1);
    void FailAlways(const std::string& pattern, FaultKind kind);
    /// Every matching call that starts in frames `from` to `to` fails as a
    /// request failure.
    void DownDuring(const std::string& pattern, std::int64_t from, std::int64_t to);
    /// Where the current frame is read for "down" rules; the engine's frame
    /// count when not set (0 without an engine).
    void SetFrameSource(std::function<std::int64_t()> source) { frameSource_ = std::move(source); }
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
        /// A "down" rule's frames, first and last.
        std::optional<std::pair<std::int64_t, std::int64_t>> frames;
    };
    std::int64_t CurrentFrame() const;
    static void CheckPattern(const std::string& pattern);
    static bool Matches(const std::string& pattern, const std::string& operation);
    FaultDecision DecideFor(const std::string& operation, bool everyCall);

    std::vector<Rule> rules_;
    std::function<std::int64_t()> frameSource_;
};

} // namespace services
