/*
 * Holds an ordered list of rules that delay or fail service operations, and answers for an
 * operation what should happen to it. Rules come from the setters or from Parse, which reads a
 * text and calls the same setters, so both routes check the pattern against the known operations.
 * Deciding walks the whole list and uses up counted failures, so the order of rules matters and a
 * decision should be asked for once per attempt.
 */
#include "services/core/FaultPlan.hpp"

#include "engine/core/Engine.hpp"
#include "protocol/Operations.hpp"
#include "services/core/LocalOperations.hpp"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace services {
namespace {

// Read in both directions, kind to name and name to kind, so a kind or a name must not appear
// twice. A kind left out prints as "unknown" and cannot be written in a spec.
constexpr std::pair<FaultKind, std::string_view> KindNames[] = {
    {FaultKind::RequestFailed, "request"},        {FaultKind::Unauthorized, "unauthorized"},
    {FaultKind::Validation, "validation"},        {FaultKind::RateLimited, "rate-limit"},
    {FaultKind::Failure, "failure"},              {FaultKind::NotFound, "not-found"},
    {FaultKind::AlreadyLinked, "already-linked"}, {FaultKind::InvalidCredential, "invalid-credential"},
    {FaultKind::Refused, "refused"},
    {FaultKind::Cancelled, "cancelled"},          {FaultKind::Declined, "declined"},
    {FaultKind::NoFill, "no-fill"},               {FaultKind::Skipped, "skipped"},
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Keeps empty parts: "a;;b" gives "a", "" and "b", and an empty text gives one empty part. Parse
// skips empty rules, but an empty effect, as after a trailing comma, is refused as unknown.
std::vector<std::string_view> SplitOn(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = s.find(sep, start);
        parts.push_back(Trim(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The whole text must be the number: "5x" stops early at the x and is refused, and so is a value
// too large for int. The upper limit is 1,000,000.
int ParseCount(std::string_view text, std::string_view what) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 1'000'000) {
        throw std::invalid_argument("fault spec: " + std::string(what) + " must be a whole number from 1, not \"" +
                                    std::string(text) + "\"");
    }
    return value;
}

// Like ParseCount, but 0 is allowed and int's range is the only upper limit.
int ParseFrame(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::invalid_argument("fault spec: a frame must be a whole number from 0, not \"" + std::string(text) +
                                    "\"");
    }
    return value;
}

} // namespace

std::string_view ToString(FaultKind kind) {
    for (const auto& [k, name] : KindNames) {
        if (k == kind) return name;
    }
    return "unknown";
}

std::optional<FaultKind> FaultKindFromName(std::string_view name) {
    for (const auto& [k, n] : KindNames) {
        if (n == name) return k;
    }
    return std::nullopt;
}

std::string InjectedFailureMessage(std::string_view operation, FaultKind kind) {
    return fmt::format("{0} failed ({1}, injected).", operation, ToString(kind));
}

const std::vector<std::string>& FaultPlan::Operations() {
    // Built on the first call and kept for the life of the program: the services' start, the
    // protocol's operations, then the purchasing and ads steps.
    static const std::vector<std::string> operations = [] {
        std::vector<std::string> names{std::string(local::StartServices)};
        for (const protocol::Operation* op : protocol::AllOperations()) names.emplace_back(op->name);
        for (std::string_view device : {local::PurchasingInitialize, local::PurchasingPurchase, local::AdsInitialize,
                                        local::AdsLoad, local::AdsShow}) {
            names.emplace_back(device);
        }
        return names;
    }();
    return operations;
}

void FaultPlan::CheckPattern(const std::string& pattern) {
    if (pattern == "*") return;
    for (const std::string& op : Operations()) {
        if (op == pattern) return;
        // For "CloudSave.*" the first 10 characters, "CloudSave." with its dot, must begin an
        // operation, so "Cloud.*" does not match CloudSave.Load. The size check refuses a bare
        // ".*".
        if (pattern.size() > 2 && pattern.ends_with(".*") &&
            op.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0) {
            return;
        }
    }
    throw std::invalid_argument("fault spec: unknown operation \"" + pattern +
                                "\" (an operation such as CloudSave.Load, a service such as CloudSave.*, or *)");
}

// Same prefix test as in CheckPattern, which the setters run first, so a pattern needs no checking
// here.
bool FaultPlan::Matches(const std::string& pattern, const std::string& operation) {
    if (pattern == "*" || pattern == operation) return true;
    return pattern.ends_with(".*") && operation.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
}

void FaultPlan::SetLatency(const std::string& pattern, std::chrono::milliseconds latency) {
    CheckPattern(pattern);
    if (latency.count() < 0) throw std::invalid_argument("fault spec: a latency cannot be negative");
    // A remaining count of -1 means no limit.
    rules_.push_back({pattern, latency, std::nullopt, -1, std::nullopt});
}

void FaultPlan::FailNext(const std::string& pattern, FaultKind kind, int count) {
    CheckPattern(pattern);
    if (count < 1) throw std::invalid_argument("fault spec: a failure count starts at 1");
    rules_.push_back({pattern, std::nullopt, kind, count, std::nullopt});
}

void FaultPlan::FailAlways(const std::string& pattern, FaultKind kind) {
    CheckPattern(pattern);
    rules_.push_back({pattern, std::nullopt, kind, -1, std::nullopt});
}

void FaultPlan::DownDuring(const std::string& pattern, std::int64_t from, std::int64_t to) {
    CheckPattern(pattern);
    // Both ends belong to the window, so from == to is a window of one frame.
    if (from < 0 || to < from) throw std::invalid_argument("fault spec: a down window runs from a frame to a later one");
    rules_.push_back({pattern, std::nullopt, FaultKind::RequestFailed, -1, std::make_pair(from, to)});
}

std::int64_t FaultPlan::CurrentFrame() const {
    // A frame source, when set, wins over the engine. With neither, the frame is 0, so a window
    // such as 0-10 applies and 600-2400 does not.
    if (frameSource_) return frameSource_();
    engine::Engine* running = engine::Engine::TryInstance();
    return running ? running->time().frameCount : 0;
}

FaultDecision FaultPlan::Decide(const std::string& operation) { return DecideFor(operation, true); }

// Leaves out rules whose pattern is "*"; a service pattern such as "CloudSave.*" still counts.
FaultDecision FaultPlan::DecideNamed(const std::string& operation) { return DecideFor(operation, false); }

// Latency and failure follow opposite rules: the last matching latency wins, but the first failure
// that still applies. With "CloudSave.Load=fail:request*2,fail:refused" two calls fail with
// request and later ones with refused.
FaultDecision FaultPlan::DecideFor(const std::string& operation, bool everyCall) {
    FaultDecision decision;
    bool failureTaken = false;
    for (Rule& rule : rules_) {
        if (!everyCall && rule.pattern == "*") continue;
        if (!Matches(rule.pattern, operation)) continue;
        if (rule.latency) decision.latency = *rule.latency;
        if (rule.frames) {
            const std::int64_t frame = CurrentFrame();
            if (frame < rule.frames->first || frame > rule.frames->second) continue;
        }
        if (rule.failure && !failureTaken && rule.remaining != 0) {
            decision.failure = rule.failure;
            failureTaken = true;
            // Only the rule that supplied the failure counts down; one hidden behind an earlier
            // rule keeps its count. Unlimited rules stay at -1.
            if (rule.remaining > 0) --rule.remaining;
        }
    }
    return decision;
}

// A spec is a row of OPERATION=EFFECT[,EFFECT...] rules parted by ";".
// "CloudSave.Load=latency:200,fail:request*2; *=down:600-2400" becomes three rules in that order.
// The first mistake throws, and no partial plan is returned.
FaultPlan FaultPlan::Parse(std::string_view spec) {
    FaultPlan plan;
    for (std::string_view rule : SplitOn(spec, ';')) {
        if (rule.empty()) continue;
        std::size_t eq = rule.find('=');
        if (eq == std::string_view::npos) {
            throw std::invalid_argument("fault spec: \"" + std::string(rule) + "\" needs OPERATION=EFFECT");
        }
        std::string pattern(Trim(rule.substr(0, eq)));
        std::vector<std::string_view> effects = SplitOn(rule.substr(eq + 1), ',');
        for (std::string_view effect : effects) {
            if (effect.starts_with("latency:")) {
                std::string_view ms = effect.substr(8);
                int value = 0;
                auto [end, ec] = std::from_chars(ms.data(), ms.data() + ms.size(), value);
                // Capped at ten minutes here; SetLatency itself refuses only negative values.
                if (ec != std::errc() || end != ms.data() + ms.size() || value < 0 || value > 600'000) {
                    throw std::invalid_argument("fault spec: latency must be 0 to 600000 milliseconds, not \"" +
                                                std::string(ms) + "\"");
                }
                plan.SetLatency(pattern, std::chrono::milliseconds(value));
            } else if (effect.starts_with("fail:")) {
                std::string_view what = effect.substr(5);
                std::optional<int> count;
                // For "request*3" the count is 3 and the kind "request"; without a star the
                // failure does not run out. Blanks around the star are not trimmed, so "request *
                // 3" is refused.
                if (std::size_t star = what.find('*'); star != std::string_view::npos) {
                    count = ParseCount(what.substr(star + 1), "a failure count");
                    what = what.substr(0, star);
                }
                std::optional<FaultKind> kind = FaultKindFromName(what);
                if (!kind) {
                    throw std::invalid_argument("fault spec: unknown failure \"" + std::string(what) +
                                                "\" (request, unauthorized, validation, rate-limit, failure, "
                                                "not-found, already-linked, invalid-credential, refused)");
                }
                if (count) {
                    plan.FailNext(pattern, *kind, *count);
                } else {
                    plan.FailAlways(pattern, *kind);
                }
            } else if (effect.starts_with("down:")) {
                std::string_view window = effect.substr(5);
                // Splits at the first dash, so a negative first frame leaves an empty text before
                // it, which ParseFrame refuses.
                std::size_t dash = window.find('-');
                if (dash == std::string_view::npos) {
                    throw std::invalid_argument("fault spec: \"" + std::string(effect) +
                                                "\" needs two frames, as in down:600-2400");
                }
                const int from = ParseFrame(window.substr(0, dash));
                const int to = ParseFrame(window.substr(dash + 1));
                plan.DownDuring(pattern, from, to);
            } else {
                throw std::invalid_argument("fault spec: unknown effect \"" + std::string(effect) +
                                            "\" (latency:MS, fail:KIND[*COUNT] or down:FRAME-FRAME)");
            }
        }
    }
    return plan;
}

} // namespace services
