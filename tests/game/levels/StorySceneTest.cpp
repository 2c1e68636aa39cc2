// The story scene: which shots the career progress plays, the typed lines, the
// camera's drift, the log lines, and the hand-over to the level scene.
#include <gtest/gtest.h>

#include "game/levels/StoryScene.h"
#include "tests/game/levels/StoryFixture.h"

namespace story_testing {
namespace {

using Story = StoryFixture;

struct RangeCase {
    int level;
    int first;
    int last;
};

class ShotRanges : public Story, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ShotRanges, TheStoredLevelPicksTheShots) {
    const RangeCase& c = GetParam();
    build();
    start(c.level);
    // The story logs the stored level before anything else, so the front line shows which number
    // it worked from.
    EXPECT_EQ(log.lines().front(), std::to_string(c.level));
    for (int shot = c.first; shot <= c.last; ++shot) {
        // Looks at the middle of a one-second shot, away from the frames where shots change. For
        // level 0 the samples fall near 0.5, 1.5 and 2.5 seconds.
        seconds(0.5);
        EXPECT_EQ(story->currentShot(), shot);
        EXPECT_TRUE(actors[static_cast<std::size_t>(shot)]->activeSelf()) << "shot " << shot;
        EXPECT_EQ(activeActors(), 1) << "only the playing shot's actors are out";
        seconds(0.5);
    }
    // The last shot has ended, but its 0.2 second wait has not: no actors are out and no scene has
    // been asked for yet.
    seconds(0.1);
    EXPECT_EQ(activeActors(), 0);
    EXPECT_TRUE(loaded.empty());
    seconds(0.15);  // the story's objects are gone from here on
    EXPECT_EQ(loaded, std::vector<std::string>{"Loading"});
    // Loading is the scene that gets built. The place to go afterwards is passed on through the
    // "Scene" preference.
    EXPECT_EQ(vh::Prefs::GetString("Scene"), "MainScene");
}

// Levels 2 and 3 share shots 4 and 5, and from level 4 to level 10 the shot is the level plus two,
// as in 7 giving 9. Values outside 0 to 10 play shot 0 alone, unlike level 0, which goes on to
// shot 2.
INSTANTIATE_TEST_SUITE_P(
    Story, ShotRanges,
    ::testing::Values(RangeCase{0, 0, 2}, RangeCase{1, 3, 3}, RangeCase{2, 4, 5},
                      RangeCase{3, 4, 5}, RangeCase{4, 6, 6}, RangeCase{7, 9, 9},
                      RangeCase{10, 12, 12}, RangeCase{11, 0, 0}, RangeCase{-1, 0, 0}),
    [](const auto& info) {
        const int l = info.param.level;
        // Test names cannot contain a minus sign, so level -1 becomes "LevelMinus1".
        return "Level" + (l < 0 ? "Minus" + std::to_string(-l) : std::to_string(l));
    });

TEST_F(Story, TheSceneIsLeftTwoTenthsOfASecondAfterTheLastShot) {
    build();
    start(4);
    // The shot ends at 1.0 and the scene is left at 1.2, so 1.1 falls inside the wait and the
    // later check at 1.25 falls after it.
    seconds(1.1);
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(story->allow);
    seconds(0.15);
    EXPECT_EQ(loaded, std::vector<std::string>{"Loading"});
}

TEST_F(Story, AShotBeyondTheListStopsTheStoryWhereItIs) {
    // Six shots have indexes 0 to 5, while level 4 asks for shot 6.
    build(6);
    start(4);  // shot 6 of 6 shots
    // Far longer than the 1.2 seconds a one-shot story needs, so an empty load list means the
    // story has stopped, not that it is slow.
    seconds(5);
    EXPECT_EQ(activeActors(), 0);
    EXPECT_TRUE(loaded.empty()) << "the scene is never left";
    EXPECT_FALSE(story->allow);
}

// ---- Log lines ------------------------------------------------------------------------

TEST_F(Story, EveryStepOfTheShotsWritesItsLine) {
    build();
    start(0);
    // Covers three one-second shots and the 0.2 second wait after them.
    seconds(3.3);
    // The order matters as much as the text. Shots 1 and 2 write one line more than shot 0, "first
    // scbeb next", so the list is 1 + 5 + 6 + 6 + 1 = 19 lines.
    const std::vector<std::string> expected = {"0",
                                               "Look0",
                                               "first ",
                                               "aa gya andr ",
                                               "aa gya andr222 ",
                                               "aa gya andr222 ",
                                               "Look1",
                                               "first ",
                                               "aa gya andr ",
                                               "first scbeb next",
                                               "aa gya andr222 ",
                                               "aa gya andr222 ",
                                               "Look2",
                                               "first ",
                                               "aa gya andr ",
                                               "first scbeb next",
                                               "aa gya andr222 ",
                                               "aa gya andr222 ",
                                               "skip seconf"};
    // storyLines() drops the lines repeated every frame, so the comparison does not depend on the
    // frame rate.
    EXPECT_EQ(storyLines(), expected);
}

TEST_F(Story, TheFirstShotsWriteTheirNumberEveryFrame) {
    build();
    start(0);
    frame();
    // One line from the frame inside start() and one from the frame just run.
    EXPECT_EQ(log.count("scene 0"), 2);
    seconds(1.5);
    // One second at 60 frames a second gives 60 lines. The tolerance of 1 allows for the frame on
    // which the shot changes.
    EXPECT_NEAR(log.count("scene 0"), 60, 1);
    EXPECT_GT(log.count("scene 1"), 25);
    EXPECT_EQ(log.count("33"), 0);
}

TEST_F(Story, ShotThreeWritesThirtyThreeEveryFrame) {
    build();
    start(1);
    seconds(0.5);
    EXPECT_EQ(log.count("33"), 31);  // the first frame and 30 more
    EXPECT_EQ(log.count("scene 0"), 0);
}

// ---- Camera -----------------------------------------------------------------------------

TEST_F(Story, TheCameraStartsAtTheShotsPointFacingItsLookPoint) {
    build();
    start(2);
    // Level 2 opens with shot 4. Both vectors in the dot product have unit length, so a result
    // near 1 means they point the same way.
    const vh::Vec3 to = looks[4]->transform().position() - starts[4]->transform().position();
    EXPECT_GT(glm::dot(camera->transform().forward(), vh::vmath::normalized(to)), 0.999f);
}

struct DriftCase {
    int level;
    int shot;
    bool drifts;
};

class Drift : public Story, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(Drift, TheCameraStepsATenthOfAUnitAFrameWhateverTheFrameTime) {
    const DriftCase& c = GetParam();
    build();
    start(c.level);
    ASSERT_EQ(story->currentShot(), c.shot);
    const vh::Vec3 origin = starts[static_cast<std::size_t>(c.shot)]->transform().position();
    // The frame inside start() may already have moved the camera, so its distance is taken out of
    // the measurement.
    const float moved0 = vh::vmath::distance(camera->transform().position(), origin);
    // Frames twice as long as the usual 1/60 second. Five steps of 0.1 still give 0.5 units, where
    // a drift scaled by time would give a different distance.
    engine.runFrames(5, 1 / 30.f);
    const float moved = vh::vmath::distance(camera->transform().position(), origin) - moved0;
    EXPECT_NEAR(moved, c.drifts ? 0.5f : 0.0f, 1e-4f);
}

// Shots 6 and 12 are the ones here that hold the camera still.
INSTANTIATE_TEST_SUITE_P(Story, Drift,
                         ::testing::Values(DriftCase{0, 0, true}, DriftCase{1, 3, true},
                                           DriftCase{2, 4, true}, DriftCase{4, 6, false},
                                           DriftCase{5, 7, true}, DriftCase{9, 11, true},
                                           DriftCase{10, 12, false}),
                         [](const auto& info) { return "Shot" + std::to_string(info.param.shot); });

TEST_F(Story, TheDriftStopsOnTheLookPoint) {
    build();
    // The target is 0.25 units away, which is not a whole number of 0.1 steps. The camera has to
    // go 0.1, 0.2, 0.25 and stay there; a plain third step would overshoot to 0.3.
    looks[7]->transform().setPosition(starts[7]->transform().position() + vh::Vec3(0, 0, 0.25f));
    start(5);
    engine.runFrames(10);
    EXPECT_NEAR(
        vh::vmath::distance(camera->transform().position(), looks[7]->transform().position()), 0,
        1e-5f);
}

TEST_F(Story, AShotWithoutALookPointPlaysWithoutTurningOrDrifting) {
    build();
    story->SceneNum[6].lookPoint = nullptr;
    // Look points lie along +z from their start points, so a camera turned to face right would
    // show any turn towards one.
    camera->transform().setRotation(vh::vmath::euler(0, 90, 0));
    story->SceneNum[7].lookPoint = nullptr;
    start(5);  // shot 7
    seconds(0.5);
    EXPECT_NEAR(
        vh::vmath::distance(camera->transform().position(), starts[7]->transform().position()), 0,
        1e-5f);
    EXPECT_GT(glm::dot(camera->transform().forward(), vh::vmath::kRight), 0.999f);
    EXPECT_EQ(log.count("first "), 1);
    // 1.3 seconds in all, past the shot and its wait: the missing look point does not hold up the
    // hand-over.
    seconds(0.8);
    EXPECT_EQ(loaded, std::vector<std::string>{"Loading"});
}

// ---- Typed lines -------------------------------------------------------------------------

TEST_F(Story, TheLineIsTypedACharacterEveryFiftiethOfASecond) {
    build();
    start(1);  // shot 3: "infinity using his super powers infinity trying to break" (56)
    // Steps of a millisecond keep the 0.02 second typing delay close to exact; at 60 frames a
    // second it would stretch to two frames. Half a second gives about 25 characters, and the
    // bounds leave room for delays that end a step late.
    seconds(0.5, 0.001f);
    const std::size_t typed = text->text.size();
    EXPECT_GE(typed, 23u);
    EXPECT_LE(typed, 26u);
    seconds(0.5, 0.001f);
    // The 56 characters need about 1.12 seconds, so the line may still be incomplete. Comparing
    // with a prefix of equal length checks the order of the characters without fixing their
    // number.
    EXPECT_EQ(text->text, std::string("infinity using his super powers infinity trying to break")
                              .substr(0, text->text.size()));
}

TEST_F(Story, ALineLongerThanItsShotKeepsTypingIntoTheNextShotsText) {
    // Half a second types about 25 of the first line's 51 characters, so more than half is left
    // when shot 1 begins.
    build(kShots, 0.5f);
    // Three seconds give both the leftover and the 56 characters of the second line time to finish
    // inside shot 1.
    story->SceneNum[1].time = 3;
    start(0);
    const std::string line0 = "Cops has found and arrested a monster ininity Hero ";
    const std::string line1 = " police  transfring  infinity Hero to most secured  jail";
    seconds(0.47, 0.001f);
    const std::size_t before = text->text.size();
    ASSERT_LT(before, line0.size());
    seconds(2.0, 0.001f);
    const std::size_t left = line0.size() - before;
    EXPECT_GE(text->text.size(), line1.size() + left - 2) << text->text;
    EXPECT_LE(text->text.size(), line1.size() + left);
    EXPECT_NE(text->text, line1);
}

TEST_F(Story, LaterShotsTypeNothingAndKeepThePanelsText) {
    build();
    text->text = "what was there";
    start(8);  // shot 10
    seconds(0.9);
    EXPECT_EQ(text->text, "what was there");
    EXPECT_TRUE(panel->enabled()) << "the kept text keeps its panel";
}

// A story that starts at the later shots types nothing onto an empty panel: its
// backdrop is not drawn as an empty caption box.
TEST_F(Story, AnEmptyPanelWithNoLineToTypeIsNotDrawn) {
    build();
    start(8);  // shot 10: no line
    seconds(0.5);
    EXPECT_TRUE(text->text.empty());
    EXPECT_FALSE(panel->enabled());
}

struct LinesCase {
    int level;
    std::vector<std::string> lines;  // of the shots it plays, in order
};

class StoryLines : public Story, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(StoryLines, EachShotTypesItsLineAsWritten) {
    const LinesCase& c = GetParam();
    // The longest line here has 85 characters and needs at least 1.7 seconds, so three-second
    // shots let every line finish.
    build(kShots, 3);
    start(c.level);
    for (const std::string& line : c.lines) {
        seconds(2.9, 0.005f);
        EXPECT_EQ(text->text, line);
        // Completes the three seconds, so the next pass starts with the next shot and its own
        // line.
        seconds(0.1, 0.005f);
    }
}

// Spelling and spacing, including leading, doubled and trailing spaces, are compared exactly as
// the story types them.
INSTANTIATE_TEST_SUITE_P(
    Story, StoryLines,
    ::testing::Values(
        LinesCase{0,
                  {"Cops has found and arrested a monster ininity Hero ",
                   " police  transfring  infinity Hero to most secured  jail",
                   "Cops has moves infinity to isolation cell "}},
        LinesCase{1, {"infinity using his super powers infinity trying to break"}},
        LinesCase{2,
                  {"Project SuperCop is met with applause and now ready to be released.",
                   "Its time to restore the Peace..."}},
        LinesCase{4, {"Out of curiousity, he opened the secret package."}},
        LinesCase{5,
                  {"He got excited on seeing his Dream Gadget he ever wanted. Its time to be a "
                   "vigilante."}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace story_testing
