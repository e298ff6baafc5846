/*
 * Checks the JSON text written for records, lists and engine types, and the values and errors that
 * come from reading it back. Two sample records are registered with DAYLILY_JSON_RECORD, and
 * ToJson and FromJson then handle them, including records nested in vectors. Failures arrive as a
 * JsonError, which carries the path of the bad value and a reason. Many tests compare whole texts,
 * so key order, spacing and number format are all pinned.
 */
#include "engine/util/Json.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace sample {

// The field defaults differ from zero or empty where that helps: a field missing from the input
// must keep 1.0 or "none", which shows that it was left alone.
struct Mixed {
    int id = 0;
    float speed = 1.0f;
    std::string name = "none";
    bool active = false;
    std::vector<float> times;
    std::vector<std::string> tags;
    // Floats are compared with ==, so a round trip passes only if the values are equal without any
    // tolerance.
    bool operator==(const Mixed&) const = default;
};
// Keys are written under these names and in this order, which matches the declaration. The
// expected texts below depend on both.
DAYLILY_JSON_RECORD(Mixed, id, speed, name, active, times, tags)

struct Track {
    std::vector<engine::Vec3> positions;
    std::vector<Mixed> items;
    engine::Color tint;
};
DAYLILY_JSON_RECORD(Track, positions, items, tint)

} // namespace sample

using engine::FromJson;
using engine::JsonError;
using engine::ToJson;
using sample::Mixed;

namespace {
Mixed MakeMixed() {
    Mixed m;
    m.id = -7;
    m.speed = 0.1f;
    m.name = "Frog \"Ribbit\"";
    m.active = true;
    m.times = {0.0f, 0.25f, 1.5f};
    m.tags = {"a", "b"};
    return m;
}
} // namespace

TEST(Json, CompactRecordInDeclarationOrder) {
    // 0.1f is written as 0.1, not as the longer digits of its double value, and a whole number
    // such as 0.0f keeps its ".0".
    EXPECT_EQ(ToJson(MakeMixed()),
              R"({"id":-7,"speed":0.1,"name":"Frog \"Ribbit\"","active":true,"times":[0.0,0.25,1.5],"tags":["a","b"]})");
    EXPECT_EQ(ToJson(Mixed{}), R"({"id":0,"speed":1.0,"name":"none","active":false,"times":[],"tags":[]})");
}

TEST(Json, IndentedRecordUsesFourSpaces) {
    Mixed m = MakeMixed();
    m.times = {2.0f};
    m.tags = {};
    EXPECT_EQ(ToJson(m, true), "{\n"
                               "    \"id\": -7,\n"
                               "    \"speed\": 0.1,\n"
                               "    \"name\": \"Frog \\\"Ribbit\\\"\",\n"
                               "    \"active\": true,\n"
                               "    \"times\": [\n"
                               "        2.0\n"
                               "    ],\n"
                               "    \"tags\": []\n"
                               "}");
}

TEST(Json, BothFormsRoundTripFloatsExactly) {
    Mixed m = MakeMixed();
    // These values strain the number format: the largest and smallest normal floats, the smallest
    // subnormal, 2^24 - 1, and fractions with no exact binary form. Too few digits on writing
    // would bring back a neighbouring float.
    m.times = {0.1f, 0.3f, 1.0f / 3.0f, 123456.789f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777215.0f, -2.675f};
    for (bool indented : {false, true}) {
        Mixed back = FromJson<Mixed>(ToJson(m, indented));
        EXPECT_EQ(back, m) << indented; // float == float: bit-exact
    }
    EXPECT_EQ(FromJson<Mixed>(ToJson(m)).speed, 0.1f);
}

TEST(Json, MissingFieldsKeepDefaultsUnknownFieldsIgnored) {
    Mixed m = FromJson<Mixed>(R"({"name":"x","extra":{"deep":[1,2]},"id":3})");
    EXPECT_EQ(m.id, 3);
    EXPECT_EQ(m.name, "x");
    EXPECT_EQ(m.speed, 1.0f);
    EXPECT_FALSE(m.active);
    EXPECT_TRUE(m.times.empty());
    // Whitespace of any kind is accepted; an integer is a valid float.
    Mixed n = FromJson<Mixed>(" {\n\t\"speed\" : 2 } ");
    EXPECT_EQ(n.speed, 2.0f);
}

TEST(Json, NestedRecordsAndEngineTypes) {
    sample::Track t;
    t.positions = {{1.5f, -2.0f, 0.0f}, {0.1f, 0.2f, 0.3f}};
    t.items = {MakeMixed()};
    t.tint = {1.0f, 0.5f, 0.25f, 0.75f};
    std::string text = ToJson(t);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(R"({"positions":[{"x":1.5,"y":-2.0,"z":0.0},{"x":0.1,"y":0.2,"z":0.3}],)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("tint":{"r":1.0,"g":0.5,"b":0.25,"a":0.75})"), std::string::npos);
    sample::Track back = FromJson<sample::Track>(text);
    EXPECT_EQ(back.positions, t.positions);
    EXPECT_EQ(back.items, t.items);
    EXPECT_EQ(back.tint, t.tint);
    // A colour without alpha keeps the default alpha of 1.
    EXPECT_EQ(FromJson<engine::Color>(R"({"r":0,"g":0,"b":1})"), engine::Color(0, 0, 1, 1));
}

TEST(Json, BadInputIsAJsonErrorNamingThePath) {
    struct Case {
        const char* text;
        const char* path;
    };
    // The path names the value that failed, with an index for list elements. It is empty when the
    // root has the wrong type or the text cannot be parsed, as no field is to blame. 10000000000
    // does not fit an int, and 1e40 is above the largest float, about 3.4e38, although a double
    // could hold it.
    const Case cases[] = {
        {R"({"id":"7"})", "id"},
        {R"({"id":2.5})", "id"},
        {R"({"id":10000000000})", "id"},
        {R"({"id":null})", "id"},
        {R"({"speed":"fast"})", "speed"},
        {R"({"speed":1e40})", "speed"},
        {R"({"active":1})", "active"},
        {R"({"name":5})", "name"},
        {R"({"times":[1,"x"]})", "times[1]"},
        {R"({"tags":"a"})", "tags"},
        {R"([1,2])", ""},
        {R"({"id":)", ""},
        {"", ""},
        {"{} trailing", ""},
    };
    for (const Case& c : cases) {
        try {
            FromJson<Mixed>(c.text);
            // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const JsonError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.text << " -> " << e.what();
            EXPECT_FALSE(e.Reason().empty());
        }
    }
    try {
        // The first position lacks y and z but is accepted, since missing fields keep their
        // defaults. The error therefore belongs to index 1.
        FromJson<sample::Track>(R"({"positions":[{"x":1},{"x":"far"}]})");
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_EQ(e.Path(), "positions[1].x");
        EXPECT_STREQ(e.what(), "positions[1].x: expected a number, got string");
    }
    try {
        FromJson<Mixed>("{\"id\":");
        ADD_FAILURE();
    } catch (const JsonError& e) {
        // Only the beginning of the message is compared, which leaves its remaining wording free
        // to change.
        EXPECT_EQ(std::string(e.what()).rfind("malformed JSON: parse error", 0), 0u) << e.what();
    }
}

TEST(Json, NonFiniteFloatsAreRefusedOnWrite) {
    Mixed m;
    // JSON has no number for NaN or infinity, so writing stops with an error that points at the
    // element.
    m.times = {1.0f, NAN};
    try {
        ToJson(m);
        ADD_FAILURE();
    } catch (const JsonError& e) {
        EXPECT_EQ(e.Path(), "times[1]");
    }
    m.times.clear();
    m.speed = INFINITY;
    EXPECT_THROW(ToJson(m), JsonError);
}

TEST(Json, StringLists) {
    EXPECT_EQ(engine::ListToJson({"2027-01-01", "2027-01-02"}), R"(["2027-01-01","2027-01-02"])");
    EXPECT_EQ(engine::ListToJson({}), "[]");
    // Covers an empty string, characters that need escapes, and text outside ASCII.
    std::vector<std::string> odd = {"", "quote\"back\\slash", "line\nfeed", "ünïcödé"};
    EXPECT_EQ(engine::JsonToList(engine::ListToJson(odd)), odd);
    EXPECT_EQ(engine::JsonToList(" [ \"a\" ,\"b\" ] "), (std::vector<std::string>{"a", "b"}));
    // The root must be an array and every element a string; a number or null inside it refuses the
    // whole list.
    for (const char* bad : {"{}", "[1]", "[\"a\",null]", "\"a\"", "not json", ""}) {
        EXPECT_THROW(engine::JsonToList(bad), JsonError) << bad;
    }
}

TEST(Json, InvalidUtf8IsWrittenNotThrown) {
    Mixed m;
    // The byte 0xff cannot occur in valid UTF-8. Only the absence of an exception is checked, both
    // on writing and on reading the result, not what the byte turns into.
    m.name = std::string("bad\xff") + "name";
    std::string text;
    EXPECT_NO_THROW(text = ToJson(m));
    EXPECT_NO_THROW(FromJson<Mixed>(text));
}
