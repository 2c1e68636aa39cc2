// The bot's look ahead, on open ground (no navigation mesh: everyone walks
// straight): Vossa walking her round, noticing a seen player inside her
// radius and running him down, sparing him only while he is hidden, and a run
// outpacing her.
#include <gtest/gtest.h>

#include "app/bot/Foresight.h"
#include "app/bot/Motion.h"
#include "engine/core/Engine.h"

namespace {

using vh::Vec3;
using vh::app::bot::Foresight;
using vh::app::bot::GuardianView;
using vh::app::bot::Motion;
using vh::app::bot::PlayerState;

class Look : public ::testing::Test {
protected:
    vh::Engine engine;  // an empty scene: paths are straight lines
    GuardianView her;
    PlayerState player;

    Look() {
        her.present = true;
        her.position = Vec3(0, 1, 0);
        her.speed = 2.5f;
        her.noticeRadius = her.quietRadius = 15;
        her.route = {Vec3(0, 1, 0), Vec3(30, 1, 0)};
        her.heading = 1;
        player.present = true;
    }
};

TEST_F(Look, AWalkIsSampledAtItsSpeed) {
    Motion m(Vec3(0, 1, 0));
    m.walk({Vec3(0, 1, 0), Vec3(10, 1, 0)}, 2).stand(1);
    EXPECT_NEAR(m.duration(), 6, 1e-3);
    EXPECT_NEAR(m.end().x, 10, 1e-3);
    EXPECT_NEAR(m.samples()[4].at.x, 2, 1e-3);  // a sample a quarter second
}

TEST_F(Look, OnHerRoundSheWalksIntoAnUnseenPlayerInHerWayButNotOneBeside) {
    Motion inTheWay(Vec3(12, 1, 0));
    inTheWay.stand(8);
    const auto met = Foresight(her, player).run(inTheWay);
    EXPECT_TRUE(met.caught);
    EXPECT_FALSE(met.noticed) << "unseen, he is only in her way";
    EXPECT_NEAR(met.caughtAt, (12 - 1.8f) / 2.5f, 0.3f);

    Motion beside(Vec3(12, 1, 6));
    beside.stand(8);
    const auto passed = Foresight(her, player).run(beside);
    EXPECT_FALSE(passed.caught);
    EXPECT_NEAR(passed.closest, 6, 0.1f);
}

TEST_F(Look, ASeenPlayerInsideHerRadiusIsRunDownAndOneOutsideIsNot) {
    player.seen = true;
    her.route = {Vec3(0, 1, 0), Vec3(0, 1, -30)};  // walking away from him
    Motion near(Vec3(12, 1, 0));
    near.stand(10);
    const auto chased = Foresight(her, player).run(near);
    EXPECT_TRUE(chased.noticed);
    EXPECT_TRUE(chased.caught);

    Motion far(Vec3(25, 1, 0));
    far.stand(10);
    EXPECT_FALSE(Foresight(her, player).run(far).noticed);
    player.heard = true;  // a bump: her radius grows by 50
    her.noticeRadius = 65;
    EXPECT_TRUE(Foresight(her, player).run(far).noticed);
}

TEST_F(Look, AHiddenPlayerIsSparedOnlyWhileHidden) {
    player.seen = true;
    player.hidden = true;
    her.chasing = true;
    her.position = Vec3(4, 1, 0);
    Motion hidden(Vec3(0, 1, 0), true);
    hidden.hide(12);
    const auto spared = Foresight(her, player, 5).run(hidden);
    EXPECT_FALSE(spared.caught) << "she stands on him, he is hidden";

    Motion tooSoon(Vec3(0, 1, 0), true);
    tooSoon.hide(3).walk({Vec3(0, 1, 0), Vec3(0, 1, 10)}, 2);  // out before she gives up
    const auto caught = Foresight(her, player, 5).run(tooSoon);
    EXPECT_TRUE(caught.caught);
    EXPECT_GT(caught.caughtAt, 3);
}

TEST_F(Look, RunningOutpacesHerWhereWalkingDoesNot) {
    player.seen = true;
    her.chasing = true;
    her.position = Vec3(-6, 1, 0);
    const std::vector<Vec3> away = {Vec3(0, 1, 0), Vec3(40, 1, 0)};
    Motion walk(Vec3(0, 1, 0));
    walk.walk(away, 2);
    Motion run(Vec3(0, 1, 0));
    run.walk(away, 5);
    EXPECT_TRUE(Foresight(her, player).run(walk).caught);
    EXPECT_FALSE(Foresight(her, player).run(run).caught);
}

}  // namespace
