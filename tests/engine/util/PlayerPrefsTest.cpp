/*
 * Checks that PlayerPrefs keeps typed values in memory, writes them to a JSON file and recovers
 * when that file is damaged. The store is process-wide: Open loads a file, the setters change
 * memory, and Save, Close or opening another file writes the changes out. The fixture closes the
 * store around each test, so a test starts with nothing in memory and no file attached. Log
 * captures show which problems are reported and how severe they are.
 */
#include "engine/util/PlayerPrefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/util/Json.hpp"
#include "support/QuietConsole.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces any earlier content. The stream closes on return, so the store can open the complete
// file straight away.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Close(); }
    // Closing flushes, so it has to happen while the temporary folder still exists; TearDown runs
    // before the fixture's members are destroyed.
    void TearDown() override { PlayerPrefs::Close(); }
    const QuietConsole quiet_; // the expected errors go to captures only
    const TempFolder folder_{"prefs"};
    // This and file_ are built from the member above them, so the declaration order matters.
    const fs::path dir_ = folder_.path();
    const fs::path file_ = dir_ / "prefs.json";
};

} // namespace

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    ASSERT_TRUE(PlayerPrefs::Open(file_));
    PlayerPrefs::SetInt("runscompleted", 12);
    // The extremes of int and float must survive the trip through text without overflow or
    // rounding.
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetFloat("maskRadiusPlayer", 0.1f);
    PlayerPrefs::SetFloat("big", 3.4028235e38f);
    PlayerPrefs::SetString("LastOpenDate", "01/02/2027 10:00:00");
    PlayerPrefs::SetString("odd", "quote \" line\nfeed ünï");
    PlayerPrefs::SetString("empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("afterSave", 5); // Close flushes too
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("runscompleted")); // closed: nothing in memory

    ASSERT_TRUE(PlayerPrefs::Open(file_));
    EXPECT_EQ(PlayerPrefs::GetInt("runscompleted"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("maskRadiusPlayer"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("big"), 3.4028235e38f);
    EXPECT_EQ(PlayerPrefs::GetString("LastOpenDate"), "01/02/2027 10:00:00");
    EXPECT_EQ(PlayerPrefs::GetString("odd"), "quote \" line\nfeed ünï");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // An empty string is a stored value, not a missing one, so the default is not returned.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("afterSave"), 5);
    // No file with the .tmp suffix may stay behind once saving is done.
    EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(PlayerPrefsTest, FileIsReadableTypedJson) {
    PlayerPrefs::Open(file_);
    PlayerPrefs::SetInt("SoundOn", 1);
    PlayerPrefs::SetFloat("maxDragDistancePlayer", 1.75f);
    // The value is itself JSON text, yet it is stored as a plain string and not merged into the
    // tree.
    PlayerPrefs::SetString("ActiveMissions", "{\"missionNames\":[]}");
    PlayerPrefs::Save();
    engine::JsonValue root = engine::ParseJson(ReadFile(file_));
    EXPECT_EQ(root["SoundOn"].dump(), R"({"type":"int","value":1})");
    EXPECT_EQ(root["maxDragDistancePlayer"].dump(), R"({"type":"float","value":1.75})");
    EXPECT_EQ(root["ActiveMissions"]["type"], "string");
    EXPECT_NE(ReadFile(file_).find("\n    \"SoundOn\""), std::string::npos); // indented
}

TEST_F(PlayerPrefsTest, OneTypePerKeyAndWrongTypeReadsGiveTheDefault) {
    // No file is open here: the typing rules apply to the values in memory alone.
    PlayerPrefs::SetString("k", "text");
    // Setting a key with another type replaces the old entry, so the string is gone and its reader
    // falls back to the default.
    PlayerPrefs::SetInt("k", 3);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f); // an int is not read as a float

    PlayerPrefs::SetFloat("f", 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("f", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("f"), "");
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.0f), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllPersist) {
    PlayerPrefs::Open(file_);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist is allowed and does nothing.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    // No Save after the deletion: Close alone must write it, or "a" would return on the next Open.
    PlayerPrefs::Close();
    PlayerPrefs::Open(file_);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    PlayerPrefs::Open(file_);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, CorruptFilesAreMovedAsideAndReplacedByAnEmptyStore) {
    // The last text is only missing its final brace. Its entries look complete, but a file that
    // does not parse as a whole is not salvaged in part, so "ok" must not appear.
    const char* contents[] = {
        "",
        "{not json",
        "[1,2]",
        R"({"ok":{"type":"int","value":1},"a":{"type":"int","value":1})",
    };
    for (const char* text : contents) {
        SCOPED_TRACE(text);
        // Closes before the file is written, because a store still open on this path could save
        // over the prepared text.
        PlayerPrefs::Close();
        WriteFile(file_, text);
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Open(file_));
        EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string())) << ::testing::PrintToString(log.Messages());
        // The same .corrupt name serves every pass, so this also shows that an older copy is
        // replaced by the newest one.
        EXPECT_EQ(ReadFile(file_.string() + ".corrupt"), text); // kept for inspection
        // The damaged file is moved and not copied, which leaves the path free for a fresh save.
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_FALSE(PlayerPrefs::HasKey("ok"));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        // The store works and saves a fresh valid file.
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        EXPECT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        fs::remove(file_);
    }
}

TEST_F(PlayerPrefsTest, OneUnreadableEntryIsDroppedAloneAndTheOthersAreKept) {
    // Each entry is valid JSON but not a usable value: the wrapper or the value is absent, the
    // type is unknown, or the value does not match its type. 3000000000 is above the int limit of
    // 2147483647, and 1e39 is above the largest float, about 3.4e38.
    const char* entries[] = {
        R"("a":5)",
        R"("a":{"type":"int"})",
        R"("a":{"type":"int","value":"7"})",
        R"("a":{"type":"int","value":2.5})",
        R"("a":{"type":"int","value":3000000000})",
        R"("a":{"type":"float","value":1e39})",
        R"("a":{"type":"float","value":"fast"})",
        R"("a":{"type":"bool","value":true})",
        R"("a":{"type":"string","value":null})",
        R"("a":{"type":"string","value":[1]})",
    };
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        PlayerPrefs::Close();
        // The bad entry sits between good ones, so keeping "name" and "volume" shows that loading
        // carries on after the drop.
        WriteFile(file_, std::string(R"({"ok":{"type":"int","value":1},)") + entry +
                             R"(,"name":{"type":"string","value":"Hopper"},"volume":{"type":"float","value":0.5}})");
        LogCapture log;
        // Open still succeeds: a dropped entry is a warning, while a file that cannot be parsed is
        // an error.
        EXPECT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped an unreadable entry (a"))
            << ::testing::PrintToString(log.Messages());
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(PlayerPrefs::GetInt("ok"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Hopper");
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        // The file as a whole was usable, so it is not moved aside.
        EXPECT_FALSE(fs::exists(file_.string() + ".corrupt"));
        // The next save writes what was kept, and it reads back cleanly.
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        LogCapture again;
        // The dropped entry was left out of the save, so loading again has nothing to warn about.
        EXPECT_TRUE(PlayerPrefs::Open(file_));
        EXPECT_FALSE(again.Contains(LogLevel::Warning, ""));
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Hopper");
        fs::remove(file_);
    }
}

TEST_F(PlayerPrefsTest, AFolderInPlaceOfTheFileIsHandledToo) {
    // A folder takes the place of the file. Open has to report it, and the later Save must still
    // end with a regular file at this path.
    fs::create_directories(file_);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(file_));
    EXPECT_TRUE(log.Contains(LogLevel::Error, file_.string()));
    PlayerPrefs::SetInt("x", 4);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_regular_file(file_));
}

TEST_F(PlayerPrefsTest, MissingFileIsAnEmptyStoreAndSaveCreatesFolders) {
    fs::path nested = dir_ / "a" / "b" / "prefs.json";
    LogCapture log;
    // A missing file is the normal first start, so Open succeeds and logs nothing. The folders "a"
    // and "b" do not exist either; the save has to create them.
    EXPECT_TRUE(PlayerPrefs::Open(nested));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(PlayerPrefs::FilePath(), nested);
    PlayerPrefs::SetString("s", "v");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::exists(nested));
}

TEST_F(PlayerPrefsTest, FailedSaveIsReportedNotHidden) {
    WriteFile(dir_ / "plain-file", "x");
    fs::path impossible = dir_ / "plain-file" / "prefs.json"; // parent is a file
    PlayerPrefs::Open(impossible);
    PlayerPrefs::SetInt("x", 1);
    // The capture starts just before Save, so the error it finds comes from the save and not from
    // Open.
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not save device preferences"));
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1); // still in memory
}

TEST_F(PlayerPrefsTest, InMemoryBeforeOpenAndNonFiniteFloatsRefused) {
    // Works without a file, as SetUp leaves the store closed. Values set now live only in memory.
    PlayerPrefs::SetFloat("f", 1.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_FALSE(PlayerPrefs::Save()); // nowhere to write
    LogCapture log;
    // A refused write leaves the store as it was: "f" keeps 1.5 and "g" is never created. Each
    // refusal logs its own message, hence two.
    PlayerPrefs::SetFloat("f", NAN);
    PlayerPrefs::SetFloat("g", INFINITY);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("g"));
    EXPECT_EQ(log.Count("cannot hold"), 2);
}

TEST_F(PlayerPrefsTest, OpeningAnotherFileSavesTheFirst) {
    PlayerPrefs::Open(file_);
    PlayerPrefs::SetInt("first", 1);
    fs::path other = dir_ / "other.json";
    // There is no Save before this. Opening the second file must first write the pending value to
    // the first one and then clear memory, so that "first" does not leak into other.json.
    PlayerPrefs::Open(other);
    EXPECT_FALSE(PlayerPrefs::HasKey("first"));
    PlayerPrefs::Open(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("first"), 1);
}
