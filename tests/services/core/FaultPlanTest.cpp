/*
 * Feeds fault specs to FaultPlan::Parse and checks what the resulting plan answers for named
 * operations. A spec is a list of rules split by semicolons, and a plan turns them into a
 * FaultDecision with a latency and an optional failure. The plan has state: counted failures are
 * used up by calls to Decide, and down windows depend on the frame source set on it, so the order
 * of calls within a test matters. Malformed specs must throw std::invalid_argument.
 */
#include "services/core/FaultPlan.hpp"

#include <gtest/gtest.h>

using namespace services;
using namespace std::chrono;

namespace {

// The blanks around names, equals signs and separators are part of the check: Parse must ignore
// them.
TEST(FaultPlan, ParsesRulesWithLatenciesAndFailures) {
    FaultPlan plan =
        FaultPlan::Parse(" CloudSave.Save = fail:rate-limit*2 , latency:300 ; Leaderboards.*=latency:1500;*=latency:50");
    struct Call {
        const char* operation;
        milliseconds latency;
        std::optional<FaultKind> failure;
    };
    // The calls share one plan and run in this order, because the first two spend the count of
    // fail:rate-limit*2. All expect 50 ms, as the last rule, for *, comes after both 300 and 1500.
    const Call calls[] = {
        {"CloudSave.Save", milliseconds(50), FaultKind::RateLimited}, // the last matching latency wins
        {"CloudSave.Save", milliseconds(50), FaultKind::RateLimited},
        {"CloudSave.Save", milliseconds(50), std::nullopt}, // two failures used up
        {"Leaderboards.GetPlayerRange", milliseconds(50), std::nullopt},
        {"Economy.GetBalances", milliseconds(50), std::nullopt},
    };
    for (const Call& c : calls) {
        FaultDecision d = plan.Decide(c.operation);
        EXPECT_EQ(d.latency, c.latency) << c.operation;
        EXPECT_EQ(d.failure, c.failure) << c.operation;
    }
    // With the same kind of rules the other way round, the narrower one comes last: a leaderboard
    // call gets 1500 ms and the others keep 50 ms.
    FaultPlan ordered = FaultPlan::Parse("*=latency:50;Leaderboards.*=latency:1500");
    EXPECT_EQ(ordered.Decide("Leaderboards.GetScores").latency, milliseconds(1500));
    EXPECT_EQ(ordered.Decide("CloudSave.Load").latency, milliseconds(50));
}

TEST(FaultPlan, EveryKindHasASpecName) {
    for (const char* name : {"request", "unauthorized", "validation", "rate-limit", "failure", "not-found",
                             "already-linked", "invalid-credential", "refused"}) {
        // Name to kind and back must give the same text, so a kind printed by ToString can be used
        // in a spec again.
        std::optional<FaultKind> kind = FaultKindFromName(name);
        ASSERT_TRUE(kind) << name;
        EXPECT_EQ(ToString(*kind), name);
        FaultPlan plan = FaultPlan::Parse(std::string("CloudCode.CallEndpoint=fail:") + name);
        EXPECT_EQ(plan.Decide("CloudCode.CallEndpoint").failure, kind);
        EXPECT_EQ(plan.Decide("CloudCode.CallEndpoint").failure, kind) << "without a count: every call";
    }
}

TEST(FaultPlan, BadSpecsAreRefusedWithAReason) {
    const char* bad[] = {
        "CloudSave.Save",                    // no effect
        "CloudSave.Save=",                   // empty effect
        "CloudSave.Sav=latency:10",          // unknown operation
        "Nothing.*=latency:10",              // unknown service
        "CloudSave.Save=latency:-5",         // negative
        "CloudSave.Save=latency:ten",        // not a number
        "CloudSave.Save=latency:700000",     // too long
        "CloudSave.Save=fail:boom",          // unknown kind
        "CloudSave.Save=fail:request*0",     // count from 1
        "CloudSave.Save=fail:request*x",     // not a count
        "CloudSave.Save=slow:10",            // unknown effect
        "*=down:600",                        // one frame only
        "*=down:2400-600",                   // backwards
        "*=down:-5-10",                      // negative
        "*=down:a-b",                        // not frames
    };
    for (const char* spec : bad) {
        try {
            FaultPlan::Parse(spec);
            ADD_FAILURE() << "accepted " << spec;
        } catch (const std::invalid_argument& e) {
            // The message must fit on one line and start with its prefix: rfind with position 0
            // matches at the very start or not at all.
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
            EXPECT_EQ(std::string(e.what()).rfind("fault spec: ", 0), 0u) << e.what();
        }
    }
    // A spec without rules is no error, even when it holds a bare separator; it gives an empty
    // plan.
    EXPECT_TRUE(FaultPlan::Parse("").Empty());
    EXPECT_TRUE(FaultPlan::Parse(" ; ").Empty());
}

TEST(FaultPlan, ADownWindowFailsTheCallsThatStartInItsFrames) {
    FaultPlan plan = FaultPlan::Parse("*=down:600-2400;Leaderboards.*=latency:300");
    std::int64_t frame = 0;
    // The lambda reads the local by reference, so assigning frame below moves the plan's clock
    // without setting a new source.
    plan.SetFrameSource([&frame] { return frame; });
    // Both ends of 600-2400 belong to the window: 599 and 2401 pass, while 600 and 2400 fail.
    const std::pair<std::int64_t, std::optional<FaultKind>> cases[] = {
        {0, std::nullopt},   {599, std::nullopt},  {600, FaultKind::RequestFailed}, {1500, FaultKind::RequestFailed},
        {2400, FaultKind::RequestFailed}, {2401, std::nullopt}, {9000, std::nullopt},
    };
    for (const auto& [at, failure] : cases) {
        frame = at;
        EXPECT_EQ(plan.Decide("CloudSave.Save").failure, failure) << "frame " << at;
        FaultDecision board = plan.Decide("Leaderboards.AddPlayerScore");
        EXPECT_EQ(board.failure, failure) << "frame " << at;
        EXPECT_EQ(board.latency, milliseconds(300)) << "the window leaves the other rules as they are";
    }
    frame = 700;
    EXPECT_FALSE(plan.DecideNamed("Purchasing.Purchase").failure) << "a rule for * leaves the device alone";
    FaultPlan named = FaultPlan::Parse("Economy.SetBalance=down:10-20");
    // Frame 15 lies inside 10-20, so GetBalances passes because of its name, not because of the
    // time.
    named.SetFrameSource([] { return 15; });
    EXPECT_EQ(named.Decide("Economy.SetBalance").failure, FaultKind::RequestFailed);
    EXPECT_FALSE(named.Decide("Economy.GetBalances").failure);
}

TEST(FaultPlan, EveryServiceOperationCanBeNamed) {
    for (const std::string& op : FaultPlan::Operations()) {
        EXPECT_NO_THROW(FaultPlan::Parse(op + "=latency:1")) << op;
    }
}

} // namespace
