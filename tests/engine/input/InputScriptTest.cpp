/*
 * Checks how script text becomes a list of input events, and which message comes back when it does
 * not. Parse takes the text, a name used in messages and an error string, and gives a result that
 * tests false on failure; Load does the same from a path. Tests of good scripts compare the whole
 * event list, while tests of bad ones compare the exact error, so a change of wording in the
 * parser must be repeated here.
 */
#include "engine/input/InputScript.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>


using namespace engine;

namespace {

TEST(InputScriptTest, ParsesEventsSkippingBlankLinesAndComments) {
    std::string error;
    // The text mixes line endings, tabs, and leading and trailing blanks, and its last line has no
    // newline. The coordinates 0, 1080 and 1920 sit on the screen's edges, which count as inside.
    // Two events may share frame 12, because frames have to be in order but need not increase.
    auto script = InputScript::Parse("# a drag\r\n"
                                     "10 press 540 200 touch\n"
                                     "\n"
                                     "  12\tmove 540.5 150 touch  \n"
                                     "12 move 0 1920 mouse\n"
                                     "15 release 1080 0 touch",
                                     "drag.txt", error);
    // Stops the test here on a parse failure, since the lines below dereference the script.
    ASSERT_TRUE(script) << error;
    using A = InputEvent::Action;
    using D = InputEvent::Device;
    std::vector<InputEvent> expected{{10, A::Press, {540.0f, 200.0f}, D::Touch},
                                     {12, A::Move, {540.5f, 150.0f}, D::Touch},
                                     {12, A::Move, {0.0f, 1920.0f}, D::Mouse},
                                     {15, A::Release, {1080.0f, 0.0f}, D::Touch}};
    EXPECT_EQ(script->events(), expected);
}

TEST(InputScriptTest, TapTextAndKeyLinesTakeTheRestOfTheLine) {
    std::string error;
    // A tap path loses its trailing blank but keeps inner ones, as in 'Store Panel'. Typed text is
    // kept more strictly: one separator after the word 'text' is dropped and the rest stays, so
    // two blanks before 'Sir' leave one, and the blank before the line ending survives while the
    // carriage return does not. The '#' inside the text does not start a comment.
    auto script = InputScript::Parse("3 tap Canvas/DeathScreen/RestartButton \n"
                                     "4 tap Canvas/Store Panel/Buy\n"
                                     "5 text  Sir  Frog #2 \r\n"
                                     "6\ttext\tx\n"
                                     "7 key space\n"
                                     "7 key return\n",
                                     "keys.txt", error);
    ASSERT_TRUE(script) << error;
    std::vector<InputEvent> expected{InputEvent::TapAt("Canvas/DeathScreen/RestartButton", 3),
                                     InputEvent::TapAt("Canvas/Store Panel/Buy", 4),
                                     InputEvent::Typed(" Sir  Frog #2 ", 5),
                                     InputEvent::Typed("x", 6),
                                     InputEvent::KeyDown(KeyCode::Space, 7),
                                     InputEvent::KeyDown(KeyCode::Return, 7)};
    EXPECT_EQ(script->events(), expected);
    // A tap once the touch is up again, and taps beside a held mouse button.
    EXPECT_TRUE(InputScript::Parse("1 press 5 5 touch\n2 release 5 5 touch\n2 tap A\n3 press 5 5 mouse\n4 tap B",
                                   "s.txt", error))
        << error;
}

TEST(InputScriptTest, MalformedLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 press 10 10 touch\n2 tip 10 10 touch",
         "s.txt:2: unknown action 'tip' (expected press, move, release, tap, text or key)"},
        {"1 tap  ", "s.txt:1: expected 'FRAME tap PATH', the scene path of an interface object"},
        {"1 press 10 10 touch\n2 tap Canvas/Play", "s.txt:2: tap while the touch is down since line 1"},
        {"1 text", "s.txt:1: expected 'FRAME text STRING', the text to type"},
        {"1 text ", "s.txt:1: expected 'FRAME text STRING', the text to type"},
        {"1 key", "s.txt:1: expected 'FRAME key NAME', got 2 fields"},
        {"1 key left shift", "s.txt:1: expected 'FRAME key NAME', got 4 fields"},
        {"1 key f1",
         "s.txt:1: unknown key 'f1' (expected one of space, return, backspace, escape, tab, left, right, up, down)"},
        {"5 key space\n4 text a", "s.txt:2: frame 4 comes after frame 5 (line 1); lines must be in frame order"},
        {"x press 10 10 touch", "s.txt:1: frame 'x' is not a whole number of 0 or more"},
        {"-1 press 10 10 touch", "s.txt:1: frame '-1' is not a whole number of 0 or more"},
        {"1 press 10 touch", "s.txt:1: expected 'FRAME press|move|release X Y touch|mouse', got 4 fields"},
        {"1 press 10 10 touch extra", "s.txt:1: expected 'FRAME press|move|release X Y touch|mouse', got 6 fields"},
        {"1 press 10a 10 touch", "s.txt:1: x '10a' is not a number"},
        {"1 press 10 nan touch", "s.txt:1: y 'nan' is not a number"},
        {"1 press 1081 10 touch", "s.txt:1: x 1081 is off the screen (0 to 1080)"},
        {"1 press 10 -1 mouse", "s.txt:1: y -1 is off the screen (0 to 1920)"},
        {"1 press 10 10 pen", "s.txt:1: unknown device 'pen' (expected touch or mouse)"},
        {"5 press 10 10 touch\n\n3 release 10 10 touch",
         "s.txt:3: frame 3 comes after frame 5 (line 1); lines must be in frame order"},
        {"1 move 10 10 touch", "s.txt:1: touch move with no touch down (press first)"},
        {"1 press 10 10 touch\n2 press 10 10 touch", "s.txt:2: touch pressed again while down since line 1"},
        {"1 release 10 10 mouse", "s.txt:1: mouse button released while not pressed"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    // Mouse moves need no press (the pointer hovers); devices are independent.
    std::string error;
    EXPECT_TRUE(InputScript::Parse("1 move 5 5 mouse\n2 press 5 5 touch\n2 press 5 5 mouse", "s.txt", error)) << error;
}

TEST(InputScriptTest, LoadReadsAFileAndReportsAMissingOne) {
    const TempFolder folder("input-script");
    const std::filesystem::path path = folder / "script.txt";
    {
        // The inner block closes the stream, which flushes the text to disk before Load opens the
        // same path.
        std::ofstream out(path);
        out << "0 press 1 2 mouse\n1 release 1 2 mouse\n";
    }
    std::string error;
    auto script = InputScript::Load(path.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events().size(), 2u);
    // The same path is loaded again once the file is gone, so its absence is the one thing that
    // differs from the successful load.
    std::filesystem::remove(path);

    EXPECT_FALSE(InputScript::Load(path.string(), error));
    EXPECT_EQ(error, path.string() + ": cannot be read");
}

TEST(InputScriptTest, LoadRefusesAFolderAndSkipsAByteOrderMark) {
    const TempFolder dir("input");
    std::string error;
    EXPECT_FALSE(InputScript::Load(dir.string(), error));
    EXPECT_EQ(error, dir.string() + ": is not a regular file");

    std::filesystem::path file = dir / "bom.input";
    {
        // Binary mode keeps the bytes as written; a text stream may translate the line endings on
        // some platforms.
        std::ofstream out(file, std::ios::binary);
        // The mark is a separate literal because a hex escape takes in every hex digit that
        // follows: joined to the next text, the last escape would swallow the '3'.
        out << "\xEF\xBB\xBF" << "3 press 540 720 mouse\r\n5 release 540 720 mouse\r\n";
    }
    auto script = InputScript::Load(file.string(), error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 2u);
    // Frame 3 is read correctly only if the mark is not taken as part of the first field.
    EXPECT_EQ(script->events()[0].frame, 3);
}

} // namespace
