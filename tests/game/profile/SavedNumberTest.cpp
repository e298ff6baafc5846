// Decimal text as the cloud store keeps numbers; anything else reads as nothing.

#include "game/profile/SavedNumber.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(SavedNumberTest, OnlyDecimalIntegersOfTheRangeRead) {
    // 2147483647 is the largest 32-bit int and reads, while one more gives nothing instead of
    // wrapping. Outer spaces and one sign are accepted, but the whole text must fit: "12a" does
    // not read as 12.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"57", 57},          {"0", 0},          {"-3", -3},       {"+5", 5},           {" 12 ", 12},
        {"2147483647", 2147483647},             {"abc", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"12a", std::nullopt}, {"1.5", std::nullopt}, {"+-1", std::nullopt}, {"2147483648", std::nullopt},
        {"0x10", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(game::SavedNumber::ParseInt(text), expected) << "\"" << text << "\"";
    }
}

} // namespace
