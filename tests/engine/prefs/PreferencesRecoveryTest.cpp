/*
 * Writes damaged, left-over or partly wrong files into a temporary folder, opens the preferences
 * store on it, and checks what loads, what stays on disk and what is logged. A file that fails as
 * a whole is moved to a numbered corrupt copy and the store starts empty; a file with one bad
 * value stays in place and loses that value only. Where the log matters, a ScopedLogRecorder is
 * created before open, because open is what logs. Some tests then open a second Engine called next
 * on the same folder, to see what the first one really saved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/FileBytes.h"
#include "tests/engine/prefs/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

using test::readFile;
using test::writeFile;

bool mentions(const std::string& line, const fs::path& p) {
    return line.find(p.string()) != std::string::npos;
}

// The members come without braces so that a row can wrap them, add its own sections and break just
// one thing.
const std::string kHeader = R"("format": "vossa-house-preferences", "version": 1)";
// A complete, valid file. The good cases use it whole, while the Truncated and TrailingGarbage
// rows cut it short or add to it.
const std::string kGood =
    "{" + kHeader + R"(, "ints": {"Level": 3}, "strings": {"Scene": "MainScene"}})";

// One row of the table: name becomes the suffix of the test's name, so it has to be unique and
// made of letters, digits or underscores.
struct BadFile {
    const char* name;
    // A std::string carries its own length, so a row may hold zero bytes.
    std::string bytes;
};

class PreferencesRecoveryTest : public ::testing::TestWithParam<BadFile> {
protected:
    test::TempDir dir;
    Engine engine;
};

// Follows one bad file through a whole cycle: open moves it aside byte for byte, the store starts
// empty, a new value is saved under the original name, and a second engine loads that value
// without another move or log line.
TEST_P(PreferencesRecoveryTest, ABadFileIsMovedAsideAndTheGameStartsEmpty) {
    const fs::path file = dir / "prefs.json";
    const fs::path aside = dir / "prefs.json.corrupt-1";
    writeFile(file, GetParam().bytes);
    // A neighbour that has nothing to do with the store; its bytes are compared later to show that
    // recovery touches only its own file.
    writeFile(dir / "save-notes.txt", "not ours");

    ScopedLogRecorder log;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());

    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_EQ(prefs.movedAsidePath(), aside);
    EXPECT_EQ(readFile(aside), GetParam().bytes) << "the bad file is kept as it was";
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(dir / "save-notes.txt"), "not ours");
    // An ASSERT, not an EXPECT, because the next check indexes the first line and must not run on
    // an empty log.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(mentions(log.lines()[0], file) && mentions(log.lines()[0], aside))
        << log.lines()[0];

    // The fresh store saves normally and the next launch loads it.
    Prefs::SetInt("Level", 1);
    // One frame is enough to write the changed value to disk; no explicit flush is needed.
    engine.frame(1 / 60.f);
    // While next lives, the static Prefs calls go to its store, so the Level read below comes from
    // the file and not from the first engine's memory.
    Engine next;
    next.system<Preferences>().open(dir.path());
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_EQ(next.system<Preferences>().movedAsidePath(), fs::path());
    // Still the one line from the first open: neither the save nor the second load added to it.
    EXPECT_EQ(log.lines().size(), 1u);
}

// The rows fail at different depths: bytes that are no JSON, JSON of the wrong top-level type, a
// missing or different format, a newer version, and a missing or mistyped section. BinaryNoise
// passes its length of 4 because it begins with a zero byte; built from the bare literal, the
// string would end there and repeat the Empty row.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesRecoveryTest,
    ::testing::Values(
        BadFile{"Empty", ""}, BadFile{"Truncated", kGood.substr(0, kGood.size() / 2)},
        BadFile{"NotJson", "Level=3\n"}, BadFile{"BinaryNoise", std::string("\x00\x9f\xff{", 4)},
        BadFile{"TopLevelArray", "[1, 2]"}, BadFile{"TopLevelString", "\"prefs\""},
        BadFile{"NoFormat", R"({"version": 1, "ints": {}, "strings": {}})"},
        BadFile{"OtherFormat", R"({"format": "other", "version": 1, "ints": {}, "strings": {}})"},
        BadFile{"NewerVersion", R"({"format": "vossa-house-preferences", "version": 2,)"
                                R"( "ints": {}, "strings": {}})"},
        BadFile{"MissingStrings", "{" + kHeader + R"(, "ints": {}})"},
        BadFile{"IntsNotAnObject", "{" + kHeader + R"(, "ints": [], "strings": {}})"},
        BadFile{"InvalidUtf8OutsideStrings",
                "{" + kHeader + ", \"ints\": {}, \"strings\": {}}\xff"},
        BadFile{"NumberBeyondAnyDouble",
                "{" + kHeader + R"(, "ints": {"Level": 1e999}, "strings": {}})"},
        BadFile{"TrailingGarbage", kGood + "}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same folder and engine as above, for cases that need their own set of files instead of a
// table row.
class PreferencesRecoveryFolderTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Engine engine;
};

// With corrupt-1 taken, the number moves on to corrupt-2. Reusing the first number would destroy
// the copy kept from an earlier start.
TEST_F(PreferencesRecoveryFolderTest, EarlierCorruptCopiesAreKept) {
    writeFile(dir / "prefs.json.corrupt-1", "first");
    writeFile(dir / "prefs.json", "second");
    ScopedLogRecorder log;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());
    EXPECT_EQ(prefs.movedAsidePath(), dir / "prefs.json.corrupt-2");
    EXPECT_EQ(readFile(dir / "prefs.json.corrupt-1"), "first");
    EXPECT_EQ(readFile(dir / "prefs.json.corrupt-2"), "second");
    EXPECT_EQ(log.lines().size(), 1u);
}

// The control for the table above: kGood loads in full and silently, so the rows built from it
// fail because of their edit alone.
TEST_F(PreferencesRecoveryFolderTest, AGoodFileLoadsWithoutALogLine) {
    writeFile(dir / "prefs.json", kGood);
    ScopedLogRecorder log;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    EXPECT_EQ(Prefs::GetString("Scene"), "MainScene");
    EXPECT_TRUE(log.lines().empty());
}

// Two forms of temporary name are cleaned up, the bare .tmp and the one with a suffix after a
// dash. The .tmpl file begins with the same characters but is not a temporary name, so matching on
// the prefix alone would delete a stranger's file.
TEST_F(PreferencesRecoveryFolderTest, LeftOverTemporaryFilesAreRemovedAtStart) {
    writeFile(dir / "prefs.json", kGood);
    writeFile(dir / "prefs.json.tmp", "{\"half wri");
    writeFile(dir / "prefs.json.tmp-4242-00000000deadbeef", "{\"half");
    writeFile(dir / "prefs.json.tmpl", "not ours");
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp-4242-00000000deadbeef"));
    EXPECT_EQ(readFile(dir / "prefs.json.tmpl"), "not ours");
    // The value has to change so that flush has something to write; the scan below then shows that
    // a finished save leaves no temporary file either.
    Prefs::SetInt("Level", 4);
    ASSERT_TRUE(prefs.flush());
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_FALSE(
            PreferencesFile::isTemporaryName(dir / "prefs.json", entry.path().filename().string()))
            << entry.path();
}

TEST_F(PreferencesRecoveryFolderTest, ABrokenFileNamesWhereItBreaks) {
    writeFile(dir / "prefs.json", "{" + kHeader + ",\n \"ints\": {\"Level\": 3,}}");
    ScopedLogRecorder log;
    engine.system<Preferences>().open(dir.path());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("not valid JSON at line 2, column"), std::string::npos)
        << log.lines()[0];
}

// One bad value costs that value only: the file stays where it is and every
// other value loads.
struct BadValue {
    const char* name;
    std::string bytes;
    // The exact entries after loading, and also the base of what the next launch must find.
    PrefMap kept;
    std::string line;  // what the one log line says
};

class PreferencesBadValueTest : public ::testing::TestWithParam<BadValue> {
protected:
    test::TempDir dir;
    Engine engine;
};

// Checks the load first, with the file still untouched, and then the first save, which writes only
// the surviving entries plus Days. The bad value is gone from the file after that, so the next
// launch has nothing to report.
TEST_P(PreferencesBadValueTest, OnlyTheBadValueIsLeftOut) {
    const fs::path file = dir / "prefs.json";
    writeFile(file, GetParam().bytes);
    ScopedLogRecorder log;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());

    // Comparing the whole map catches both a good value that was lost and a bad one that slipped
    // in.
    EXPECT_EQ(prefs.entries(), GetParam().kept);
    EXPECT_TRUE(prefs.movedAsidePath().empty());
    EXPECT_EQ(readFile(file), GetParam().bytes) << "nothing is written before the next save";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(GetParam().line), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(mentions(log.lines()[0], file)) << log.lines()[0];

    Prefs::SetInt("Days", 9);
    ASSERT_TRUE(prefs.flush());
    // Drops the line from the first open, so that anything recorded from here on comes from the
    // second launch.
    log.clear();
    Engine next;
    next.system<Preferences>().open(dir.path());
    PrefMap expected = GetParam().kept;
    expected["Days"] = 9;
    EXPECT_EQ(next.system<Preferences>().entries(), expected);
    // The streamed part is evaluated only when the check fails, which means there is a line for
    // front to return.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// A bare member to splice into a strings section, beside the damaged entry.
const std::string kScene = R"("Scene": "MainScene")";
const PrefMap kSceneOnly = {{"Scene", std::string("MainScene")}};
const PrefMap kLevelAndScene = {{"Level", 3}, {"Scene", std::string("MainScene")}};

// Each row pairs one fault with the entries that survive it. In IntOutOfRange, 3000000000 is above
// 2147483647, the largest 32-bit int, so TotalScore goes and Level stays. In KeyInBothSections the
// int wins. The UTF-8 rows end a string in the middle of a multi-byte character or put a byte in a
// key that UTF-8 never uses; the closing quote must still be found, so that the entries after it
// load.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferencesBadValueTest,
    ::testing::Values(
        BadValue{"FractionalInt",
                 "{" + kHeader + R"(, "ints": {"Level": 1.5}, "strings": {)" + kScene + "}}",
                 kSceneOnly, R"(int "Level" is not a whole number in range)"},
        BadValue{"IntOutOfRange",
                 "{" + kHeader +
                     R"(, "ints": {"TotalScore": 3000000000, "Level": 3}, "strings": {)" + kScene +
                     "}}",
                 kLevelAndScene, R"(int "TotalScore" is not a whole number in range)"},
        BadValue{"IntAsText",
                 "{" + kHeader + R"(, "ints": {"Level": "3"}, "strings": {)" + kScene + "}}",
                 kSceneOnly, R"(int "Level" is not a whole number)"},
        BadValue{"StringAsNumber",
                 "{" + kHeader + R"(, "ints": {"Level": 3}, "strings": {"Scene": 1}})",
                 {{"Level", 3}},
                 R"(string "Scene" is not a string)"},
        BadValue{"StringAsNull",
                 "{" + kHeader + R"(, "ints": {"Level": 3}, "strings": {"Scene": null}})",
                 {{"Level", 3}},
                 R"(string "Scene" is not a string)"},
        BadValue{"KeyInBothSections",
                 "{" + kHeader + R"(, "ints": {"Mode": 1}, "strings": {"Mode": "1"}})",
                 {{"Mode", 1}},
                 R"(key "Mode" is both an int and a string)"},
        BadValue{"UnknownMember",
                 "{" + kHeader + R"(, "ints": {"Level": 3}, "strings": {)" + kScene +
                     R"(}, "floats": {}})",
                 kLevelAndScene, R"(unexpected member "floats")"},
        BadValue{"InvalidUtf8InAString",
                 "{" + kHeader +
                     ", \"ints\": {\"Level\": 3}, \"strings\": {\"Name\": \"Vo\xc3\", " + kScene +
                     "}}",
                 kLevelAndScene, R"(string "Name" is not valid UTF-8)"},
        BadValue{"InvalidUtf8InAKey",
                 "{" + kHeader + ", \"ints\": {\"Lev\xffl\": 4, \"Level\": 3}, \"strings\": {" +
                     kScene + "}}",
                 kLevelAndScene, "is not valid UTF-8"},
        BadValue{"InvalidUtf8AfterAnEscape",
                 "{" + kHeader +
                     ", \"ints\": {\"Level\": 3}, \"strings\": {\"Quote\": \"\\\"\xe2\x82\", " +
                     kScene + "}}",
                 kLevelAndScene, R"(string "Quote" is not valid UTF-8)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vh
