// End to end in a small house built in code: Vossa walks her route, notices the
// player who comes into her room, pursues them, loses them once they have hidden,
// and walks her route again from the waypoint after the remembered one.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/adversaries/chasing.h"
#include "game/adversaries/enemymanager.h"
#include "game/common/LevelState.h"
#include "tests/game/adversaries/AdversaryScene.h"

using namespace adversaries_testing;
using Mode = chasing::mode;

namespace {

// Two rooms of a 30 x 30 house, split at x = 0 by a wall with a doorway at the
// north end. Vossa's route runs through the west room; the player starts in the
// east room, beyond her reach.
struct House : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    PlayerRig player;
    vh::GameObject* path = nullptr;
    vh::GameObject* vossa = nullptr;
    chasing* chaser = nullptr;
    vh::GameObject* hidingPlace = nullptr;

    void SetUp() override {
        Utiltiy::LevelState::CurrentLevel = 1;
        buildRooms();
        player = PlayerRig::make(engine, vh::Vec3(12, 0, 12));
        wireHud();
        buildGuardian();
        buildHidingPlace();
    }

    void buildRooms() {
        floor(engine, 30);
        box(engine, "WallNorth", vh::Vec3(0, 1.5f, 15.5f), vh::Vec3(32, 3, 1));
        box(engine, "WallSouth", vh::Vec3(0, 1.5f, -15.5f), vh::Vec3(32, 3, 1));
        box(engine, "WallEast", vh::Vec3(15.5f, 1.5f, 0), vh::Vec3(1, 3, 32));
        box(engine, "WallWest", vh::Vec3(-15.5f, 1.5f, 0), vh::Vec3(1, 3, 32));
        box(engine, "WallMiddle", vh::Vec3(0, 1.5f, -3), vh::Vec3(1, 3, 24));  // doorway z 9..15
    }

    // What hiding switches: the HUD through the director, the camera rig, the body
    // model and the bag, the buttons, the hiding sound.
    void wireHud() {
        LevelManager& lm = *player.director->GetComponent<LevelManager>();
        lm.m_SecondaryHud = &engine.createObject("SecondaryHud");
        lm.m_SecondaryHud->AddComponent<vh::Canvas>();
        lm.m_Joystick = &engine.createObject("Joystick");
        lm.m_Joystick->AddComponent<vh::Image>();
        lm.Instr = &engine.createObject("Instr");
        lm.ui_canvas = &engine.createObject("UiCanvas");
        hide& h = *player.hiding;
        h.hide_btn = &engine.createObject("HideButton");
        h.hide_btn->SetActive(false);
        h.show_btn = &engine.createObject("ComeOutButton");
        h.show_btn->SetActive(false);
        h.maincam = &engine.createObject("MainCamera");
        h.cameraController = &engine.createObject("CameraRig");
        h.modal_body = &engine.createObject("Body", &player.body->transform());
        player.body->AddComponent<vh::AudioSource>();
        h.b_visible = true;  // the level starts with the player in plain sight
        vh::GameObject& manager = engine.createObject("GameManager");
        auto& setUp = manager.AddComponent<enemymanager>();
        setUp.player_bag = &engine.createObject("Bag", &player.body->transform());
        path = &route(engine, "Level1Route",
                      {vh::Vec3(-10, 0, -10), vh::Vec3(-10, 0, 10), vh::Vec3(-4, 0, -4)});
        path->SetActive(false);  // the set-up switches the level's route on
        setUp.level_waypoints = {path};
    }

    void buildGuardian() {
        vossa = &engine.createObject("Vossa");
        vossa->tag = "Enemy2";
        vossa->transform().setPosition(vh::Vec3(-5, 0, -10));
        vossa->AddComponent<vh::NavMeshAgent>().stoppingDistance = 0.3f;
        giveBody(*vossa, true);
        vh::GameObject& model = engine.createObject("Model", &vossa->transform());
        engine.createObject("KillView", &model.transform());
        model.AddComponent<vh::Animator>().setController(
            controller({{"walk", vh::AnimatorParameterType::Bool},
                        {"attack", vh::AnimatorParameterType::Trigger}}));
        chaser = &vossa->AddComponent<chasing>();
        chaser->mainmodal = &model;
        chaser->use_mechanim = true;
        chaser->modee = Mode::waypoint;
        player.director->GetComponent<LevelManager>()->m_GameManager =
            &engine.createObject("Unused");
        engine.find("GameManager")->GetComponent<enemymanager>()->enemy = vossa;
    }

    void buildHidingPlace() {
        hidingPlace = &box(engine, "UnderBed", vh::Vec3(-4, 0.5f, 6), vh::Vec3(2, 1, 2), true);
        hidingPlace->tag = "undercollider";
        engine.createObject("BedView", &hidingPlace->transform())
            .transform()
            .setPosition(vh::Vec3(-4, 0.3f, 6));
    }

    void run(double s) { engine.runSeconds(s, kStep); }
    // Runs until `done` holds, at most `limit` seconds; false when it never did.
    template <class F>
    bool runUntil(F done, double limit) {
        for (double t = 0; t < limit; t += kStep) {
            if (done()) return true;
            engine.runFrames(1, kStep);
        }
        return done();
    }
    vh::GameObject* waypointAt(int i) { return &path->transform().GetChild(i)->gameObject(); }
    float distanceTo(const vh::GameObject& g) const {
        const vh::Vec3 a = vossa->transform().position(), b = g.transform().position();
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    bool walking() { return chaser->mainmodal->GetComponent<vh::Animator>()->GetBool("walk"); }
};

TEST_F(House, VossaPatrolsSeesThePlayerPursuesLosesThemInHidingAndResumesHerRoute) {
    // Patrol: the set-up hands her the level's route; she halts at waypoint 0.
    run(0.1);
    ASSERT_EQ(chaser->waypoint.get(), path);
    EXPECT_TRUE(path->activeSelf());
    ASSERT_TRUE(runUntil([&] { return chaser->IsInvoking("changeTarget"); }, 10))
        << "never reached waypoint 0";
    EXPECT_LT(distanceTo(*waypointAt(0)), 1.5f);
    run(1.5);
    EXPECT_FALSE(walking()) << "standing at the waypoint";
    EXPECT_EQ(chaser->modee, Mode::waypoint);
    ASSERT_TRUE(runUntil([&] { return chaser->currentTarget.get() == waypointAt(1); }, 2));
    ASSERT_TRUE(runUntil([&] { return vossa->transform().position().z > -4; }, 10));
    EXPECT_TRUE(walking());
    EXPECT_EQ(chaser->modee, Mode::waypoint) << "the player in the other room is out of reach";

    // The player slips through the doorway under the bed, in her sight.
    player.moveTo(hidingPlace->transform().position() - vh::Vec3(0, 0.5f, 0));
    run(0.1);
    EXPECT_EQ(chaser->modee, Mode::chase);
    EXPECT_EQ(chaser->currentTarget.get(), player.body);
    EXPECT_TRUE(player.hiding->hide_btn->activeSelf())
        << "the Hide button shows in the hiding place";
    const float gap =
        vh::vmath::distance(vossa->transform().position(), player.body->transform().position());
    run(0.6);
    EXPECT_LT(
        vh::vmath::distance(vossa->transform().position(), player.body->transform().position()),
        gap - 1)
        << "she closes in";

    // Hide: she keeps coming for the 5 s grace, reaches the bed, and finds nobody.
    ASSERT_TRUE(vh::ComponentRegistry::call(*player.hiding, "hideunder", {}));
    ASSERT_TRUE(player.hiding->B_hide);
    const float hiddenAt = vh::Time::time();
    ASSERT_TRUE(runUntil([&] { return chaser->modee != Mode::chase; }, 6));
    EXPECT_NEAR(vh::Time::time() - hiddenAt, 5, 0.1);
    EXPECT_LT(
        vh::vmath::distance(vossa->transform().position(), player.body->transform().position()),
        2.5f)
        << "she stood at the bed";
    EXPECT_FALSE(player.hiding->b_chhangeto_backpos) << "a hidden player is not caught";

    // Back to her route at the waypoint after the remembered one, then on round it.
    EXPECT_EQ(chaser->modee, Mode::waypoint);
    EXPECT_EQ(chaser->waypointNum, chasing::lastpoint + 1);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(1));
    ASSERT_TRUE(runUntil([&] { return distanceTo(*waypointAt(1)) < 1.0f; }, 15))
        << "never got back to waypoint 1";
    run(1.5);
    EXPECT_EQ(chaser->currentTarget.get(), waypointAt(1)) << "halting there";
    ASSERT_TRUE(runUntil([&] { return chaser->currentTarget.get() == waypointAt(2); }, 3));
    ASSERT_TRUE(runUntil([&] { return distanceTo(*waypointAt(2)) < 1.0f; }, 15))
        << "walks on to waypoint 2";
    EXPECT_EQ(chaser->modee, Mode::waypoint);
    EXPECT_TRUE(player.hiding->B_hide);
}

}  // namespace
