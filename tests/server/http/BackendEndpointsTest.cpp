// daylilyd serves every operation a client can call, each path once.

#include "protocol/Operations.hpp"
#include "server/http/BackendEndpoints.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(BackendEndpoints, EveryOperationAClientCallsIsServedAtOnePath) {
    std::set<std::string_view> served;
    for (const server::BackendEndpoint& endpoint : server::BackendEndpoints::All()) {
        EXPECT_TRUE(served.insert(endpoint.wire.path).second) << "served twice: " << endpoint.wire.path;
        EXPECT_TRUE(endpoint.handler || endpoint.writer) << endpoint.wire.path;
    }
    for (const protocol::Operation* op : protocol::AllOperations()) {
        EXPECT_TRUE(served.contains(op->endpoint->path)) << std::string(op->name) << " is not served";
    }
}

} // namespace
