/*
 * Checks that play goes on when the data folder cannot be made, disappears during play, or was
 * never given. Each frame changes a score and so asks for a save, while the recorder counts the
 * complaints: a lasting failure is logged once, not once per frame. Unsaved values stay in memory
 * and reach the disk when the folder is back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/TempDir.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Permissions do not stop root, so the folder is made unusable by putting a
// plain file where it (or its parent) should be.
void blockWithFile(const fs::path& p) {
    // The path may be a folder with a save in it, and a file can take its place only after that is
    // gone.
    fs::remove_all(p);
    std::ofstream(p) << "in the way";
}

class PreferencesUnwritableTest : public ::testing::Test {
protected:
    // Adds 100 per frame, so the score also counts the frames: five frames from an empty store
    // give 500.
    void playFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Prefs::SetInt("TotalScore", Prefs::GetInt("TotalScore") + 100);
            engine.frame(1 / 60.f);
        }
    }

    test::TempDir dir;
    Engine engine;
    // Bound to the engine's store, so it has to be declared after engine.
    Preferences& prefs = engine.system<Preferences>();
};

TEST_F(PreferencesUnwritableTest, AFolderThatCannotBeMadeLogsOnceAndPlaysFromMemory) {
    blockWithFile(dir / "blocked");
    ScopedLogRecorder log;
    // The parent is a plain file, so no folder can be created below it.
    prefs.open(dir / "blocked" / "vossa-house");
    playFrames(5);
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 500);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find((dir / "blocked" / "vossa-house").string()), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(prefs.writeCount(), 0u);
}

TEST_F(PreferencesUnwritableTest, AFolderLostWhilePlayingLogsOnceAndRecovers) {
    const fs::path data = dir / "data";
    prefs.open(data);
    playFrames(1);
    ASSERT_EQ(prefs.writeCount(), 1u);

    blockWithFile(data);
    ScopedLogRecorder log;
    // Five failed saves in a row, but one log line; the score goes from 100 to 600 in memory.
    playFrames(5);
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 600);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot save"), std::string::npos) << log.lines()[0];
    // The store still counts as changed, which is why a later frame can save it without help.
    EXPECT_TRUE(prefs.dirty());

    fs::remove(data);
    fs::create_directory(data);
    playFrames(1);
    EXPECT_EQ(log.lines().size(), 2u);  // "works again"
    EXPECT_FALSE(prefs.dirty());

    Engine next;
    next.system<Preferences>().open(data);
    // 700 includes the 500 earned while saving was impossible.
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 700);
}

TEST_F(PreferencesUnwritableTest, AStoreThatWasNeverOpenedLivesInMemory) {
    ScopedLogRecorder log;
    playFrames(3);
    EXPECT_EQ(Prefs::GetInt("TotalScore"), 300);
    EXPECT_EQ(prefs.writeCount(), 0u);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace vh
