/*
 * Tests that preferences survive from one launch of the game to the next, and when they are
 * written. Tests change values through the static Prefs calls, let a frame end or the engine shut
 * down, then launch another engine on the same folder and read back. The write count and the file
 * itself show how often a save happened and what form it took.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/TempDir.h"

namespace vh {
namespace {

using namespace std::string_literals;

// Tells whether the file was replaced: a new file renamed over the old one has another inode.
// Gives 0 when the file cannot be read by stat.
ino_t inodeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

class PreferencesPersistenceTest : public ::testing::Test {
protected:
    // Opens the data folder in a new engine, as a new launch of the game does.
    std::unique_ptr<Engine> launch() {
        auto e = std::make_unique<Engine>();
        e->system<Preferences>().open(dir.path());
        return e;
    }

    // Shared by all launches within a test, while each test gets its own, because gtest builds a
    // new fixture per test.
    test::TempDir dir;
};

struct StoredText {
    std::string key;
    std::string value;
};

TEST_F(PreferencesPersistenceTest, EveryKeyAndValueRoundTripsExactly) {
    // Each pair is something a text format could mangle or merge. The s suffix on the nul case
    // keeps all three characters; a plain literal would end at "a".
    const std::vector<StoredText> texts = {
        {"Scene", "MainScene"},
        {"empty value", ""},
        {"", "empty key"},
        {"quotes \"and\" \\backslashes\\", "\"{\"ints\": {}}\""},
        {"new\nline", "tab\tand\r\nCRLF"},
        {"Ünïcödé ключ 鍵 🔑", "Вос 家 🏠 e\u0301"},
        {"nul inside", "a\0b"s},
        {"Scene ", "trailing space is another key"},
    };
    const std::vector<std::pair<std::string, int>> ints = {
        {"Level", 9}, {"TotalScore", INT_MAX}, {"negative", INT_MIN}, {"zero", 0}, {"7", 7}};
    {
        // The inner scope destroys this engine before the next launch, so the values read below
        // must come from disk.
        auto game = launch();
        for (auto& t : texts) Prefs::SetString(t.key, t.value);
        for (auto& [k, v] : ints) Prefs::SetInt(k, v);
        Prefs::SetString("also a number", "7");
        game->frame(1 / 60.f);
    }
    auto game = launch();
    for (auto& t : texts) {
        EXPECT_TRUE(Prefs::HasKey(t.key)) << t.key;
        EXPECT_EQ(Prefs::GetString(t.key, "absent"), t.value) << t.key;
    }
    for (auto& [k, v] : ints) {
        EXPECT_EQ(Prefs::GetInt(k, -1), v) << k;
        // Asking for an int as a string must give the default, not a converted number; "also a
        // number" tests the opposite direction.
        EXPECT_EQ(Prefs::GetString(k, "absent"), "absent") << k;
    }
    EXPECT_EQ(Prefs::GetInt("also a number", -1), -1);
    // 8 texts, 5 ints and "also a number" make 14, so no key was dropped, merged or added.
    EXPECT_EQ(game->system<Preferences>().entries().size(), texts.size() + ints.size() + 1);
}

TEST_F(PreferencesPersistenceTest, ChangesOfAFrameCostOneWrite) {
    auto game = launch();
    auto& prefs = game->system<Preferences>();
    for (int i = 0; i < 100; ++i) Prefs::SetInt("key" + std::to_string(i), i);
    // Changes an entry not yet saved, as the delete below does, so the single write must hold the
    // final state rather than the first.
    Prefs::SetInt("key0", -1);
    Prefs::DeleteKey("key99");
    EXPECT_EQ(prefs.writeCount(), 0u) << "nothing is written before the end of the frame";
    game->frame(1 / 60.f);
    EXPECT_EQ(prefs.writeCount(), 1u);
    EXPECT_FALSE(prefs.dirty());

    // The first engine is still alive, so what this one loads was written by the frame and not by
    // a shutdown.
    auto next = launch();
    EXPECT_EQ(Prefs::GetInt("key0"), -1);
    EXPECT_EQ(Prefs::GetInt("key98"), 98);
    EXPECT_FALSE(Prefs::HasKey("key99"));
}

TEST_F(PreferencesPersistenceTest, FramesWithoutChangesWriteNothing) {
    auto game = launch();
    auto& prefs = game->system<Preferences>();
    Prefs::SetInt("Mode", 0);
    Prefs::SetString("Scene", "MainScene");
    game->frame(1 / 60.f);
    ASSERT_EQ(prefs.writeCount(), 1u);
    // The baseline for the comparison at the end, which would also notice a replacement that the
    // write count missed.
    const ino_t written = inodeOf(prefs.filePath());

    game->runFrames(10);
    // Rewriting the values the store already holds is no change either.
    for (int i = 0; i < 5; ++i) {
        Prefs::SetInt("Mode", 0);
        Prefs::SetString("Scene", "MainScene");
        Prefs::DeleteKey("NeverWritten");
        game->frame(1 / 60.f);
    }
    EXPECT_EQ(prefs.writeCount(), 1u);
    EXPECT_EQ(inodeOf(prefs.filePath()), written);
}

TEST_F(PreferencesPersistenceTest, DeleteAllIsSavedToo) {
    {
        auto game = launch();
        Prefs::SetInt("PrivacyPolicy", 1);
        Prefs::SetInt("car2", 1);
        game->frame(1 / 60.f);
        // The frame before has already saved two keys, so an empty store after relaunch means the
        // deletion itself was written.
        Prefs::DeleteAll();
        game->frame(1 / 60.f);
    }
    auto game = launch();
    EXPECT_TRUE(game->system<Preferences>().entries().empty());
}

TEST_F(PreferencesPersistenceTest, ChangesAfterTheLastFrameAreSavedAtShutDown) {
    {
        auto game = launch();
        // No frame runs after this, which leaves the engine's destruction at the end of the scope
        // as the only chance to save.
        Prefs::SetInt("TotalScore", 500);
    }
    auto game = launch();
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 500);
}

TEST_F(PreferencesPersistenceTest, InvalidUtf8IsReplacedOnceAndKeptConsistently) {
    // The byte ff occurs nowhere in valid UTF-8.
    const std::string badKey = "key\xff";
    const std::string badValue = "caf\xc3";  // a cut-off two-byte sequence
    ScopedLogRecorder log;
    {
        auto game = launch();
        Prefs::SetString(badKey, badValue);
        game->frame(1 / 60.f);
        EXPECT_EQ(game->system<Preferences>().writeCount(), 1u);
    }
    EXPECT_EQ(log.lines().size(), 2u);  // one for the key, one for the value
    auto game = launch();
    // The lookup uses the original broken key and must still find the entry now stored under the
    // repaired one, so callers need not know of the replacement.
    EXPECT_TRUE(Prefs::HasKey(badKey));
    EXPECT_TRUE(Prefs::HasKey("key\uFFFD"));
    EXPECT_EQ(Prefs::GetString(badKey), "caf\uFFFD");
}

TEST_F(PreferencesPersistenceTest, TheFileIsVersionedJsonWithIntsAndStringsApart) {
    {
        auto game = launch();
        Prefs::SetInt("Level", 2);
        Prefs::SetString("Scene", "MainScene");
        game->frame(1 / 60.f);
    }
    std::ifstream in(dir / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = PreferencesFile::parse(text.str(), error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(*parsed, (PrefMap{{"Level", 2}, {"Scene", "MainScene"s}}));
    // Checked on the raw text because the parsed map holds only the entries and not the version.
    EXPECT_NE(text.str().find("\"version\": 1"), std::string::npos) << text.str();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
}

}  // namespace
}  // namespace vh
