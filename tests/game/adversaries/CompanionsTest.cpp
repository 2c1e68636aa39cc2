// Friends, pets and the summoning projectile: the friend halts within a unit of
// its point, the pet eats on cue, casting twice leaves exactly one pet following
// its caster, and the kit's companion AI walks after its master.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/scene_data/Instantiate.h"
#include "game/adversaries/FriendController.h"
#include "game/adversaries/PetController.h"
#include "game/adversaries/SpawnPetC.h"
#include "game/kit/CompanionAIC.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/BulletStatusC.h"
#include "game/player/StatusC.h"

namespace {

constexpr float kFrameCompanions = 1.0f / 60;

bool anyLineHas(const vh::ScopedLogRecorder& log, const std::string& part) {
    for (const std::string& line : log.lines())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// Builds a controller with just the parameter under test and one layer whose sole state is Idle.
// No transition is added that could consume a trigger before the test reads it.
std::shared_ptr<vh::AnimatorController> controllerWith(const vh::AnimatorParameter& parameter) {
    auto c = std::make_shared<vh::AnimatorController>();
    c->parameters.push_back(parameter);
    c->layers.emplace_back();
    c->layers.back().states.push_back({"Idle", 1, true});
    return c;
}

class Companions : public ::testing::Test {
protected:
    // Declared ahead of the engine, so it is constructed first and destroyed last, and the
    // engine's whole life falls within the recording.
    vh::ScopedLogRecorder log;
    vh::Engine engine;

    void SetUp() override {
        const char* src = std::getenv("VH_SOURCE_DIR");
        vh::LoadError error;
        // Instantiating "PetSummon" needs the open content library. Without VH_SOURCE_DIR the
        // folder is looked for under the working directory, and a failure here makes gtest skip
        // the test body.
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(
            std::filesystem::path(src ? src : ".") / "content", error))
            << error.message();
    }
};

// --- the friend -----------------------------------------------------------

class Friend : public Companions {
protected:
    // These references are initialised in declaration order, after the engine in the base class,
    // so buddy has to stand before model, which takes its transform as parent.
    vh::GameObject& point = engine.createObject("StopHere");
    vh::GameObject& buddy = engine.createObject("Friend");
    vh::GameObject& model = engine.createObject("FriendModel", &buddy.transform());
    vh::Animator* animator = nullptr;
    FriendController* walker = nullptr;

    void SetUp() override {
        Companions::SetUp();
        point.transform().setPosition({0, 0, 10});
        animator = &model.AddComponent<vh::Animator>();
        animator->setController(controllerWith({"walk", vh::AnimatorParameterType::Bool}));
        walker = &buddy.AddComponent<FriendController>();
        walker->m_StoppingPoint = &point;
    }
};

TEST_F(Friend, WalksUntilWithinAUnitThenHaltsForGood) {
    engine.frame(kFrameCompanions);
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_EQ(walker->stopPoint, vh::Vec3(0, 0, 10));
    EXPECT_FLOAT_EQ(walker->RMDist, 10);

    // The limit is strict: at z 9 the distance is 1 and it goes on, at 9.05 it is 0.95 and it
    // halts.
    buddy.transform().setPosition({0, 0, 9});  // exactly 1 unit: still walking
    engine.frame(kFrameCompanions);
    EXPECT_TRUE(walker->walking);
    EXPECT_TRUE(walker->enabled());

    buddy.transform().setPosition({0, 0, 9.05f});
    engine.frame(kFrameCompanions);
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_FALSE(walker->walking);
    EXPECT_FALSE(walker->enabled());

    point.transform().setPosition({0, 0, 50});  // the point was read once
    // The point is now about 41 units away, but the component switched itself off on arrival, so
    // it does not set out again.
    engine.runFrames(5, kFrameCompanions);
    EXPECT_FALSE(walker->walking);
}

TEST_F(Friend, StartingAtItsPointItStopsOnTheFirstFrame) {
    // 0.3 across and 0.4 along make 0.5 units, already inside the limit. The first frame sets walk
    // and clears it again before the test looks.
    buddy.transform().setPosition({0.3f, 0, 9.6f});
    engine.frame(kFrameCompanions);
    EXPECT_FALSE(walker->walking);
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_FALSE(walker->enabled());
}

TEST_F(Friend, WithoutAStoppingPointItWalksOnAndSaysWhy) {
    walker->m_StoppingPoint = nullptr;
    buddy.transform().setPosition({0, 0, 5});  // away from the unset point's origin
    engine.runFrames(3, kFrameCompanions);
    EXPECT_TRUE(animator->GetBool("walk")) << "the steps before the missing point stay done";
    EXPECT_TRUE(walker->walking);
    // Three frames but one line: the stop happens in Start, which runs once, and the later updates
    // do not repeat it.
    EXPECT_EQ(
        log.count(
            "MissingReference: Friend/FriendController.Start stopped: m_StoppingPoint is not set"),
        1);
}

// --- the pet's meal --------------------------------------------------------

TEST_F(Companions, ThePetEatsOnCue) {
    vh::GameObject& pet = engine.createObject("Pet");
    vh::Animator& animator =
        engine.createObject("PetModel", &pet.transform()).AddComponent<vh::Animator>();
    animator.setController(controllerWith({"eating", vh::AnimatorParameterType::Trigger}));
    PetController& eater = pet.AddComponent<PetController>();
    engine.frame(kFrameCompanions);
    EXPECT_FALSE(animator.isTriggerSet("eating"));
    // The method is called by name through the registry, and the trigger is read before another
    // frame runs.
    ASSERT_TRUE(vh::ComponentRegistry::call(eater, "Eating", {}));
    EXPECT_TRUE(animator.isTriggerSet("eating"));
}

// --- summoning ---------------------------------------------------------------

class Summoning : public Companions {
protected:
    vh::GameObject& caster = engine.createObject("Player");
    AttackTriggerC* attacks = nullptr;

    void SetUp() override {
        Companions::SetUp();
        caster.tag = "Player";
        caster.transform().setPosition(
            {3, 0, 5});  // near the casts, so the pets wait where they appear
        caster.transform().setEulerAngles({0, 45, 0});
        caster.AddComponent<StatusC>();
        attacks = &caster.AddComponent<AttackTriggerC>();
        attacks->setEnabled(false);  // only its pet slot matters here
        engine.frame(kFrameCompanions);
    }
    // Casts the pet skill as the attack component does: made, set up, then first run.
    vh::GameObject* cast(vh::Vec3 at) {
        vh::GameObject* projectile = vh::Instantiate("PetSummon", at, vh::Quat(1, 0, 0, 0));
        if (!projectile) return nullptr;
        // Setting() hands over the caster and must come before the frame, because the projectile
        // summons in its first run. By the next frame the projectile is gone, so a caller should
        // use the returned pointer just as a sign that it was made.
        projectile->GetComponent<BulletStatusC>()->Setting(10, 10, "Player", &caster);
        engine.frame(kFrameCompanions);
        return projectile;
    }
    std::vector<vh::GameObject*> pets() const {
        std::vector<vh::GameObject*> out;
        // Objects waiting to be destroyed are still in the engine's list, so they are left out to
        // count living pets.
        for (auto& o : engine.objects())
            if (o->GetComponent<CompanionAIC>() && !o->destroyPending()) out.push_back(o.get());
        return out;
    }
};

TEST_F(Summoning, APetAppearsAboveTheProjectileFollowingTheCaster) {
    vh::GameObject* projectile = cast({3, 1, 4});
    ASSERT_NE(projectile, nullptr);
    auto made = pets();
    ASSERT_EQ(made.size(), 1u);
    vh::GameObject& pet = *made[0];
    EXPECT_EQ(attacks->pet.get(), &pet);
    EXPECT_EQ(pet.GetComponent<CompanionAIC>()->master.get(), &caster);
    // The cast was at height 1, so the pet stands 0.3 above the projectile.
    EXPECT_NEAR(pet.transform().position().y, 1.3f, 1e-5f);
    EXPECT_NEAR(pet.transform().position().x, 3, 1e-5f);
    EXPECT_NEAR(pet.transform().eulerAngles().y, 45, 1e-3f) << "the caster's rotation";
    engine.frame(kFrameCompanions);
    bool projectileLeft = true;
    for (auto& o : engine.objects())
        if (o->name == "PetSummon") projectileLeft = false;
    EXPECT_TRUE(projectileLeft);
}

TEST_F(Summoning, CastingTwiceLeavesExactlyOnePet) {
    cast({3, 0, 2});
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    vh::Ref<vh::GameObject> first = attacks->pet;
    ASSERT_TRUE(first);
    cast({3, 0, 6});
    // The second cast kills the first pet; one more frame completes its removal.
    engine.frame(kFrameCompanions);
    EXPECT_FALSE(first) << "the first pet died";
    auto left = pets();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(attacks->pet.get(), left[0]);
    EXPECT_NEAR(left[0]->transform().position().z, 6, 1e-5f);
    // The pet template leaves no body behind, which its status says.
    EXPECT_TRUE(log.contains("This Object didn't assign the Death Body"));
}

TEST_F(Summoning, TwoCastsInOneFrameStillLeaveOnePet) {
    // Both projectiles are ready before either has run, so the second summons while the slot holds
    // a pet made in that same frame. One death line means that a single pet was replaced, not both
    // or neither.
    for (vh::Vec3 at : {vh::Vec3(0, 0, 2), vh::Vec3(0, 0, 4)}) {
        vh::GameObject* p = vh::Instantiate("PetSummon", at, vh::Quat(1, 0, 0, 0));
        ASSERT_NE(p, nullptr);
        p->GetComponent<BulletStatusC>()->Setting(10, 10, "Player", &caster);
    }
    engine.frame(kFrameCompanions);
    engine.frame(kFrameCompanions);
    EXPECT_EQ(pets().size(), 1u);
    EXPECT_EQ(log.count("This Object didn't assign the Death Body"), 1);
}

TEST_F(Summoning, ACasterWithoutTheAttackComponentSummonsNothing) {
    vh::GameObject& stranger = engine.createObject("Stranger");
    vh::GameObject* p = vh::Instantiate("PetSummon", vh::Vec3(0), vh::Quat(1, 0, 0, 0));
    ASSERT_NE(p, nullptr);
    p->GetComponent<BulletStatusC>()->Setting(10, 10, "Player", &stranger);
    // The stranger has no pet slot, so the projectile stops before it makes a pet; a later stop
    // would leave one that no slot refers to.
    engine.frame(kFrameCompanions);
    EXPECT_TRUE(pets().empty());
    EXPECT_TRUE(anyLineHas(log, "AttackTriggerC on the caster is not set"));
}

// --- the kit's companion AI --------------------------------------------------

TEST_F(Companions, ACompanionWalksAfterItsMasterAndWaitsClose) {
    vh::GameObject& master = engine.createObject("Master");
    vh::GameObject& pet = engine.createObject("Pet");
    CompanionAIC& ai = pet.AddComponent<CompanionAIC>();
    master.transform().setPosition({0, 0, 10});
    ai.master = &master;
    // One second at 3 units/s gives z 3. The stop at 8 is 2 units short of the master and takes
    // about 2.7 s in total, so the later 5 s leave it waiting.
    engine.runSeconds(1, kFrameCompanions);
    EXPECT_NEAR(pet.transform().position().z, 3, 0.1f) << "3 units/s";
    EXPECT_NEAR(pet.transform().forward().z, 1, 1e-3f);
    engine.runSeconds(5, kFrameCompanions);
    EXPECT_NEAR(pet.transform().position().z, 8, 1e-3f) << "waits followDistance short";

    ai.allowFollowing = false;
    master.transform().setPosition({0, 0, 30});
    engine.runSeconds(1, kFrameCompanions);
    EXPECT_NEAR(pet.transform().position().z, 8, 1e-3f);

    engine.Destroy(master);
    // The frame lets the destruction take effect while following is still off, so what comes after
    // tests the missing master alone.
    engine.frame(kFrameCompanions);
    ai.allowFollowing = true;
    engine.runSeconds(1, kFrameCompanions);
    EXPECT_NEAR(pet.transform().position().z, 8, 1e-3f) << "no master: it waits";
    // Having no master is an ordinary state here and writes nothing to the log.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
