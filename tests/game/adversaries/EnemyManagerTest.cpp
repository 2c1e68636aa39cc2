// The guardian's per-level set-up: her route, her start in levels 4 and 5, the
// player's bag and stopping her at a win.
#include <gtest/gtest.h>

#include "tests/game/adversaries/HouseLevelFixture.h"

namespace adversaries_testing {
namespace {

using Utiltiy::LevelState;

// The parameter is the zero-based level index. HouseLevel's constructor has already built the
// scene, so SetUp just checks the two components that the test body dereferences; a fatal failure
// here keeps gtest from running that body.
class GuardianSetUp : public HouseLevel, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ASSERT_NE(hiding_, nullptr);
        ASSERT_NE(setUp, nullptr);
    }
};

TEST_P(GuardianSetUp, TheLevelsRouteAndBag) {
    const int index = GetParam();
    const int level = index + 1;
    play(index);
    EXPECT_EQ(LevelState::CurrentLevel, level);
    EXPECT_EQ(bag->activeSelf(), level >= 4);
    EXPECT_EQ(chaserRoute(), routes[index]);
    // Route objects are created inactive, so exactly one active route shows that the set-up
    // switched on this level's and no neighbour's. Index 3, for example, is level 4 and Route4.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(routes[i]->activeSelf(), i == index) << "route " << i + 1;

    // Hiding hides the bag; coming out brings it back only from level 4.
    enterHidingPlace();
    hiding_->hideunder();
    EXPECT_FALSE(bag->activeSelf());
    hiding_->hideunder();
    EXPECT_EQ(bag->activeSelf(), level >= 4);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, GuardianSetUp, ::testing::Range(0, 10));

TEST_F(HouseLevel, TheGuardianStartsAtHerMarkerInLevelsFourAndFiveOnly) {
    ASSERT_NE(setUp, nullptr);
    const vh::Vec3 home = guardian->transform().position();
    // These levels must come before 4 and 5: nothing puts her back at home between calls, so an
    // earlier move to a marker would fail the comparison.
    for (int level : {1, 3, 6, 10}) {
        LevelState::CurrentLevel = level;
        setUp->setvossapositions();
        EXPECT_EQ(guardian->transform().position(), home) << "level " << level;
    }
    LevelState::CurrentLevel = 4;
    setUp->setvossapositions();
    EXPECT_EQ(guardian->transform().position(), vossaMarkers[0]->transform().position());
    LevelState::CurrentLevel = 5;
    setUp->setvossapositions();
    EXPECT_EQ(guardian->transform().position(), vossaMarkers[1]->transform().position());
}

TEST_F(HouseLevel, AWinStopsTheGuardian) {
    ASSERT_NE(setUp, nullptr);
    play(4);
    auto* agent = guardian->GetComponent<vh::NavMeshAgent>();
    // The fixture switches the agent off, so it is enabled here; otherwise the check after the win
    // would pass without the win doing anything.
    agent->setEnabled(true);
    ASSERT_TRUE(chaser->enabled());
    lm->TriggerSuccess();
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(chaser->enabled());
    EXPECT_TRUE(playerSuccess->activeSelf()) << "the success sequence carries on";
}

TEST_F(HouseLevel, AGuardianWithoutAChaserStopsTheSetUpAtTheRoute) {
    ASSERT_NE(setUp, nullptr);
    vh::GameObject& other = make("OtherGuardian");
    // The replacement has no chasing component and must be in place before play(), which runs the
    // set-up. Index 2 is level 3, where the bag belongs off.
    setUp->enemy = &other;
    play(2);
    EXPECT_FALSE(routes[2]->activeSelf());
    EXPECT_TRUE(logged("chasing on OtherGuardian"));
    EXPECT_FALSE(bag->activeSelf()) << "the bag was set before the route";
}

}  // namespace
}  // namespace adversaries_testing
