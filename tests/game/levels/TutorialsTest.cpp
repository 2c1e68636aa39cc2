// The first level's tutorial pages in the level scene: the presses each page
// count needs, the "Tutorial" flag while they run, and the hand-over to the
// director that brings the start panel.
#include <gtest/gtest.h>

#include "game/levels/Tutorials.h"
#include "tests/game/levels/LevelSceneFixture.h"

namespace story_testing {
namespace {

// Builds the tutorial panel with a chosen number of pages on top of the shared level scene.
class TutorialPages : public levels_testing::LevelScene {
protected:
    Tutorials* tutorials = nullptr;
    std::vector<vh::GameObject*> pages;

    // Call this before the level starts or a frame runs, so that Tutorials sits on the panel with
    // its references set. A count of 0 still adds the component, just with no pages.
    void addPages(int count) {
        for (int i = 0; i < count; ++i)
            pages.push_back(&make("Page" + std::to_string(i), tutorialPanel, false));
        tutorials = &tutorialPanel->AddComponent<Tutorials>();
        tutorials->tutorialPanel = tutorialPanel;
        tutorials->levelManager = lm;
    }
    // Returns the index of the active page, or -1 when none is active. With two active pages it
    // records a failure and returns the later one.
    int shownPage() const {
        int shown = -1;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two pages at once";
                shown = static_cast<int>(i);
            }
        return shown;
    }
};

class PressesPerPages : public TutorialPages, public ::testing::WithParamInterface<int> {};

TEST_P(PressesPerPages, NPagesNeedNPlusOnePressesAndTheFlagWaitsForTheLast) {
    const int n = GetParam();
    addPages(n);
    startLevel(0);  // no "Tutorial": the pages come first
    ASSERT_TRUE(tutorialPanel->activeSelf());
    // Press k shows page k. With n = 3 the loop shows pages 0, 1 and 2 and the fourth press below
    // finishes; with n = 0 the loop is skipped and one press finishes.
    for (int press = 0; press < n; ++press) {
        tutorials->tutorialOk();
        EXPECT_EQ(shownPage(), press);
        // HasKey tells a stored 0 apart from a flag that was never written.
        EXPECT_TRUE(vh::Prefs::HasKey("Tutorial"));
        EXPECT_EQ(vh::Prefs::GetInt("Tutorial"), 0);
        frame();
        EXPECT_FALSE(startPanel->activeSelf()) << "the level waits for the tutorial";
    }
    tutorials->tutorialOk();
    EXPECT_EQ(vh::Prefs::GetInt("Tutorial"), 1);
    EXPECT_FALSE(tutorialPanel->activeSelf());
    frames(2);
    EXPECT_TRUE(startPanel->activeSelf());
    EXPECT_TRUE(groups[0]->activeSelf());
    EXPECT_EQ(startText->text, "Step out from your room, Find a house map and beware of vossa!");
}

INSTANTIATE_TEST_SUITE_P(Tutorial, PressesPerPages, ::testing::Values(0, 1, 3));

TEST_F(TutorialPages, TheFirstPressShowsPageZeroAndEachNextPressMovesOnePage) {
    addPages(3);
    startLevel(0);
    tutorials->tutorialOk();
    // The counter runs one ahead of the shown index: after one press it is 1 while page 0 is up.
    EXPECT_EQ(tutorials->progress, 1);
    EXPECT_EQ(shownPage(), 0);
    tutorials->tutorialOk();
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(tutorials->progress, 2);
}

TEST_F(TutorialPages, ATutorialLeftHalfwayRunsAgainNextTime) {
    addPages(3);
    startLevel(0);
    tutorials->tutorialOk();
    tutorials->tutorialOk();
    EXPECT_EQ(vh::Prefs::GetInt("Tutorial"), 0);
    // Two presses on three pages leave the flag at 0, which LevelOne treats as unfinished, so the
    // panel returns and the first group stays off.
    lm->LevelOne();  // the next start of the first level
    EXPECT_TRUE(tutorialPanel->activeSelf());
    EXPECT_FALSE(groups[0]->activeSelf());
}

TEST_F(TutorialPages, ThePagesTakeTheNativeBannerDown) {
    addPages(1);
    vh::Prefs::SetInt("Tutorial", 1);  // the director leaves the pages off
    frame();
    ASSERT_FALSE(tutorialPanel->activeSelf());
    // Counting from here leaves out lines logged before the panel is activated.
    const int before = log.count("Nonative");
    tutorialPanel->SetActive(true);  // its first run
    frame();
    EXPECT_EQ(log.count("Nonative"), before + 1);
}

}  // namespace
}  // namespace story_testing
