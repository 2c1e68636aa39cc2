// The enemy pointer (searches once a second, points at the nearest "Enemy",
// hides its arrow when there is none) and the player-facing target.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/adversaries/Target.h"
#include "game/adversaries/lookAt.h"
#include "game/props/lookAt.h"

namespace {

constexpr float kFramePointers = 1.0f / 60;

class Pointer : public ::testing::Test {
protected:
    // Declared before the engine and so destroyed after it, which keeps the recorder in place
    // while the engine is torn down.
    vh::ScopedLogRecorder log;
    vh::Engine engine;
    vh::GameObject& pointerObject = engine.createObject("Pointer");
    vh::GameObject& arrow = engine.createObject("Arrow", &pointerObject.transform());
    Pemrik::lookAt* pointer = nullptr;

    void SetUp() override {
        pointer = &pointerObject.AddComponent<Pemrik::lookAt>();
        pointer->arrow = &arrow;
    }
    vh::GameObject& enemyAt(vh::Vec3 at, const char* name = "Enemy") {
        vh::GameObject& e = engine.createObject(name);
        e.tag = "Enemy";
        e.transform().setPosition(at);
        return e;
    }
    // In degrees about the y axis: 0 faces +z, 90 faces +x and 180 faces -z.
    float yaw() const { return pointerObject.transform().eulerAngles().y; }
};

TEST_F(Pointer, RegisteredForScenesUnderItsGameName) {
    const vh::ComponentClassInfo* pointer = vh::ComponentRegistry::instance().find("Pemrik.lookAt");
    ASSERT_NE(pointer, nullptr);
    EXPECT_NE(vh::ComponentRegistry::instance().findMethod("Pemrik.lookAt", "FindEnemy"), nullptr);
    // Two classes are called lookAt, so a name that resolves is not enough: an instance is made
    // and cast to prove which class stands behind it.
    EXPECT_NE(dynamic_cast<Pemrik::lookAt*>(pointer->make().get()), nullptr);
    // The props' facing helper keeps the plain name.
    const vh::ComponentClassInfo* facing = vh::ComponentRegistry::instance().find("lookAt");
    ASSERT_NE(facing, nullptr);
    EXPECT_NE(dynamic_cast<::lookAt*>(facing->make().get()), nullptr);
}

TEST_F(Pointer, WithoutEnemiesTheArrowIsHiddenWithinASecond) {
    engine.runSeconds(1, kFramePointers);
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Pointer, PointsAtTheNearestEnemyTiesGoingToTheFirst) {
    enemyAt({10, 0, 0}, "Far");
    enemyAt({0, 0, 3}, "First");
    enemyAt({0, 0, -3}, "Second");  // as near: the first found wins
    // The distances are 10, 3 and 3. First and Second lie on opposite sides, so the yaw tells them
    // apart too: 0 for First, 180 for Second.
    engine.frame(kFramePointers);
    EXPECT_TRUE(arrow.activeSelf());
    EXPECT_EQ(pointer->FindClosestByTag("Enemy")->name, "First");
    EXPECT_NEAR(yaw(), 0, 1e-3f);

    // Only one unit away, so it would win over First at three units if the search looked at
    // inactive objects.
    vh::GameObject& hidden = enemyAt({-1, 0, 0}, "Inactive");
    hidden.SetActive(false);
    EXPECT_EQ(pointer->FindClosestByTag("Enemy")->name, "First") << "inactive ones do not count";
    EXPECT_EQ(pointer->FindClosestByTag("Nobody"), nullptr);
}

TEST_F(Pointer, SearchesOnlyOnceASecond) {
    vh::GameObject& e = enemyAt({0, 0, 5});
    engine.frame(kFramePointers);
    EXPECT_FLOAT_EQ(pointer->nextFire, 1);
    e.transform().setPosition({5, 0, 0});
    // No search falls in this stretch, which ends near 0.92 s with the next one due at 1 s. The
    // 0.15 s after it carries the clock past that mark.
    engine.runSeconds(0.9, kFramePointers);
    EXPECT_NEAR(yaw(), 0, 1e-3f) << "still facing where the enemy was";
    engine.runSeconds(0.15, kFramePointers);
    EXPECT_NEAR(yaw(), 90, 1e-3f);

    engine.Destroy(e);
    // The next search is due at 2 s. This stops near 1.57 s with the arrow still up, and the 0.6 s
    // after it goes past the mark.
    engine.runSeconds(0.5, kFramePointers);
    EXPECT_TRUE(arrow.activeSelf());
    engine.runSeconds(0.6, kFramePointers);
    EXPECT_FALSE(arrow.activeSelf());
    enemyAt({0, 0, -4});
    engine.runSeconds(1, kFramePointers);
    EXPECT_TRUE(arrow.activeSelf()) << "shown again once one is found";
}

TEST_F(Pointer, ALateStartCatchesUpOnConsecutiveFrames) {
    // nextFire stays at 0 while the component is disabled, and a search moves it on by one second
    // from its own value, not from the current time. Enabled at 3.5 s, it needs four frames in a
    // row, through 1, 2, 3 and 4, to get ahead of the clock.
    pointer->setEnabled(false);
    engine.runSeconds(3.5, kFramePointers);
    pointer->setEnabled(true);
    engine.runFrames(3, kFramePointers);
    EXPECT_FLOAT_EQ(pointer->nextFire, 3);
    engine.frame(kFramePointers);
    EXPECT_FLOAT_EQ(pointer->nextFire, 4);
    engine.frame(kFramePointers);
    EXPECT_FLOAT_EQ(pointer->nextFire, 4) << "caught up";
}

TEST_F(Pointer, AMissingArrowStopsTheSearchWithALine) {
    pointer->arrow = nullptr;
    enemyAt({0, 0, 5});
    engine.frame(kFramePointers);
    EXPECT_EQ(log.lines().size(), 1u);
}

// --- facing the player ---------------------------------------------------------

TEST(Target, FacesTheLastActivePlayerFound) {
    vh::Engine engine;
    // Taking the first player would give a yaw of 0 and taking the inactive one 270, so 90 can
    // only come from PlayerB.
    for (auto [name, at, active] : {std::tuple{"PlayerA", vh::Vec3(0, 0, 5), true},
                                    std::tuple{"PlayerB", vh::Vec3(5, 0, 0), true},
                                    std::tuple{"PlayerC", vh::Vec3(-5, 0, 0), false}}) {
        vh::GameObject& p = engine.createObject(name);
        p.tag = "Player";
        p.transform().setPosition(at);
        p.SetActive(active);
    }
    vh::GameObject& sign = engine.createObject("Sign");
    Target& target = sign.AddComponent<Target>();
    engine.frame(kFramePointers);
    ASSERT_TRUE(target.player);
    EXPECT_EQ(target.player->name, "PlayerB");
    EXPECT_NEAR(sign.transform().eulerAngles().y, 90, 1e-3f);

    target.player->transform().setPosition({0, 0, -5});
    engine.frame(kFramePointers);
    EXPECT_NEAR(sign.transform().eulerAngles().y, 180, 1e-3f) << "follows it every frame";
}

TEST(Target, WithoutAPlayerItHoldsStill) {
    vh::ScopedLogRecorder log;
    vh::Engine engine;
    vh::GameObject& sign = engine.createObject("Sign");
    // Any turn will do as long as it is not 0, so that a reset to the default would show.
    sign.transform().setEulerAngles({0, 33, 0});
    sign.AddComponent<Target>();
    engine.runFrames(3, kFramePointers);
    EXPECT_NEAR(sign.transform().eulerAngles().y, 33, 1e-3f);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
