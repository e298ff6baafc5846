// The operation table is what fault plans, logs and the backend's remembered
// requests key on: a name used twice, or one that does not say its service,
// would make two calls one.

#include "protocol/Operations.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace protocol;

namespace {

TEST(Operations, EachHasItsOwnNameInItsEndpointsService) {
    std::set<std::string_view> names;
    for (const Operation* op : AllOperations()) {
        SCOPED_TRACE(std::string(op->name));
        EXPECT_TRUE(names.insert(op->name).second) << "named twice";
        ASSERT_NE(op->endpoint, nullptr);
        const std::string service(ToString(op->endpoint->area));
        EXPECT_EQ(op->name.substr(0, service.size() + 1), service + ".") << "named after another service";
        EXPECT_EQ(op->endpoint->path.substr(0, 4), "/v1/");
    }
    EXPECT_TRUE(names.contains("Economy.SetBalance"));
}

} // namespace
