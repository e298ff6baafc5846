#include "services/core/FaultPlan.hpp"

#include <gtest/gtest.h>

using namespace services;
using namespace std::chrono;

namespace {

TEST(FaultPlan, ParsesRulesWithLatenciesAndFailures) {
    FaultPlan plan =
        FaultPlan::Parse(" CloudSave.Save = fail:rate-limit*2 , latency:300 ; Leaderboards.*=latency:1500;*=latency:50");
    struct Call {
        const char* operation;
        milliseconds latency;
        std::optional<FaultKind> failure;
    };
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
    FaultPlan ordered = FaultPlan::Parse("*=latency:50;Leaderboards.*=latency:1500");
    EXPECT_EQ(ordered.Decide("Leaderboards.GetScores").latency, milliseconds(1500));
    EXPECT_EQ(ordered.Decide("CloudSave.Load").latency, milliseconds(50));
}

TEST(FaultPlan, EveryKindHasASpecName) {
    for (const char* name : {"request", "unauthorized", "validation", "rate-limit", "failure", "not-found",
                             "already-linked", "invalid-credential", "refused"}) {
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
    };
    for (const char* spec : bad) {
        try {
            FaultPlan::Parse(spec);
            ADD_FAILURE() << "accepted " << spec;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
            EXPECT_EQ(std::string(e.what()).rfind("fault spec: ", 0), 0u) << e.what();
        }
    }
    EXPECT_TRUE(FaultPlan::Parse("").Empty());
    EXPECT_TRUE(FaultPlan::Parse(" ; ").Empty());
}

TEST(FaultPlan, EveryServiceOperationCanBeNamed) {
    for (const std::string& op : FaultPlan::Operations()) {
        EXPECT_NO_THROW(FaultPlan::Parse(op + "=latency:1")) << op;
    }
}

} // namespace
