// A person's inputs over time, run as scenarios on the shipped game in-process:
// held keys, the thumb on the joystick, walking by it, touches.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include "app/DataPaths.h"
#include "app/GameSession.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"

namespace vh::app {
namespace {

// The first career level with its start panel pressed: the player in his bedroom.
// The splash comes first: it starts the advertising that the level reads.
const char* kLevelOne = R"(prefs clear
pref PrivacyPolicy = 1
pref Tutorial = 1
frames 1
run 7.2
pref Level = 0
load MainScene
frames 2
press @GameManagerMaster.start#1
run 0.3
)";

float groundDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
float yaw(const GameObject& o) {
    const Vec3 f = o.transform().forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

class PersonInputs : public ::testing::Test {
protected:
    PersonInputs() { Log::setEcho(false); }
    ~PersonInputs() override { Log::setEcho(true); }

    // Starts the game from `contentDir` (the shipped content when empty).
    void start(const std::filesystem::path& contentDir = {}) {
        SessionSettings s;
        s.contentDir = contentDir.empty() ? defaultContentDir() : contentDir;
        session_ = std::make_unique<GameSession>(s);
        std::string error;
        ASSERT_TRUE(session_->start(error)) << error;
        runner_ = std::make_unique<ScenarioRunner>(*session_);
    }
    // Runs scenario lines on the same game, one part after another; the exit code.
    int play(const std::string& text) {
        Scenario scenario;
        std::vector<std::string> errors;
        if (!Scenario::parse(text, scenario, errors)) {
            ADD_FAILURE() << errors.front();
            return -1;
        }
        std::ostringstream out;
        report_.clear();
        std::ostringstream err;
        const int code = runner_->run(scenario, out, err);
        report_ = out.str() + err.str();
        return code;
    }
    GameObject& object(const std::string& name) {
        GameObject* o = session_->engine().find(name, true);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }
    Vec3 playerAt() { return session_->engine().findWithTag("Player")->transform().position(); }

    std::unique_ptr<GameSession> session_;
    std::unique_ptr<ScenarioRunner> runner_;
    std::string report_;
};

TEST_F(PersonInputs, AHeldKeyWalksFurtherThanATap) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(play(kLevelOne), 0) << report_;
    const Vec3 start = playerAt();
    ASSERT_EQ(play("key W\nrun 1\n"), 0) << report_;
    const float tapped = groundDistance(start, playerAt());
    const Vec3 afterTap = playerAt();
    ASSERT_EQ(play("hold W 1\n"), 0) << report_;
    const float held = groundDistance(afterTap, playerAt());
    EXPECT_GT(held, 1.0f);
    EXPECT_GT(held, 10 * tapped);
    ASSERT_EQ(play("run 1\n"), 0) << report_;
    EXPECT_LT(groundDistance(afterTap, playerAt()), held + 0.5f) << "the key was let go";
}

// Forward on the stick is where the view looks; right turns him to the view's right.
TEST_F(PersonInputs, TheStickMovesThePlayerAsSeenOnTheScreen) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(play(kLevelOne), 0) << report_;
    const Transform& view = object("CameraRig").transform();
    const Vec3 ahead = glm::normalize(Vec3(view.forward().x, 0, view.forward().z));
    const Vec3 right(ahead.z, 0, -ahead.x);
    const Vec3 a = playerAt();
    ASSERT_EQ(play("stick 0 1 0.8\n"), 0) << report_;
    const Vec3 moved = playerAt() - a;
    EXPECT_GT(glm::dot(Vec3(moved.x, 0, moved.z), ahead), 0.8f);
    EXPECT_LT(std::fabs(glm::dot(moved, right)), 0.2f);

    ASSERT_EQ(play("stick 1 0 0.3\n"), 0) << report_;
    const Vec3 facing = object("Player").transform().forward();
    EXPECT_GT(glm::dot(Vec3(facing.x, 0, facing.z), right), 0.6f) << "turned to the view's right";
}

TEST_F(PersonInputs, WalkToReachesTheBedroomDoorAndSaysWhereItStuck) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(play(kLevelOne), 0) << report_;
    ASSERT_EQ(play("walk to House/Doors/BedroomDoor within 0.6\n"), 0) << report_;
    EXPECT_LE(groundDistance(playerAt(), object("BedroomDoor").transform().position()), 0.6f);
    EXPECT_EQ(play("walk to House/Doors/MainDoor timeout 1\n"), 1);
    EXPECT_NE(report_.find("not within 1.00 of House/Doors/MainDoor after 1.00 s: "),
              std::string::npos)
        << report_;
    EXPECT_NE(report_.find(" units away, at ("), std::string::npos) << report_;
    EXPECT_EQ(play("walk path House/Doors/BedroomDoor StartMarkers/Level10Start within 0.6\n"), 0)
        << report_;
    EXPECT_LE(groundDistance(playerAt(), object("Level10Start").transform().position()), 0.6f);
}

// A solid the navigation mesh does not know stands across the way out of the
// bedroom, as an open door leaf or a fallen body would: the thumb steps round it.
TEST_F(PersonInputs, WalkToStepsRoundASolidTheMeshDoesNotKnow) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(play(kLevelOne), 0) << report_;
    const Vec3 from = playerAt(), door = object("BedroomDoor").transform().position();
    // Two leaves standing open against a crate, round him and a step ahead on his
    // way: a pocket that catches him head-on.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, door, path));
    ASSERT_GE(path.corners.size(), 2u);
    Vec3 ahead = path.corners[1] - from;
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    Engine& engine = session_->engine();
    engine.beginBuild();  // the sizes are set before the colliders wake
    GameObject& cup = engine.createObject("Cup");
    cup.transform().setPosition(from + ahead * 0.9f + Vec3(0, 0.1f, 0));
    cup.transform().setRotation(
        vmath::euler(0, std::atan2(ahead.x, ahead.z) * 180.0f / 3.14159265f, 0));
    for (const auto& [name, offset, size] :
         {std::tuple{"Crate", Vec3(0, 0, 0), Vec3(1.8f, 2, 0.3f)},
          std::tuple{"LeafA", Vec3(-0.75f, 0, -1.2f), Vec3(0.3f, 2, 2.4f)},
          std::tuple{"LeafB", Vec3(0.75f, 0, -1.2f), Vec3(0.3f, 2, 2.4f)}}) {
        GameObject& solid = engine.createObject(name, &cup.transform());
        solid.transform().setLocalPosition(offset);
        solid.AddComponent<BoxCollider>().size = size;
    }
    engine.endBuild();
    ASSERT_EQ(play("walk to House/Doors/BedroomDoor within 0.6 timeout 20\n"), 0) << report_;
    EXPECT_LE(groundDistance(playerAt(), door), 0.6f);
}

// A joystick that drives its own target: the stick's x turns it at speed.x
// degrees a second, its y drives it forward; `walk to` steers it there.
class TankStick : public PersonInputs {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        std::filesystem::create_directories(dir_.path() / "scenes");
        std::ofstream(dir_.path() / "build_order.json") << R"(["Yard"])";
        std::ofstream(dir_.path() / "scenes" / "Yard.json") << R"({"objects": [
            {"name": "Car"},
            {"name": "Goal", "transform": {"position": [6, 0, 6]}},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Stick", "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [180, 180],
                 "sizeDelta": [240, 240]},
                {"type": "Joystick", "xAxisTarget": "Car", "yAxisTarget": "Car", "speed": [90, 2],
                 "radius": 100}]}]}]})";
        ASSERT_NO_FATAL_FAILURE(start(dir_.path()));
    }
    TemporaryDir dir_;
};

TEST_F(TankStick, TurnsByXAndDrivesByY) {
    ASSERT_EQ(play("frames 1\nstick 1 0 1\n"), 0) << report_;
    EXPECT_NEAR(yaw(object("Car")), 90, 3);  // a second at full deflection, to the right
    ASSERT_EQ(play("stick 0 0.5 1\n"), 0) << report_;
    const Vec3 at = object("Car").transform().position();
    EXPECT_NEAR(at.x, 1, 0.1);
    EXPECT_NEAR(at.z, 0, 0.05);
}

// As on the desktop, W A S D push the on-screen joystick while held.
TEST_F(TankStick, HeldKeysPushTheJoystick) {
    ASSERT_EQ(play("frames 1\nhold W 1\nframes 10\n"), 0) << report_;
    EXPECT_NEAR(object("Car").transform().position().z, 2, 0.1);
    ASSERT_EQ(play("hold D 0.5\nframes 10\n"), 0) << report_;
    EXPECT_NEAR(yaw(object("Car")), 45, 3);
}

TEST_F(TankStick, WalkToSteersItThere) {
    ASSERT_EQ(play("frames 1\nwalk to Goal within 0.3 timeout 20\n"), 0) << report_;
    EXPECT_LE(groundDistance(object("Car").transform().position(), Vec3(6, 0, 6)), 0.3f);
}

TEST_F(TankStick, FailsClearlyWithoutAnActiveJoystick) {
    for (const char* line : {"stick 0 1 1\n", "walk to Goal\n"}) {
        EXPECT_EQ(play(std::string("frames 1\ndeactivate Stick\n") + line), 1) << line;
        EXPECT_NE(report_.find("no on-screen joystick is active (Stick is switched off)"),
                  std::string::npos)
            << report_;
    }
}

}  // namespace
}  // namespace vh::app
