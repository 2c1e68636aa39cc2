// A fire projectile lights the first enemy it hits and no other.
#include <gtest/gtest.h>

#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/ContentLibrary.h"
#include "game/player/CatchFireC.h"

namespace {

class FireShot : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    // Members are built in declaration order, so engine has to stay above this reference, which is
    // initialised from it.
    CatchFireC& shot = engine.createObject("FireBall").AddComponent<CatchFireC>();

    void SetUp() override {
        vh::LoadError error;
        // The fire template comes from this library. A failed open is a fatal failure in SetUp, so
        // gtest skips the test body instead of reporting a missing fire.
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            << error.message();
        shot.fire = "Fire";
    }
    vh::GameObject& enemy(const std::string& name, vh::Vec3 at, float yaw) {
        vh::GameObject& g = engine.createObject(name);
        g.transform().setPosition(at);
        g.transform().setEulerAngles(vh::Vec3(0, yaw, 0));
        return g;
    }
    // What the attack object does on a hit: the call by class name.
    void hit(vh::GameObject& target) {
        vh::BindingArg arg;
        arg.kind = vh::BindingArg::Kind::Object;
        arg.object = &target;
        // The method is found by its string name at run time, so renaming catchFire without its
        // registration still compiles and fails only here.
        ASSERT_TRUE(vh::ComponentRegistry::call(shot, "catchFire", {arg}));
    }
    // Looks at direct children only and compares the exact name; null means that no such fire
    // hangs on the target.
    static vh::GameObject* fireOn(vh::GameObject& target) {
        for (vh::Transform* child : target.transform().children())
            if (child->gameObject().name == "Fire") return &child->gameObject();
        return nullptr;
    }
};

TEST_F(FireShot, TheFirstHitLightsAFireThatMovesWithTheTarget) {
    vh::GameObject& first = enemy("Bully", vh::Vec3(3, 0, 4), 90);
    hit(first);
    vh::GameObject* fire = fireOn(first);
    ASSERT_NE(fire, nullptr);
    EXPECT_LT(vh::vmath::distance(fire->transform().position(), vh::Vec3(3, 0, 4)), 1e-4f);
    // The template's own rotation, not the target's.
    EXPECT_LT(vh::vmath::angle(fire->transform().rotation(), vh::vmath::euler(-90, 0, 0)), 0.01f);
    EXPECT_FALSE(shot.allowFire);

    // Only the target is moved and no frame runs in between, so the fire can follow only through
    // its parent transform.
    first.transform().setPosition(vh::Vec3(10, 0, 0));
    EXPECT_LT(vh::vmath::distance(fire->transform().position(), vh::Vec3(10, 0, 0)), 1e-4f);
}

TEST_F(FireShot, ASecondHitOfTheSameProjectileLightsNothing) {
    vh::GameObject& first = enemy("Bully", vh::Vec3(0), 0);
    vh::GameObject& second = enemy("Dog", vh::Vec3(2, 0, 0), 0);
    hit(first);
    hit(second);
    // The enemy that already burns must not gain a second fire either, hence the child count of 1
    // below.
    hit(first);
    EXPECT_EQ(fireOn(second), nullptr);
    EXPECT_EQ(first.transform().childCount(), 1);
}

TEST_F(FireShot, EachProjectileLightsItsOwnFire) {
    vh::GameObject& target = enemy("Bully", vh::Vec3(0), 0);
    hit(target);
    auto& another = engine.createObject("FireBall2").AddComponent<CatchFireC>();
    another.fire = "Fire";
    another.catchFire(&target);
    EXPECT_EQ(target.transform().childCount(), 2);
}

TEST_F(FireShot, ABadFireTemplateLightsNothingAndKeepsTheShotArmed) {
    // A failed lighting must not use up the shot: allowFire stays true, so the second hit below
    // gets far enough to report the empty name.
    shot.fire = "NoSuchFire";
    vh::GameObject& target = enemy("Bully", vh::Vec3(0), 0);
    hit(target);
    EXPECT_EQ(target.transform().childCount(), 0);
    EXPECT_TRUE(shot.allowFire);
    EXPECT_FALSE(log.lines().empty());

    shot.fire.clear();
    hit(target);
    EXPECT_EQ(log.count("MissingReference: FireBall/CatchFireC.catchFire stopped: fire is not set"),
              1);
}

}  // namespace
