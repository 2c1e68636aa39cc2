// The player spawner: placing a player carried over from another scene, and
// making a new one from the template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene_data/ContentLibrary.h"
#include "game/kit/EnemyAIC.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/StatusC.h"
#include "game/props/SpawnPlayerC.h"

namespace {

// Exercises the two paths of SpawnPlayerC, which runs when its object sees its first frame. If an
// object tagged as the player exists, it is moved to the spawn point named in its status, and main
// cameras other than its own are destroyed. Otherwise a player is made from a template at the
// spawner's position, tagged enemies with the kit's AI are pointed at it, and the cursor is
// locked. Each test has its own content directory holding one Hero template, opened before the
// test body and removed after it. Scene objects must be in place before the frame is run.
class Spawner : public ::testing::Test {
protected:
    // The test name is part of the path, so one test's clean-up cannot delete the files another is
    // using.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("vh_spawner_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    vh::Engine engine;
    vh::ScopedLogRecorder log;

    void SetUp() override {
        std::filesystem::create_directories(dir / "templates");
        // The stream is a temporary that closes at the end of the statement, so the file is fully
        // written before open() reads the directory. The template below relies on the same thing.
        std::ofstream(dir / "build_order.json") << R"(["Arrival"])";
        std::ofstream(dir / "templates" / "Hero.json")
            << R"({"name": "Hero", "tag": "Player", "components": [{"type": "StatusC"}]})";
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(dir, error)) << error.message();
    }
    // GoogleTest calls this even when an assertion in SetUp failed, so the directory does not stay
    // behind.
    void TearDown() override { std::filesystem::remove_all(dir); }

    vh::GameObject& spawnerAt(vh::Vec3 position, float yaw) {
        vh::GameObject& g = engine.createObject("Spawner");
        g.transform().setPosition(position);
        g.transform().setEulerAngles(vh::Vec3(0, yaw, 0));
        return g;
    }
    // The tag is what makes a camera a candidate for removal when a carried player arrives.
    vh::GameObject& camera(const std::string& name) {
        vh::GameObject& g = engine.createObject(name);
        g.tag = "MainCamera";
        return g;
    }
    vh::GameObject& enemy(const std::string& name, bool withAI) {
        vh::GameObject& g = engine.createObject(name);
        g.tag = "Enemy";
        if (withAI) g.AddComponent<EnemyAIC>();
        return g;
    }
};

TEST_F(Spawner, ACarriedPlayerMovesToItsSpawnPointAndKeepsOnlyItsOwnCamera) {
    vh::GameObject& carried = engine.createObject("Hero");
    carried.tag = "Player";
    carried.AddComponent<StatusC>().spawnPointName = "CaveMouth";
    vh::GameObject& own = camera("HeroCamera");
    // This link tells the spawner which camera belongs to the player; both cameras carry the same
    // tag.
    carried.AddComponent<AttackTriggerC>().Maincam = &own;
    vh::GameObject& point = engine.createObject("CaveMouth");
    point.transform().setPosition(vh::Vec3(4, 0, -2));
    point.transform().setEulerAngles(vh::Vec3(0, 90, 0));
    camera("SceneCamera");
    vh::GameObject& ai = engine.createObject("Guard");
    ai.tag = "Enemy";
    auto& guardAI = ai.AddComponent<EnemyAIC>();

    // The spawner stands at the origin with no turn, so a player at (4, 0, -2) facing 90 degrees
    // must have taken its pose from the CaveMouth object.
    vh::GameObject& spawner = spawnerAt(vh::Vec3(0), 0);
    // The Hero template does exist, so finding one player afterwards shows that the carried one
    // stopped a second from being made.
    spawner.AddComponent<SpawnPlayerC>().player = "Hero";
    engine.frame(1.0f / 60);

    EXPECT_EQ(vh::vmath::distance(carried.transform().position(), vh::Vec3(4, 0, -2)), 0);
    EXPECT_LT(vh::vmath::angle(carried.transform().rotation(), vh::vmath::euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(engine.find("SceneCamera", true), nullptr);
    EXPECT_NE(engine.find("HeroCamera", true), nullptr);
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 1u) << "no second player is made";
    EXPECT_FALSE(guardAI.followTarget) << "a carried player does not set the enemies";
    EXPECT_EQ(engine.app().cursorLock, vh::CursorLockMode::None);
}

// Both lookups come up empty and each is simply passed over: the player stays at (7, 0, 7) instead
// of moving to the spawner at the origin, and the scene camera survives because there is no own
// camera to keep in its place.
TEST_F(Spawner, ACarriedPlayerWithoutItsSpawnPointStaysWhereItIs) {
    vh::GameObject& carried = engine.createObject("Hero");
    carried.tag = "Player";
    carried.transform().setPosition(vh::Vec3(7, 0, 7));
    carried.AddComponent<StatusC>();         // "PlayerRespawn", which this scene lacks
    carried.AddComponent<AttackTriggerC>();  // no camera of its own
    camera("SceneCamera");
    spawnerAt(vh::Vec3(0), 0).AddComponent<SpawnPlayerC>().player = "Hero";
    engine.frame(1.0f / 60);
    EXPECT_EQ(vh::vmath::distance(carried.transform().position(), vh::Vec3(7, 0, 7)), 0);
    EXPECT_NE(engine.find("SceneCamera", true), nullptr)
        << "without a camera of its own nothing is destroyed";
}

TEST_F(Spawner, WithoutAPlayerOneIsMadeHereAndTheEnemiesFollowIt) {
    vh::GameObject& sceneCamera = camera("SceneCamera");
    // A reference to the field inside the component, not a copy, so it shows the value the spawner
    // writes during the frame.
    auto& guard = enemy("Guard", true).GetComponent<EnemyAIC>()->followTarget;
    enemy("Dog", false);  // an enemy without the kit's AI is left alone
    vh::GameObject& friendly = engine.createObject("Friend");
    auto& friendAI = friendly.AddComponent<EnemyAIC>();  // not tagged "Enemy"

    spawnerAt(vh::Vec3(3, 0, 5), 180).AddComponent<SpawnPlayerC>().player = "Hero";
    engine.frame(1.0f / 60);

    // The tag comes from the template's JSON, so finding the object this way also shows that the
    // template was applied.
    vh::GameObject* made = engine.findWithTag("Player");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Hero");
    EXPECT_EQ(vh::vmath::distance(made->transform().position(), vh::Vec3(3, 0, 5)), 0);
    // Rotations are compared by the angle between them with a small tolerance, since the
    // conversion from Euler angles rounds.
    EXPECT_LT(vh::vmath::angle(made->transform().rotation(), vh::vmath::euler(0, 180, 0)), 0.01f);
    EXPECT_EQ(guard.get(), made);
    EXPECT_FALSE(friendAI.followTarget);
    EXPECT_EQ(engine.app().cursorLock, vh::CursorLockMode::Locked);
    EXPECT_TRUE(sceneCamera.activeSelf()) << "the scene's camera stays";
}

TEST_F(Spawner, AMissingTemplateMakesNothingAndSaysSo) {
    auto& guardAI = *enemy("Guard", true).GetComponent<EnemyAIC>();
    // No template has this name. The spawner has to stop before it sets targets or locks the
    // cursor, so the guard has nobody to follow and the cursor stays free. The exact wording of
    // the log is left open.
    spawnerAt(vh::Vec3(0), 0).AddComponent<SpawnPlayerC>().player = "Nobody";
    engine.frame(1.0f / 60);
    EXPECT_EQ(engine.findWithTag("Player"), nullptr);
    EXPECT_FALSE(guardAI.followTarget);
    EXPECT_EQ(engine.app().cursorLock, vh::CursorLockMode::None);
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
