/*
 * Exercises what an attack leaves in the scene (shots, damage areas, experience pickups, timed
 * objects, sub-parts) and the launcher of special attacks. The tests build objects in the
 * fixture's engine, advance it by fixed steps, then search the engine's object list for what
 * appeared or vanished. Durations are checked by looking shortly before and shortly after the
 * expected moment. The special attack tests share a joystick, a launcher and a turned spawn point,
 * and must let three seconds pass before a second launch is accepted.
 */
#include <gtest/gtest.h>

#include "AttackFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene_data/Instantiate.h"
#include "engine/ui/Joystick.h"
#include "game/player/BulletChildGetDamageC.h"
#include "game/player/BulletShotC.h"
#include "game/player/BulletStatusC.h"
#include "game/player/DamageAreaC.h"
#include "game/player/DestroyObjectC.h"
#include "game/player/GainEXPC.h"
#include "game/player/SpecialAttackC.h"

namespace attack_testing {
namespace {

using AttackObjects = AttackFixture;

// Returns the first match that is not already waiting for destruction, or null, so an object
// counts as gone as soon as its removal has been requested.
vh::GameObject* live(vh::Engine& engine, const std::string& name) {
    for (auto& o : engine.objects())
        if (o->name == name && !o->destroyPending()) return o.get();
    return nullptr;
}

// The tag is what sets one block apart from another here. The box is half a unit deep, so a block
// at z = 8 has its near face at 7.75.
vh::GameObject& wall(vh::Engine& engine, const std::string& tag, vh::Vec3 at) {
    vh::GameObject& w = engine.createObject(tag + "Block");
    w.tag = tag;
    w.transform().setPosition(at);
    w.AddComponent<vh::BoxCollider>().size = vh::Vec3(4, 4, 0.5f);
    return w;
}

TEST_F(AttackObjects, AShotFliesAlongItsOwnDirectionThroughOtherCollidersAndStopsAtAWall) {
    wall(engine, "Untagged", vh::Vec3(0, 1, 4));
    wall(engine, "Wall", vh::Vec3(0, 1, 8));
    vh::GameObject* shot = vh::Instantiate("PlayerShot", vh::Vec3(0, 1, 0), vh::Quat(1, 0, 0, 0));
    ASSERT_NE(shot, nullptr);
    // The flight to z = 8 takes about 0.4 seconds at 20 units per second. The long duration makes
    // sure that the wall ends the shot and not its timer.
    shot->GetComponent<BulletShotC>()->duration = 5;
    frames(1);
    EXPECT_TRUE(shot->GetComponent<vh::Rigidbody>()->isKinematic);
    EXPECT_EQ(shot->GetComponent<BulletShotC>()->hitEffect, "HitSpark");
    ASSERT_TRUE(runUntil([&] { return live(engine, "PlayerShot") == nullptr; }, 60));
    // Passed the plain block at z = 4, stopped at the wall at z = 8 with its hit effect.
    vh::GameObject* spark = live(engine, "HitSpark");
    ASSERT_NE(spark, nullptr);
    // The tolerance accepts 6.9 to 8.1, which covers the wall's near face and the distance covered
    // in a step, but rules out the plain block at z = 4.
    EXPECT_NEAR(spark->transform().position().z, 7.5f, 0.6f);
}

TEST_F(AttackObjects, AShotTurnedAsideFliesAsideAndIsGoneAfterItsDuration) {
    vh::GameObject* shot =
        vh::Instantiate("PlayerShot", vh::Vec3(0, 1, 0), vh::vmath::euler(0, 90, 0));
    ASSERT_NE(shot, nullptr);
    frames(10);  // ten frames of flight, the first one with its first run
    // A yaw of 90 degrees turns forward from +z to +x, so the whole distance of 20 units per
    // second over ten steps shows up in x and none in z.
    EXPECT_NEAR(shot->transform().position().x, 20 * 10 * kStep, 0.01f);
    EXPECT_NEAR(shot->transform().position().z, 0, 1e-4);
    engine.runSeconds(0.85, kStep);
    EXPECT_EQ(live(engine, "PlayerShot"), nullptr);
    // The hit effect belongs to a hit on something, so a shot that merely runs out leaves none
    // behind.
    EXPECT_EQ(live(engine, "HitSpark"), nullptr);
}

// The bystander has the same kind of controller and status as a fighter and stands in an identical
// area ten units away. Only who it is can explain why its health stays at 100.
TEST_F(AttackObjects, DamageAreaHurtsOnlyThePlayer) {
    makePlayer();
    vh::GameObject& bystander = engine.createObject("Bystander");
    bystander.transform().setPosition(vh::Vec3(10, 0.05f, 0));
    bystander.AddComponent<vh::CharacterController>().center = vh::Vec3(0, 1, 0);
    StatusC& other = bystander.AddComponent<StatusC>();
    for (vh::Vec3 at : {vh::Vec3(0, 1, 0), vh::Vec3(10, 1, 0)}) {
        vh::GameObject& area = engine.createObject("Spikes");
        area.transform().setPosition(at);
        auto& volume = area.AddComponent<vh::BoxCollider>();
        volume.size = vh::Vec3(2, 2, 2);
        volume.isTrigger = true;
        area.AddComponent<DamageAreaC>();
    }
    frames(3);
    EXPECT_EQ(status->health, 50);
    EXPECT_EQ(other.health, 100);
}

TEST_F(AttackObjects, GainExpGrantsThePlayerFoundByTag) {
    makePlayer();
    // The scroll is given no reference to the player, so it has to find one by itself during the
    // frame. The player must therefore exist before that frame runs.
    engine.createObject("Scroll").AddComponent<GainEXPC>().expGain = 30;
    frames(1);
    EXPECT_EQ(status->exp, 30);
}

TEST_F(AttackObjects, DestroyObjectRemovesItsObjectAfterItsDuration) {
    engine.createObject("Smoke").AddComponent<DestroyObjectC>();
    // The default duration is bracketed: the object is still there after 1.4 seconds and gone
    // after 1.6.
    engine.runSeconds(1.4, kStep);
    EXPECT_NE(live(engine, "Smoke"), nullptr);
    engine.runSeconds(0.2, kStep);
    EXPECT_EQ(live(engine, "Smoke"), nullptr);
}

TEST_F(AttackObjects, ASubPartHitsWithItsMastersDamageAndSide) {
    vh::GameObject& master = engine.createObject("Blast");
    auto& parent = master.AddComponent<BulletStatusC>();
    parent.totalDamage = 77;
    parent.shooterTag = "Enemy";
    vh::GameObject& part = engine.createObject("Splinter", &master.transform());
    auto& own = part.AddComponent<BulletStatusC>();
    vh::GameObject& thrower = engine.createObject("Thrower");
    parent.shooter = &thrower;
    // The part takes over its master's values when it first runs, so damage, side and shooter must
    // all be set on the master before the frame below.
    part.AddComponent<BulletChildGetDamageC>().master = &master;
    frames(1);
    EXPECT_EQ(own.totalDamage, 77);
    EXPECT_EQ(own.shooterTag, "Enemy");
    EXPECT_EQ(own.shooter.get(), &thrower);  // its hits report to the same attacker
}

// Scene for the launcher: a joystick it can freeze, two attack templates picked by the type
// number, and a spot that is moved and turned so that a wrong position or rotation shows.
class SpecialAttack : public AttackFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the objects below are created in the fixture's
        // engine.
        AttackFixture::SetUp();
        pad = &engine.createObject("Joystick");
        stick = &pad->AddComponent<vh::Joystick>();
        vh::GameObject& owner = engine.createObject("Specials");
        special = &owner.AddComponent<SpecialAttackC>();
        // The launch type is an index into this list: 0 gives the swing and 1 the shot.
        special->attackTemplates = {"ComboSwing", "PlayerShot"};
        special->joystick = pad;
        spot = &engine.createObject("Spot");
        spot->transform().setPositionAndRotation(vh::Vec3(3, 1, 3), vh::vmath::euler(0, 45, 0));
        // Lets the components have their first run before a test launches anything.
        frames(1);
    }
    vh::GameObject* pad = nullptr;
    vh::Joystick* stick = nullptr;
    SpecialAttackC* special = nullptr;
    vh::GameObject* spot = nullptr;
};

TEST_F(SpecialAttack, ALaunchFreezesTheJoystickAndBlocksAnotherForThreeSeconds) {
    special->launchAttack(1, spot, "HitSpark");
    EXPECT_EQ(stick->speed, vh::Vec2(0, 0));
    EXPECT_FALSE(special->allowAttack);
    // No frame has run since the launch, so the attack and its effect must be created within the
    // call itself.
    vh::GameObject* shot = live(engine, "PlayerShot");
    ASSERT_NE(shot, nullptr);
    EXPECT_NEAR(glm::distance(shot->transform().position(), vh::Vec3(3, 1, 3)), 0, 1e-4);
    vh::GameObject* spark = live(engine, "HitSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(glm::distance(spark->transform().position(), vh::Vec3(3, 1, 3)), 0, 1e-4);

    engine.runSeconds(2.9, kStep);
    // Counted immediately before the blocked launch, so objects that expired during the wait
    // cannot hide a new one.
    const std::size_t before = engine.objects().size();
    special->launchAttack(1, spot, "HitSpark");
    EXPECT_EQ(engine.objects().size(), before) << "blocked within three seconds";
    // This brings the total to 3.1 seconds, just past the three-second block.
    engine.runSeconds(0.2, kStep);
    EXPECT_EQ(stick->speed, vh::Vec2(80, 16));
    EXPECT_TRUE(special->allowAttack);
    special->launchAttack(1, spot, "HitSpark");
    // The first launch's spark has expired by now, so the single one found comes from the new
    // launch.
    EXPECT_EQ(objectsNamed("HitSpark"), 1);
    EXPECT_FALSE(special->allowAttack);
}

TEST_F(SpecialAttack, TypeZeroPutsTheEffectOnItsAttackAndOtherTypesSpawnNothing) {
    special->launchAttack(0, spot, "HitSpark");
    vh::GameObject* swing = live(engine, "ComboSwing");
    vh::GameObject* spark = live(engine, "HitSpark");
    ASSERT_NE(swing, nullptr);
    ASSERT_NE(spark, nullptr);
    // Compared exactly, since the effect takes its position from the swing.
    EXPECT_EQ(spark->transform().position(), swing->transform().position());
    EXPECT_NEAR(spark->transform().eulerAngles().y, 45, 1e-3);

    // Waits out the block from the first launch; otherwise type 4 would be refused for the wrong
    // reason.
    engine.runSeconds(3.1, kStep);
    const int before = static_cast<int>(engine.objects().size());
    special->launchAttack(4, spot, "HitSpark");
    EXPECT_EQ(static_cast<int>(engine.objects().size()), before);
    // A type beyond the two templates spawns nothing, yet it still counts as a launch and freezes
    // the joystick.
    EXPECT_EQ(stick->speed, vh::Vec2(0, 0));
}

TEST_F(SpecialAttack, TheButtonLaunchesAtTheScenesPointWithTheScenesEffect) {
    special->point = spot;
    special->effect = "HitSpark";
    vh::CallArgs type(1);
    type[0].i = 1;
    // Calls the method by its registered name with an integer argument. The result tells only that
    // the call was made: it is also true further down, where the method stops early.
    ASSERT_TRUE(vh::ComponentRegistry::call(*special, "Special", type));
    vh::GameObject* spark = live(engine, "HitSpark");
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(glm::distance(spark->transform().position(), vh::Vec3(3, 1, 3)), 0, 1e-4);
    EXPECT_EQ(stick->speed, vh::Vec2(0, 0));

    // Without a point the press stops before anything appears; the joystick stays free.
    engine.runSeconds(3.1, kStep);
    special->point.reset();
    const std::size_t before = engine.objects().size();
    vh::ScopedLogRecorder log;
    ASSERT_TRUE(vh::ComponentRegistry::call(*special, "Special", type));
    EXPECT_EQ(log.count("MissingReference: Specials/SpecialAttackC.Special stopped: the attack's "
                        "point is not set"),
              1);
    EXPECT_EQ(engine.objects().size(), before);
    EXPECT_EQ(stick->speed, vh::Vec2(80, 16));
}

TEST_F(SpecialAttack, TheAttacksAnimationPlaysWhenItHasOne) {
    vh::GameObject& body = engine.createObject("Body");
    auto& animator = body.AddComponent<vh::Animator>();
    animator.setController(stillController({"Idle", "Smash"}));
    special->anim = &animator;
    // Animations are looked up by the same index as the templates, so type 1 moves the animator to
    // Smash while type 0 leaves it in Idle.
    special->animations = {"", "Smash"};
    special->launchAttack(0, spot, "HitSpark");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
    engine.runSeconds(3.1, kStep);
    special->launchAttack(1, spot, "HitSpark");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Smash");
}

}  // namespace
}  // namespace attack_testing
