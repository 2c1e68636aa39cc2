#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool mentions(const std::string& line, const fs::path& p) {
    return line.find(p.string()) != std::string::npos;
}

const std::string kHeader = R"("format": "vossa-house-preferences", "version": 1)";
const std::string kGood =
    "{" + kHeader + R"(, "ints": {"Level": 3}, "strings": {"Scene": "MainScene"}})";

struct BadFile {
    const char* name;
    std::string bytes;
};

class PreferencesRecoveryTest : public ::testing::TestWithParam<BadFile> {
protected:
    test::TempDir dir;
    Engine engine;
};

TEST_P(PreferencesRecoveryTest, ABadFileIsMovedAsideAndTheGameStartsEmpty) {
    const fs::path file = dir / "prefs.json";
    const fs::path aside = dir / "prefs.json.corrupt-1";
    writeFile(file, GetParam().bytes);
    writeFile(dir / "save-notes.txt", "not ours");

    ScopedLogRecorder log;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());

    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_EQ(prefs.movedAsidePath(), aside);
    EXPECT_EQ(readFile(aside), GetParam().bytes) << "the bad file is kept as it was";
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readFile(dir / "save-notes.txt"), "not ours");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(mentions(log.lines()[0], file) && mentions(log.lines()[0], aside))
        << log.lines()[0];

    // The fresh store saves normally and the next launch loads it.
    Prefs::SetInt("Level", 1);
    engine.frame(1 / 60.f);
    Engine next;
    next.system<Preferences>().open(dir.path());
    EXPECT_EQ(Prefs::GetInt("Level"), 1);
    EXPECT_EQ(next.system<Preferences>().movedAsidePath(), fs::path());
    EXPECT_EQ(log.lines().size(), 1u);
}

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
        BadFile{"FractionalInt", "{" + kHeader + R"(, "ints": {"Level": 1.5}, "strings": {}})"},
        BadFile{"IntOutOfRange",
                "{" + kHeader + R"(, "ints": {"TotalScore": 3000000000}, "strings": {}})"},
        BadFile{"IntAsText", "{" + kHeader + R"(, "ints": {"Level": "3"}, "strings": {}})"},
        BadFile{"StringAsNumber", "{" + kHeader + R"(, "ints": {}, "strings": {"Scene": 1}})"},
        BadFile{"StringAsNull", "{" + kHeader + R"(, "ints": {}, "strings": {"Scene": null}})"},
        BadFile{"KeyInBothSections",
                "{" + kHeader + R"(, "ints": {"Mode": 1}, "strings": {"Mode": "1"}})"},
        BadFile{"UnknownMember", "{" + kHeader + R"(, "ints": {}, "strings": {}, "floats": {}})"},
        BadFile{"InvalidUtf8", "{" + kHeader + ", \"ints\": {}, \"strings\": {\"k\": \"\xc3\"}}"},
        BadFile{"TrailingGarbage", kGood + "}"}),
    [](const auto& info) { return std::string(info.param.name); });

class PreferencesRecoveryFolderTest : public ::testing::Test {
protected:
    test::TempDir dir;
    Engine engine;
};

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

TEST_F(PreferencesRecoveryFolderTest, AnUnreadableFileIsMovedAside) {
    // A folder in the file's place cannot be read as a file, even by root.
    fs::create_directory(dir / "prefs.json");
    writeFile(dir / "prefs.json" / "inside", "kept");
    ScopedLogRecorder log;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());
    EXPECT_TRUE(prefs.entries().empty());
    EXPECT_EQ(readFile(dir / "prefs.json.corrupt-1" / "inside"), "kept");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(mentions(log.lines()[0], dir / "prefs.json.corrupt-1")) << log.lines()[0];

    Prefs::SetInt("Days", 2);
    EXPECT_TRUE(prefs.flush());
}

TEST_F(PreferencesRecoveryFolderTest, AGoodFileLoadsWithoutALogLine) {
    writeFile(dir / "prefs.json", kGood);
    ScopedLogRecorder log;
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    EXPECT_EQ(Prefs::GetString("Scene"), "MainScene");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesRecoveryFolderTest, ALeftOverTemporaryFileIsIgnored) {
    writeFile(dir / "prefs.json", kGood);
    writeFile(dir / "prefs.json.tmp", "{\"half wri");
    auto& prefs = engine.system<Preferences>();
    prefs.open(dir.path());
    EXPECT_EQ(Prefs::GetInt("Level"), 3);
    Prefs::SetInt("Level", 4);
    ASSERT_TRUE(prefs.flush());
    EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

}  // namespace
}  // namespace vh
