/*
 * Covers two parts of AttackTriggerC: turning the attack point to the camera's aim, and casting a
 * skill. The aim tests place a camera and a wall and compare the attack point's forward vector
 * after a few frames. The skill tests call MagicSkill directly and then step frames with runUntil,
 * following the cast from its start, through the spawned object, to the return of control. Times
 * are compared within a frame step or two because conditions are polled once per frame.
 */
#include <gtest/gtest.h>

#include "AttackFixture.h"
#include "engine/render/Camera.h"

namespace attack_testing {
namespace {

class AimAndSkill : public AttackFixture {
protected:
    vh::GameObject& camera(vh::Vec3 at, float yaw) {
        vh::GameObject& cam = engine.createObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().setPositionAndRotation(at, vh::vmath::euler(0, yaw, 0));
        cam.AddComponent<vh::Camera>();
        return cam;
    }
};

TEST_F(AimAndSkill, RaycastAimTurnsTheAttackPointToWhatTheCameraCentreSeesElseToTheCamera) {
    vh::GameObject& cam = camera(vh::Vec3(2, 1, 0), 0);
    vh::GameObject& wall = engine.createObject("Target");
    // The box is 1 deep and centred at z = 10, so its near face is at 9.5 and the camera's centre
    // ray from (2, 1, 0) meets it at (2, 1, 9.5).
    wall.transform().setPosition(vh::Vec3(2, 1, 10));
    wall.AddComponent<vh::BoxCollider>().size = vh::Vec3(4, 2, 1);
    makePlayer([&](AttackTriggerC& a) {
        a.aimingType = AimType::Raycast;
        a.Maincam = &cam;
    });
    frames(2);
    // Measured from the attack point, not from the camera: the two stand apart, so the right
    // direction is not simply the camera's forward.
    const vh::Vec3 wanted = glm::normalize(vh::Vec3(2, 1, 9.5f) - point->transform().position());
    EXPECT_NEAR(glm::distance(point->transform().forward(), wanted), 0, 1e-3);

    engine.Destroy(wall);
    // Turned by 30 degrees so that the fallback direction differs from the one the point already
    // has; a point that merely kept its old aim would fail.
    cam.transform().setRotation(vh::vmath::euler(0, 30, 0));
    frames(3);
    EXPECT_NEAR(glm::distance(point->transform().forward(), cam.transform().forward()), 0, 1e-4);
}

TEST_F(AimAndSkill, NormalAimLeavesTheAttackPointAlone) {
    vh::GameObject& cam = camera(vh::Vec3(2, 1, 0), 40);
    makePlayer([&](AttackTriggerC& a) { a.Maincam = &cam; });
    frames(2);
    EXPECT_NEAR(glm::distance(point->transform().forward(), vh::Vec3(0, 0, 1)), 0, 1e-5);
}

class SkillCast : public AttackFixture {
protected:
    void SetUp() override {
        AttackFixture::SetUp();
        attack = &makePlayer([](AttackTriggerC& a) {
            // Only skill 0 has a clip, a template and a cost. Skill 1 serves the missing-clip case
            // below.
            a.skillAnimation = {"cast", "", ""};
            a.skillTemplates = {"ComboSwing", "", ""};
            a.manaCost = {10, 0, 0};
            a.sound.magicCastVoice = "spell";
        });
    }
    AttackTriggerC* attack = nullptr;
};

TEST_F(SkillCast, TheObjectComesWhenTheClipIsNearlyDoneAndControlReturnsAfterTheDelay) {
    attack->MagicSkill(0);
    const float start = vh::Time::time();
    EXPECT_TRUE(attack->isCasting);
    EXPECT_FALSE(motor->canControl);
    EXPECT_EQ(sounds().count("spell"), 1);
    EXPECT_EQ(clips->state("cast")->layer, 16);
    EXPECT_NEAR(attack->nextFire, start + attack->skillDelay, 1e-4);
    ASSERT_TRUE(runUntil([&] { return attack->shoot; }));
    EXPECT_NEAR(vh::Time::time() - start, 0.8f - 0.3f, kStep + 1e-4);  // clip length − 0.3
    EXPECT_EQ(objectsNamed("ComboSwing"), 1);
    ASSERT_TRUE(runUntil([&] { return !attack->isCasting; }));
    // 0.5 s until the object appears, then skillDelay until the cast ends. Each stage can
    // overshoot by one frame, hence two steps of tolerance.
    EXPECT_NEAR(vh::Time::time() - start, 0.5f + attack->skillDelay, 2 * kStep);
    EXPECT_FALSE(attack->shoot);
    EXPECT_TRUE(motor->canControl);
    EXPECT_EQ(status->mana, 100);  // the cast costs nothing
}

TEST_F(SkillCast, WithoutBulletDelayTheObjectComesAfterATenth) {
    attack->bulletDelay = false;
    attack->MagicSkill(0);
    const float start = vh::Time::time();
    ASSERT_TRUE(runUntil([&] { return attack->shoot; }));
    EXPECT_NEAR(vh::Time::time() - start, 0.1f, kStep + 1e-4);
}

TEST_F(SkillCast, TooLittleManaSilenceOrAMissingClipCastNothing) {
    struct Case {
        const char* what;
        int mana;
        bool silence;
        int skill;
    };
    // Mana equal to the cost is refused, so a cast needs more than it costs: 10 against 10 fails.
    // Each row breaks one condition and leaves the other two satisfied.
    for (const Case& k : {Case{"cost equals mana", 10, false, 0}, Case{"silenced", 100, true, 0},
                          Case{"no clip", 100, false, 1}}) {
        SCOPED_TRACE(k.what);
        status->mana = k.mana;
        status->silence = k.silence;
        attack->MagicSkill(k.skill);
        EXPECT_FALSE(attack->isCasting);
        // 40 frames of 0.02 s are 0.8 s, longer than the 0.5 s after which a real cast would have
        // spawned its object.
        frames(40);
        EXPECT_EQ(objectsNamed("ComboSwing"), 0);
        EXPECT_EQ(sounds().count("spell"), 0);
    }
    EXPECT_EQ(log.count("Please assign skill animation in Skill Animation"), 1);
    // An index beyond the three configured entries must be ignored and not read from the lists.
    attack->MagicSkill(7);
    EXPECT_FALSE(attack->isCasting);
}

}  // namespace
}  // namespace attack_testing
