#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace vh {
namespace {

using test::HookLog;

// A 2 x 2 x 2 trigger volume at the origin and a movement capsule beside it.
class TriggerEvents : public ::testing::Test {
protected:
    Engine engine;
    GameObject& volume = test::box(engine, "Volume", Vec3(0, 0, 0), Vec3(2), true);
    GameObject& player = test::capsule(engine, "Player", Vec3(5, 0, 0));
    HookLog& volumeLog = volume.AddComponent<HookLog>();
    HookLog& playerLog = player.AddComponent<HookLog>();

    void step() { engine.frame(TimeState::kFixedStep); }
};

TEST_F(TriggerEvents, EnterStayExitAcrossSteps) {
    step();
    EXPECT_TRUE(volumeLog.events.empty());

    player.transform().setPosition(Vec3(1.2f, 0, 0));  // capsule radius 0.5 reaches x = 0.7
    step();
    EXPECT_EQ(volumeLog.events, std::vector<std::string>{"Enter:Player"});
    EXPECT_EQ(playerLog.events, std::vector<std::string>{"Enter:Volume"});

    step();
    EXPECT_EQ(volumeLog.count("Stay:Player"), 1);
    EXPECT_EQ(playerLog.count("Stay:Volume"), 1);

    player.transform().setPosition(Vec3(1.6f, 0, 0));  // 0.1 clear of the face
    step();
    EXPECT_EQ(volumeLog.events.back(), "Exit:Player");
    EXPECT_EQ(playerLog.events.back(), "Exit:Volume");
    EXPECT_EQ(volumeLog.count("Enter:Player"), 1);
}

TEST_F(TriggerEvents, MovingWithMoveEntersTheVolume) {
    step();
    auto* cc = player.GetComponent<CharacterController>();
    for (int i = 0; i < 30 && volumeLog.events.empty(); ++i) {
        cc->Move(Vec3(-0.2f, 0, 0));
        step();
    }
    EXPECT_EQ(volumeLog.count("Enter:Player"), 1);
    EXPECT_EQ(playerLog.count("Enter:Volume"), 1);
    EXPECT_TRUE(playerLog.bumps.empty()) << "a trigger does not block";
}

TEST_F(TriggerEvents, DeactivatedVolumeEndsOverlapSilentlyAndReentersOnReturn) {
    player.transform().setPosition(Vec3(0.5f, 0, 0));
    step();
    ASSERT_EQ(playerLog.count("Enter:Volume"), 1);

    volume.SetActive(false);
    step();
    step();
    EXPECT_EQ(playerLog.count("Exit:Volume"), 0);
    EXPECT_EQ(volumeLog.count("Exit:Player"), 0);

    volume.SetActive(true);
    step();
    EXPECT_EQ(playerLog.count("Enter:Volume"), 2);
    EXPECT_EQ(volumeLog.count("Enter:Player"), 2);
}

// Object-table slots are reused in the order they were freed, so what earlier
// scenes made and destroyed must not change the order a level's events come in.
TEST_F(TriggerEvents, SameStepEntriesComeInTheOrderTheVolumesWereMade) {
    std::vector<std::unique_ptr<Object>> spare(40);
    for (auto& o : spare) o = std::make_unique<Object>();
    spare.clear();
    test::box(engine, "First", Vec3(0, 0, 4), Vec3(2), true);
    test::box(engine, "Second", Vec3(0, 0, 4), Vec3(2), true);
    player.transform().setPosition(Vec3(0, 0, 4));
    step();
    EXPECT_EQ(playerLog.events, (std::vector<std::string>{"Enter:First", "Enter:Second"}));
}

TEST_F(TriggerEvents, DisabledOrDestroyedSideGivesNoExit) {
    player.transform().setPosition(Vec3(0.5f, 0, 0));
    step();
    volume.GetComponent<BoxCollider>()->setEnabled(false);
    step();
    EXPECT_EQ(playerLog.count("Exit:Volume"), 0);
    volume.GetComponent<BoxCollider>()->setEnabled(true);
    step();
    EXPECT_EQ(playerLog.count("Enter:Volume"), 2);

    engine.Destroy(player);
    step();
    step();
    EXPECT_EQ(volumeLog.count("Exit:Player"), 0);
    EXPECT_EQ(engine.system<PhysicsWorld>().touchingPairs(), 0u);
}

TEST_F(TriggerEvents, NeedsABodyOnOneSide) {
    // A plain static box inside the volume: neither has a body.
    GameObject& crate = test::box(engine, "Crate", Vec3(0, 0, 0), Vec3(0.5f));
    auto& crateLog = crate.AddComponent<HookLog>();
    step();
    step();
    EXPECT_TRUE(crateLog.events.empty());
    EXPECT_EQ(volumeLog.count("Enter:Crate"), 0);

    // A kinematic body makes it count.
    crate.AddComponent<Rigidbody>().isKinematic = true;
    step();
    EXPECT_EQ(crateLog.count("Enter:Volume"), 1);
    EXPECT_EQ(volumeLog.count("Enter:Crate"), 1);
}

TEST_F(TriggerEvents, ExactContactNotBoundsOverlap) {
    // A sphere trigger: the capsule's bounds corner overlaps its bounds, the shapes do not.
    GameObject& orb = engine.createObject("Orb");
    orb.transform().setPosition(Vec3(10, 0, 10));
    orb.AddComponent<SphereCollider>().isTrigger = true;
    auto& orbLog = orb.AddComponent<HookLog>();
    // Diagonal offset: the bounds overlap, and Bullet keeps near-miss points within
    // its margin, but the shapes are 0.005 apart.
    player.transform().setPosition(Vec3(10.7107f, 0, 10.7107f));  // 0.005 apart
    step();
    EXPECT_TRUE(orbLog.events.empty());
    player.transform().setPosition(Vec3(10.6f, 0, 10.6f));  // 0.85 apart: overlapping
    step();
    EXPECT_EQ(orbLog.count("Enter:Player"), 1);
}

// Deactivates the other side as soon as it hears of it.
class Deactivator : public Component {
    VH_COMPONENT(Deactivator)
public:
    void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(TriggerEvents, HookThatDeactivatesTheOtherSideStopsItsDelivery) {
    volume.AddComponent<Deactivator>();
    player.AddComponent<Deactivator>();
    player.transform().setPosition(Vec3(0.5f, 0, 0));
    step();
    // Whichever side heard first switched the other off before its turn.
    EXPECT_EQ(volumeLog.count("Enter:Player") + playerLog.count("Enter:Volume"), 1);
    EXPECT_NE(volume.activeSelf(), player.activeSelf());
}

// Throws a missing reference in its hook: the guard logs and the other side still hears.
class BrokenHook : public Component {
    VH_COMPONENT(BrokenHook)
public:
    Ref<GameObject> target;
    void OnTriggerEnter(Collider&) override { target->SetActive(false); }
};

TEST_F(TriggerEvents, MissingReferenceInAHookIsContained) {
    ScopedLogRecorder log;
    volume.AddComponent<BrokenHook>();
    player.transform().setPosition(Vec3(0.5f, 0, 0));
    step();
    EXPECT_EQ(playerLog.count("Enter:Volume"), 1);
    EXPECT_EQ(volumeLog.count("Enter:Player"), 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Volume/BrokenHook.OnTriggerEnter"), std::string::npos)
        << log.lines()[0];
}

}  // namespace
}  // namespace vh
