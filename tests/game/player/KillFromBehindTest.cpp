/*
 * Checks the kill from behind, from the stored guardian to the delayed cry. EnemyManager holds the
 * guardian in static state; a press of the kill button reads it, hides the button, switches off
 * the guardian's capsule, places the player and starts an animation on both bodies. The guardian
 * therefore has to be stored before the press. Without one the press stops after hiding the button
 * and logs what was missing.
 */
#include <gtest/gtest.h>

#include "AttackFixture.h"
#include "engine/core/Reflection.h"
#include "engine/physics/CapsuleCollider.h"

namespace attack_testing {
namespace {

class KillFromBehind : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        killButton = &engine.createObject("KillButton");
        attack = &makePlayer([&](AttackTriggerC& a) { a.m_KillButton = killButton; });
        bodyAnimator = &player->AddComponent<vh::Animator>();
        bodyAnimator->setController(stillController({"Idle", "behind"}));
        player->AddComponent<BodyAnimationC>();
        guardian = &engine.createObject("Vossa");
        guardian->tag = "Enemy2";
        guardian->transform().setPositionAndRotation(vh::Vec3(6, 0, 4),
                                                     vh::vmath::euler(0, 135, 0));
        guardianCapsule = &guardian->AddComponent<vh::CapsuleCollider>();
        guardianAnimator = &guardian->AddComponent<vh::Animator>();
        guardianAnimator->setController(stillController({"Walk", "No"}));
        frames(1);
    }
    // The kill button's press goes through the guard, as a button handler does.
    void pressKill() {
        // Returns true even when the guard stops the method, so the tests without a guardian look
        // for the log line instead.
        ASSERT_TRUE(vh::ComponentRegistry::call(*attack, "KillEnemyFromBehind", {}));
    }

    AttackTriggerC* attack = nullptr;
    vh::GameObject* killButton = nullptr;
    vh::GameObject* guardian = nullptr;
    vh::CapsuleCollider* guardianCapsule = nullptr;
    vh::Animator* bodyAnimator = nullptr;
    vh::Animator* guardianAnimator = nullptr;
};

TEST_F(KillFromBehind, ThePlayerStepsBehindTheGuardianAndBothPlayTheKill) {
    EnemyManager::setEnemy(guardian);
    pressKill();
    EXPECT_FALSE(killButton->activeSelf());
    EXPECT_FALSE(guardianCapsule->enabled());
    // The guardian stands at (6, 0, 4) and the player lands at z 4.5: the half unit runs along the
    // world's z axis, whatever the guardian's yaw. The player does take over that yaw of 135
    // degrees.
    EXPECT_NEAR(glm::distance(player->transform().position(), vh::Vec3(6, 0, 4.5f)), 0, 1e-4);
    EXPECT_NEAR(player->transform().eulerAngles().y, 135, 1e-3);
    EXPECT_EQ(bodyAnimator->GetCurrentAnimatorStateInfo(0).name, "behind");
    EXPECT_EQ(guardianAnimator->GetCurrentAnimatorStateInfo(0).name, "No");
    EXPECT_TRUE(log.contains("Vossa"));
    // The cry is due about two seconds after the press: none by 1.9 s, exactly one by 2.1 s.
    engine.runSeconds(1.9, kStep);
    EXPECT_EQ(sounds().count("ouch"), 0);
    engine.runSeconds(0.2, kStep);
    EXPECT_EQ(sounds().count("ouch"), 1);
}

// The press's guard names what it lacks.
constexpr const char* kNoGuardian =
    "MissingReference: Player/AttackTriggerC.KillEnemyFromBehind stopped: EnemyManager.mEnemy "
    "(the guardian in contact) is not set";

TEST_F(KillFromBehind, APressWithoutAStoredGuardianOnlyHidesTheButton) {
    const vh::Vec3 before = player->transform().position();
    // Hides the fixture's recorder of the same name, so the count covers only what is logged from
    // here on.
    vh::ScopedLogRecorder log;
    pressKill();
    EXPECT_EQ(log.count(kNoGuardian), 1);
    EXPECT_FALSE(killButton->activeSelf());
    EXPECT_TRUE(guardianCapsule->enabled());
    EXPECT_EQ(player->transform().position(), before);
    EXPECT_EQ(bodyAnimator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    // Runs past the two seconds after which a successful kill is heard.
    engine.runSeconds(2.5, kStep);
    EXPECT_EQ(sounds().count("ouch"), 0);
}

TEST_F(KillFromBehind, AGuardianGoneSinceTheContactReadsAsNone) {
    EnemyManager::setEnemy(guardian);
    // removeEnemy is not called: destroying the object is enough for getEnemy to return null, and
    // the press then behaves as if no guardian had been stored.
    engine.Destroy(*guardian);
    frames(1);
    EXPECT_EQ(EnemyManager::getEnemy(), nullptr);
    const vh::Vec3 before = player->transform().position();
    vh::ScopedLogRecorder log;
    pressKill();
    EXPECT_EQ(log.count(kNoGuardian), 1);
    EXPECT_EQ(player->transform().position(), before);
}

// The enemy and the instance flag are separate static values, each with its own setter and
// remover. Both are cleared here, so nothing stays behind for other tests.
TEST(EnemyManagerRegistry, SetReadAndClearTheEnemyAndTheInstanceFlag) {
    vh::Engine engine;
    vh::GameObject& vossa = engine.createObject("Vossa");
    EnemyManager::setEnemy(&vossa);
    EXPECT_EQ(EnemyManager::getEnemy(), &vossa);
    EnemyManager::removeEnemy();
    EXPECT_EQ(EnemyManager::getEnemy(), nullptr);
    EnemyManager::makeInstance();
    EXPECT_TRUE(EnemyManager::isInstanceExits());
    EnemyManager::removeInstance();
    EXPECT_FALSE(EnemyManager::isInstanceExits());
}

}  // namespace
}  // namespace attack_testing
