#include "../BackendFixture.hpp"

using namespace server;
using servertest::At;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

class CloudFunctionsTest : public BackendFixture {};

TEST_F(CloudFunctionsTest, ReturnServerTimeAnswersTheServerClockInUtc) {
    std::string token = NewPlayer();
    struct Case {
        ClockSetting setting;
        const char* expected;
    };
    const Case cases[] = {
        {ClockSetting::Real(), "2025-01-29T12:00:00.000Z"},
        {ClockSetting::FixedAt(At("2025-01-31T23:59:58.500Z")), "2025-01-31T23:59:58.500Z"},
        {ClockSetting::OffsetBy(std::chrono::hours(-36)), "2025-01-28T00:00:00.000Z"},
    };
    for (const Case& c : cases) {
        Api().Clock().Set(c.setting);
        nlohmann::json result = Api().CallFunction(token, "ReturnServerTime", nlohmann::json::object());
        ASSERT_TRUE(result.is_object());
        EXPECT_EQ(result.at("serverDateTime"), c.expected);
        // What the game parses back is the same instant, marked as UTC.
        EXPECT_EQ(IsoTime::Parse(result.at("serverDateTime").get<std::string>()), Api().Clock().Now());
    }
}

TEST_F(CloudFunctionsTest, TheClockSettingCanBeGivenAtStart) {
    Settings().clock = *ClockSetting::Parse("2025-06-15T08:00:00Z");
    std::string token = NewPlayer();
    EXPECT_EQ(Api().CallFunction(token, "ReturnServerTime", nlohmann::json::object()).at("serverDateTime"),
              "2025-06-15T08:00:00.000Z");
}

TEST_F(CloudFunctionsTest, UnknownFunctionsAndBadArgumentsAreRefused) {
    std::string token = NewPlayer();
    ExpectError([&] { Api().CallFunction(token, "DropTables", nlohmann::json::object()); }, ServiceArea::CloudCode,
                ErrorKind::NotFound);
    ExpectError([&] { Api().CallFunction(token, "../ReturnServerTime", nlohmann::json::object()); },
                ServiceArea::CloudCode, ErrorKind::Validation);
    ExpectError([&] { Api().CallFunction(token, "ReturnServerTime", nlohmann::json::array()); },
                ServiceArea::CloudCode, ErrorKind::Validation);
}

} // namespace
