/*
 * Checks what happens when a fighter's health runs out: the body left behind, the lost level, the
 * count of required kills and the removal of the object. Some tests call the status directly and
 * others go through the registry, so that a step that stops partway is logged as it is in play.
 * The kill count is static, so the exact values expected here need it to be 0 when each test
 * begins. A dead fighter stays usable until the frame ends, so its fields are read before the next
 * step.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/core/Reflection.h"

namespace combat_testing {
namespace {

// Has to match the logged text word for word, or the counts below find nothing.
constexpr const char* kNoBody = "This Object didn't assign the Death Body";

class StatusDeath : public CombatFixture {
protected:
    // Creates the director on first use and returns the same one afterwards, so tests without a
    // director have none in the scene.
    FailCountingDirector& director() {
        if (!director_)
            director_ = &engine.createObject("LevelManager").AddComponent<FailCountingDirector>();
        return *director_;
    }
    // Runs the damage call the way an attack object's hook would: through the guard.
    void hit(StatusC& s, int amount) {
        vh::CallArgs args(2);
        args[0].i = amount;
        args[1].i = 0;
        ASSERT_TRUE(vh::ComponentRegistry::call(s, "OnDamage", args));
    }
    FailCountingDirector* director_ = nullptr;
};

TEST_F(StatusDeath, FatalHitEmptiesHealthDiesOnceAndLaterHitsChangeNothing) {
    StatusC& s = fighter("Bully", "Enemy");
    s.health = 5;
    s.requireCount = true;
    // A hit exactly equal to the health is already fatal.
    EXPECT_EQ(s.OnDamage(5, 0), "5");
    EXPECT_EQ(s.health, 0);
    EXPECT_TRUE(s.dead);
    // Later hits of the same frame report their amount and count nothing again.
    EXPECT_EQ(s.OnDamage(40, 0), "40");
    EXPECT_EQ(s.OnMagicDamage(7, 0), "7");
    EXPECT_EQ(s.health, 0);
    EXPECT_EQ(LevelObjectsController::mPeople, 1);
    // No body name was set, so the death logs this message; a second death would log it again.
    EXPECT_EQ(log.count(kNoBody), 1);
    step(1);
    EXPECT_EQ(engine.find("Bully", true), nullptr);  // removed at the end of the frame
}

TEST_F(StatusDeath, OverkillStopsAtZero) {
    StatusC& s = fighter("Bully", "Enemy");
    // The text reports the full hit even though health falls only to 0.
    EXPECT_EQ(s.OnDamage(350, 0), "350");
    EXPECT_EQ(s.health, 0);
}

TEST_F(StatusDeath, EnemyLeavesItsBodyWhereItDiedAndTheLevelGoesOn) {
    StatusC& s = fighter("Bully", "Enemy", vh::Vec3(3, 0, 4));
    // A yaw other than 0 shows that the body takes over the rotation as well as the position.
    s.transform().setRotation(vh::vmath::euler(0, 90, 0));
    s.deathBody = "DeathBodyEnemy";
    s.levelManager = &director();
    // Called directly, without a hit that empties the health first.
    s.Death();
    vh::GameObject* body = live("DeathBodyEnemy");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(glm::distance(body->transform().position(), vh::Vec3(3, 0, 4)), 0, 1e-5);
    EXPECT_NEAR(body->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(director().fails, 0);
    EXPECT_EQ(LevelObjectsController::mPeople, 0);  // not a required kill
    EXPECT_FALSE(log.contains(kNoBody));
}

TEST_F(StatusDeath, PlayerDeathLeavesTheBodyAndLosesTheLevelOnce) {
    StatusC& s = fighter("Player", "Player", vh::Vec3(1, 0, 2));
    s.deathBody = "DeathBodyPlayer";
    s.levelManager = &director();
    s.health = 10;
    hit(s, 50);
    // Lands in the same frame, while the object still exists. It must not leave a second body or
    // lose the level twice.
    hit(s, 50);
    EXPECT_EQ(objectsNamed("DeathBodyPlayer"), 1);
    EXPECT_EQ(director().fails, 1);
    step(1);
    EXPECT_EQ(engine.find("Player", true), nullptr);
}

TEST_F(StatusDeath, PlayerWithoutBodyDiesWithoutLosingTheLevelButStillCounts) {
    StatusC& s = fighter("Player", "Player");
    s.levelManager = &director();
    s.requireCount = true;
    s.health = 1;
    hit(s, 10);
    EXPECT_TRUE(s.dead);
    // The level is lost only once a body was left, while the kill count does not depend on one.
    EXPECT_EQ(director().fails, 0);
    EXPECT_EQ(log.count(kNoBody), 1);
    EXPECT_EQ(LevelObjectsController::mPeople, 1);
}

TEST_F(StatusDeath, PlayerWithBodyButNoDirectorStopsAfterTheBody) {
    StatusC& s = fighter("Player", "Player");
    s.deathBody = "DeathBodyPlayer";
    // levelManager stays unset on purpose. The body comes first, then the director, then the
    // count, so stopping at the director leaves a body and a count of 0.
    s.requireCount = true;
    s.health = 1;
    hit(s, 10);
    EXPECT_EQ(objectsNamed("DeathBodyPlayer"), 1);
    EXPECT_EQ(LevelObjectsController::mPeople, 0);  // the kill is not counted
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("levelManager"), std::string::npos) << log.lines()[0];
    step(1);
    EXPECT_EQ(engine.find("Player", true), nullptr);  // it is gone all the same
}

TEST_F(StatusDeath, EveryRequiredDeathCountsTowardTheObjective) {
    for (int i = 0; i < 3; ++i) {
        StatusC& s = fighter("Bully" + std::to_string(i), "Enemy");
        // Leaves out the middle one, so fighters 0 and 2 give the count of 2 while all three leave
        // bodies.
        s.requireCount = i != 1;
        s.deathBody = "DeathBodyEnemy";
        s.OnDamage(500, 0);
    }
    EXPECT_EQ(LevelObjectsController::mPeople, 2);
    EXPECT_EQ(objectsNamed("DeathBodyEnemy"), 3);
}

}  // namespace
}  // namespace combat_testing
