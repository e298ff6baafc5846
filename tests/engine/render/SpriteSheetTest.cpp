/*
 * Feeds JSON text to the sprite sheet parser and names to the path check, then goes through the
 * asset loader, which joins the two. The loader tests write sheets into the fixture's assets
 * folder first and look them up by path without an extension. Refusals are judged by an empty
 * result together with the error string or the fixture's captured log, so changing a message's
 * wording can break tests here.
 */
#include "RenderFixture.hpp"

#include "engine/render/AssetPath.hpp"
#include "engine/render/SpriteSheet.hpp"

using namespace engine;

using SpriteSheetTest = RenderFixture;

TEST_F(SpriteSheetTest, ParsesSpritesInOrderAndFindsThemByName) {
    std::string error;
    // The second argument is the sheet's own path, which the parser hands on to its sprites; line
    // by line below, s1 shows it as sheetPath.
    auto sheet = SpriteSheet::Parse(R"({"pixelsPerUnit": 128, "sprites": [
        {"name": "frog_green_0", "rect": [2, 2, 192, 240], "pivot": [0.5, 0.375]},
        {"name": "frog_green_1", "rect": [196, 2, 192, 240]}]})",
                                    "Sprites/frog_green", error);
    ASSERT_TRUE(sheet) << error;
    ASSERT_EQ(sheet->Count(), 2);
    EXPECT_EQ(sheet->sprites()[0]->name, "frog_green_0");
    auto s1 = sheet->Find("frog_green_1");
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->sheetPath, "Sprites/frog_green");
    EXPECT_EQ(s1->rect, (PixelRect{196, 2, 192, 240}));
    EXPECT_EQ(s1->pivot, Vec2(0.5f, 0.5f)); // default pivot: the centre
    // World size is the pixel rect divided by pixelsPerUnit: 192 / 128 = 1.5 and 240 / 128 =
    // 1.875.
    EXPECT_FLOAT_EQ(s1->WorldSize().x, 1.5f);
    EXPECT_FLOAT_EQ(s1->WorldSize().y, 1.875f);
    EXPECT_EQ(sheet->Find("frog_green_0")->pivot, Vec2(0.5f, 0.375f));
    // The sheet's base name is a prefix of both sprite names, so a lookup that matched prefixes
    // would wrongly succeed here.
    EXPECT_FALSE(sheet->Find("frog_green"));
    EXPECT_FALSE(sheet->Find("FROG_GREEN_0")); // names are exact
}

TEST_F(SpriteSheetTest, RejectsMalformedSheetsNamingThePlace) {
    struct Case {
        const char* json;
        // A piece of text the error must contain, mostly the JSON path of the bad value with
        // zero-based indices.
        const char* where;
    } cases[] = {
        {"not json", "malformed"},
        {R"([1, 2])", "expected an object"},
        {R"({"pixelsPerUnit": 100})", "sprites"},
        {R"({"pixelsPerUnit": 0, "sprites": []})", "pixelsPerUnit"},
        {R"({"sprites": [{"rect": [0, 0, 4, 4]}]})", "sprites[0].name"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4]}]})", "sprites[0].rect"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4]}, {"name": "b", "rect": [0, -1, 4, 4]}]})",
         "sprites[1].rect[1]"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 0, 4]}]})", "sprites[0].rect"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 1.5, 4]}]})", "sprites[0].rect[2]"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4], "pivot": [0.5]}]})", "sprites[0].pivot"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that text left by an earlier failure cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(SpriteSheet::Parse(c.json, "x", error)) << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST_F(SpriteSheetTest, AssetPathsAcceptOnlyPlainRelativeNames) {
    for (const char* good : {"Sprites/frog_green", "Sprites/Hazards/spider", "a", "Sprites/frog green-2.v1"})
        EXPECT_TRUE(AssetPath::IsValid(good)) << good;
    // Covers the empty name, absolute paths, "." and ".." segments, empty segments, backslashes,
    // punctuation outside the plain set and non-ASCII bytes.
    for (const char* bad : {"", "/etc/passwd", "../secret", "Sprites/../../x", "Sprites//x", "Sprites/", "./x",
                            "Sprites\\x", "Sprites/x;rm", "Sprites/\xc3\xa9"})
        EXPECT_FALSE(AssetPath::IsValid(bad)) << bad;
    // The single letter "a" passes above, so 201 of them can only be refused for length.
    EXPECT_FALSE(AssetPath::IsValid(std::string(201, 'a')));
}

TEST_F(SpriteSheetTest, LoadsByPathOnceAndKeepsTheSameSprites) {
    WriteRowSheet("Sprites/frog_green", "frog_green", 3);
    auto a = RenderAssets::LoadSpriteSheet("Sprites/frog_green");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Count(), 3);
    // Sprites stay the same objects across lookups (renderers compare them).
    EXPECT_EQ(RenderAssets::LoadSprite("Sprites/frog_green", "frog_green_2"), a->sprites()[2]);
    EXPECT_EQ(RenderAssets::LoadSpriteSheet("Sprites/frog_green"), a);
    EXPECT_FALSE(RenderAssets::LoadSprite("Sprites/frog_green", "frog_green_3"));
}

TEST_F(SpriteSheetTest, BadPathsAndMissingSheetsLogOnceAndYieldNothing) {
    // A file outside the assets folder must not be reachable by a crafted name.
    WriteAsset("../outside.sheet.json", R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4]}]})");
    // The file written above exists and is valid JSON, so the refusal has to come from the path
    // check and not from a failed read.
    EXPECT_FALSE(RenderAssets::LoadSpriteSheet("../outside"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a valid asset path"));

    // Three failed lookups must add one log entry between them; otherwise a renderer asking each
    // frame would flood the log.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(RenderAssets::LoadSprite("Sprites/nobody", "nobody_0"));
    EXPECT_EQ(log.Count("Sprite sheet 'Sprites/nobody' not found"), 1);

    // The file is found but its object is never closed, which must be told apart from a sheet that
    // does not exist.
    WriteAsset("Sprites/broken.sheet.json", "{");
    EXPECT_FALSE(RenderAssets::LoadSpriteSheet("Sprites/broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite sheet 'Sprites/broken' is malformed"));

    // A quiet probe of a plain texture logs nothing.
    log.Clear();
    EXPECT_FALSE(RenderAssets::TryLoadSpriteSheet("Sprites/plain"));
    EXPECT_TRUE(log.Entries().empty());
}
