/*
 * Pins down how markup becomes a list of text spans, each with its pixel size. Whole lists are
 * compared, so where the text is split matters as much as the sizes. A well-formed size tag starts
 * a new span and is dropped from the text, while a malformed or unknown one stays in it as
 * ordinary characters. Escape is tested through Parse, since its result only has meaning once
 * parsed.
 */
#include "engine/ui/RichText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct ParseCase {
    const char* what;
    const char* markup;
    std::vector<TextSpan> spans; // base size 40
};

class RichTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, Spans) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(RichText::Parse(c.markup, 40), c.spans) << c.markup;
}

// Closing a tag returns to the enclosing size: "nested" goes from 20 (half of 40) to 10 and back
// to 20. A fraction is rounded: 33.3% of 40 is 13.32, giving 13. Rejected tags do not split the
// text around them, and empty input gives no span at all.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    ::testing::Values(
        ParseCase{"plain", "Frog", {{"Frog", 40}}},
        ParseCase{"percent", "Frog <size=70%>#5678</size>", {{"Frog ", 40}, {"#5678", 28}}},
        ParseCase{"absolute", "a<size=20>b</size>c", {{"a", 40}, {"b", 20}, {"c", 40}}},
        ParseCase{"nested", "<size=50%>a<size=10>b</size>c</size>", {{"a", 20}, {"b", 10}, {"c", 20}}},
        ParseCase{"fractional percent rounds", "<size=33.3%>x</size>", {{"x", 13}}},
        ParseCase{"unclosed applies to the end", "a<size=20>b", {{"a", 40}, {"b", 20}}},
        ParseCase{"stray close is text", "a</size>b", {{"a</size>b", 40}}},
        ParseCase{"unknown tag is text", "<b>bold</b>", {{"<b>bold</b>", 40}}},
        ParseCase{"bad value is text", "<size=big>x", {{"<size=big>x", 40}}},
        ParseCase{"zero is text", "<size=0>x", {{"<size=0>x", 40}}},
        ParseCase{"negative is text", "<size=-5>x", {{"<size=-5>x", 40}}},
        ParseCase{"unterminated tag is text", "a<size=20", {{"a<size=20", 40}}},
        ParseCase{"huge is clamped", "<size=100000>x", {{"x", RichText::kMaxSize}}},
        ParseCase{"noparse", "<noparse><size=20>x</size></noparse>", {{"<size=20>x</size>", 40}}},
        ParseCase{"empty", "", {}}),
    [](const auto& p) {
        std::string n = p.param.what;
        // The cast matters because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(RichText, PlainKeepsMarkupLiterally) {
    EXPECT_EQ(RichText::Plain("Frog <size=70%>#1</size>", 40),
              (std::vector<TextSpan>{{"Frog <size=70%>#1</size>", 40}}));
}

TEST(RichText, EscapedTextShowsExactlyAsGiven) {
    for (std::string name : {"<size=500>Huge", "a</noparse>b<size=1>", "<noparse>", "x < y > z", "plain"}) {
        auto spans = RichText::Parse(RichText::Escape(name), 40);
        // Stops the test here on a wrong count, since spans[0] below would be out of range for an
        // empty list.
        ASSERT_EQ(spans.size(), 1u) << name;
        EXPECT_EQ(spans[0].text, name);
        EXPECT_EQ(spans[0].pixelSize, 40);
    }
    // An escaped name inside the game's own markup keeps that markup working.
    auto spans = RichText::Parse(RichText::Escape("<b>") + " <size=70%>#1</size>", 40);
    // The space after the escaped name joins its span because both have size 40.
    EXPECT_EQ(spans, (std::vector<TextSpan>{{"<b> ", 40}, {"#1", 28}}));
}

} // namespace
