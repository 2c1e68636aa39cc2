/*
 * Checks the catch bar frame by frame: a player enters a volume around the pursuer, the bar
 * appears empty, and the fill grows in rising steps until a full bar reports a level failure. The
 * fixture builds the scene, place() moves an object and syncs physics, step() runs frames and
 * watch() turns the fill's changes into times and increments to compare. The player starts
 * outside, so a test first runs a step and then moves the player in to make a fresh contact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/adversaries/CatchRadius.h"
#include "game/common/EnterIntoTrigger.h"
#include "tests/game/adversaries/AdversaryScene.h"
#include "tests/support/CountingDirector.h"

using namespace adversaries_testing;

namespace {

// A catch radius of 3 units around the origin, its bar, and the player outside it.
struct Catch : ::testing::Test {
    vh::Engine engine;
    CountingDirector* director = nullptr;
    vh::GameObject* bar = nullptr;
    vh::Image* fill = nullptr;
    CatchRadius* radius = nullptr;
    vh::GameObject* player = nullptr;

    void SetUp() override {
        director = &engine.createObject("LevelManager").AddComponent<CountingDirector>();
        bar = &engine.createObject("CatchBar");
        // The bar starts hidden and its fill half full, so a shown bar at 0 must be the work of
        // the first contact.
        bar->SetActive(false);
        fill = &engine.createObject("Fill", &bar->transform()).AddComponent<vh::Image>();
        fill->setFillAmount(0.5f);
        vh::GameObject& pursuer =
            box(engine, "Principal", vh::Vec3(0, 1, 0), vh::Vec3(6, 2, 6), true);
        radius = &pursuer.AddComponent<CatchRadius>();
        radius->radiusFill = fill;
        radius->CatchBar = bar;
        player = &engine.createObject("Player");
        player->tag = "Player";
        player->AddComponent<vh::CharacterController>().center = vh::Vec3(0, 1, 0);
        place(*player, vh::Vec3(20, 0, 0));
    }
    static void place(vh::GameObject& g, vh::Vec3 p) {
        g.transform().setPosition(p);
        vh::Physics::SyncTransforms();
    }
    void step(int n = 1) { engine.runFrames(n, kStep); }
    // Game times at which the fill grew, with each increment, over `seconds`.
    struct Growth {
        std::vector<double> times;
        std::vector<float> increments;
    };
    // Runs one frame at a time and compares the fill before and after, so a change is dated by the
    // frame that made it. Adding 0.5 rounds the frame count to the nearest whole: at 0.02 s, 12.5
    // s is 625 frames even if the division lands just below.
    Growth watch(double seconds) {
        Growth g;
        const int steps = static_cast<int>(seconds / kStep + 0.5);
        for (int i = 0; i < steps; ++i) {
            const float before = fill->fillAmount();
            step();
            if (fill->fillAmount() != before) {
                g.times.push_back(vh::Time::time());
                g.increments.push_back(fill->fillAmount() - before);
            }
        }
        return g;
    }
};

TEST_F(Catch, FirstContactShowsAnEmptyBarAndIncrementsComeEveryMaxWaitLessOneSeconds) {
    step();
    place(*player, vh::Vec3(1, 0, 0));
    step();
    const double contact = vh::Time::time();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    EXPECT_FLOAT_EQ(radius->wait, 5);
    EXPECT_FALSE(radius->catching);

    // Counting from 5 down to 1 takes 4 s, so increments fall near 4, 8 and 12 s; the next, near
    // 16 s, lies outside the window.
    const Growth g = watch(12.5);
    ASSERT_EQ(g.times.size(), 3u);
    EXPECT_NEAR(g.times[0] - contact, 4, 0.05);
    EXPECT_NEAR(g.times[1] - g.times[0], 4, 0.05);
    EXPECT_NEAR(g.times[2] - g.times[1], 4, 0.05);
    // Each increment one physics step larger than the one before.
    EXPECT_NEAR(g.increments[0], 0.02f, 1e-5f);
    EXPECT_NEAR(g.increments[1], 0.04f, 1e-5f);
    EXPECT_NEAR(g.increments[2], 0.06f, 1e-5f);
    EXPECT_TRUE(radius->catching);
    EXPECT_EQ(director->failures, 0);
}

TEST_F(Catch, LeavingKeepsTheBarAndItsProgressAndComingBackContinues) {
    step();
    place(*player, vh::Vec3(1, 0, 0));
    step();  // first contact: the bar shows empty
    Growth g = watch(4.2);
    ASSERT_EQ(g.times.size(), 1u);
    place(*player, vh::Vec3(20, 0, 0));
    // Ten seconds away would be long enough for two more increments if the countdown went on.
    step(500);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_NEAR(fill->fillAmount(), 0.02f, 1e-5f);
    place(*player, vh::Vec3(-1, 0, 1));
    g = watch(4.2);
    ASSERT_EQ(g.times.size(), 1u);
    EXPECT_NEAR(g.increments[0], 0.04f, 1e-5f) << "the growing step was kept";
    EXPECT_NEAR(fill->fillAmount(), 0.06f, 1e-5f);
}

TEST_F(Catch, AFullBarFailsTheLevelOnceAndStaysFull) {
    radius->MaxWait = 1;  // an increment every physics step
    step();
    place(*player, vh::Vec3(1, 0, 0));
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
    // 0.02 x n(n+1)/2 reaches 1 at the tenth increment.
    step(9);
    // Nine increments give 0.02 x 45 = 0.9; the tenth would make 1.1, so the 1 expected below is
    // the cap.
    EXPECT_NEAR(fill->fillAmount(), 0.9f, 1e-4f);
    EXPECT_EQ(director->failures, 0);
    step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
    EXPECT_EQ(director->failures, 1);
    EXPECT_FALSE(radius->catching);
    // The player is still inside, so these frames would fail the level again if the finished catch
    // restarted.
    step(300);
    EXPECT_EQ(director->failures, 1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
    EXPECT_TRUE(bar->activeSelf());
}

TEST_F(Catch, OtherCollidersHurryTheCountdownOnlyWhileACatchIsUnderWay) {
    vh::GameObject& crate = engine.createObject("Crate");
    crate.AddComponent<vh::Rigidbody>().isKinematic = true;
    crate.AddComponent<vh::BoxCollider>().size = vh::Vec3(0.5f);
    place(crate, vh::Vec3(-1, 1, -1));
    step(100);
    EXPECT_FLOAT_EQ(radius->wait, 0) << "nothing to hurry before the player came";
    place(*player, vh::Vec3(1, 0, 0));
    step();
    const double contact = vh::Time::time();
    // 6.2 s covers an increment after 4 s and one 2 s later; a third is due near 8 s.
    const Growth g = watch(6.2);
    ASSERT_EQ(g.times.size(), 2u);
    EXPECT_NEAR(g.times[0] - contact, 4, 0.05)
        << "the grace before the first increment is not hurried";
    EXPECT_NEAR(g.times[1] - g.times[0], 2, 0.05)
        << "two colliders count the catch down twice as fast";
}

TEST_F(Catch, ATagOfItsOwnChoosesWhoIsCaught) {
    // The fixture's player is tagged "Player", so with this tag the contact is ignored even deep
    // inside the radius.
    radius->Tag = "PlayerCar";
    step();
    place(*player, vh::Vec3(1, 0, 0));
    step(10);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FLOAT_EQ(radius->wait, 0);
}

}  // namespace
