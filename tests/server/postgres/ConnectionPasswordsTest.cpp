// A connection string's password never shows in a message made from libpq's
// errors, which quote the text they could not parse; the rest of the message
// stays readable.

#include "server/postgres/ConnectionPasswords.hpp"

#include <gtest/gtest.h>

namespace {

using server::ConnectionPasswords;

struct Case {
    const char* name;
    const char* connection;
    const char* message; // as libpq wrote it, the password in it
    const char* shown;
};

const Case kCases[] = {
    {"UriUserPart", "postgresql://bob:Hunter2@db.example/game",
     "invalid URI: \"postgresql://bob:Hunter2@db.example/game\"", "invalid URI: \"postgresql://bob:***@db.example/game\""},
    {"PercentEncodedAsWrittenAndDecoded", "postgresql://bob:p%40ss%zzword@/game",
     "invalid percent-encoded token: \"p%40ss%zzword\"; p@ss%zzword", "invalid percent-encoded token: \"***\"; ***"},
    {"ShortSchemeAndAtInsideTheQuery", "postgres://bob:Hunter2@/game?host=/run/pg&application_name=a@b",
     "invalid URI query parameter: \"postgres://bob:Hunter2@/game\"", "invalid URI query parameter: \"postgres://bob:***@/game\""},
    {"UriQueryParameter", "postgresql:///game?host=/run/pg&password=Hunter2&sslmode=bogus",
     "invalid sslmode value in \"...password=Hunter2&sslmode=bogus\"", "invalid sslmode value in \"...password=***&sslmode=bogus\""},
    {"Keyword", "host=/run/pg password=Hunter2 bogus=1", "invalid connection option near \"password=Hunter2\"",
     "invalid connection option near \"password=***\""},
    {"QuotedKeywordWithSpaceAndEscape", "host=/run/pg password = 'Hunter 2\\'s' dbname=game",
     "could not parse \"Hunter 2's\" nor \"Hunter 2\\'s\"", "could not parse \"***\" nor \"***\""},
    {"NoPasswordChangesNothing", "postgresql://bob@/game?host=/run/pg", "connection to server failed: bob@/game",
     "connection to server failed: bob@/game"},
    {"EmptyPasswordChangesNothing", "postgresql://bob:@/game", "connection to server on socket failed",
     "connection to server on socket failed"},
};

class ConnectionPasswordsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ConnectionPasswordsTest, HidesEveryFormOfThePassword) {
    const Case& c = GetParam();
    EXPECT_EQ(ConnectionPasswords(c.connection).Hide(c.message), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Forms, ConnectionPasswordsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
