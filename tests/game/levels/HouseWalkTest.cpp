// Levels walked, not teleported: the on-screen joystick is steered along
// navigation paths the way a thumb would, through the house's real doors, and
// the level's buttons are pressed where the player stands; fights are fought with
// the fight button. Level 3 in detail (the corridor report, Vossa's bedroom coming
// on, the bag), then the other nine levels to their success windows. Vossa is switched
// off: the walks are about the house letting the player through, not about
// getting past her.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Joystick.h"
#include "engine/nav/NavMesh.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "game/common/ProgressKeys.h"
#include "game/common/LevelObjectsController.h"
#include "game/player/StatusC.h"
#include "game/shell/GameManagerMaster.h"

namespace {

using vh::GameObject;
using vh::Vec2;
using vh::Vec3;

class HouseWalk : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    vh::Joystick* stick = nullptr;

    HouseWalk() { vh::Log::setEcho(false); }
    ~HouseWalk() override {
        if (HasFailure())
            for (const std::string& l : log.lines()) std::printf("  log: %s\n", l.c_str());
    }

    void seconds(double s) { engine.runSeconds(s); }
    // "Root/Child/Grandchild", switched off or not.
    GameObject& find(const std::string& path) {
        const std::size_t slash = path.find('/');
        GameObject* o = nullptr;
        for (GameObject* root : engine.roots())
            if (root->name == path.substr(0, slash)) o = root;
        if (o && slash != std::string::npos) {
            vh::Transform* t = o->transform().Find(path.substr(slash + 1));
            o = t ? &t->gameObject() : nullptr;
        }
        if (!o) throw std::runtime_error("no " + path);  // the test fails with this
        return *o;
    }
    void press(GameObject& o) {
        auto* button = o.GetComponent<vh::Button>();
        ASSERT_NE(button, nullptr) << o.name;
        ASSERT_EQ(button->whyNotPressable(), "") << o.name;
        button->press();
    }

    // The level at `index`, started the way a player starts it: the splash, the
    // menu, then the level scene and its start panel.
    void startLevel(int index) {
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error)) << error.message();
        vh::Prefs::SetInt(keys::PrivacyPolicy, 1);
        vh::Prefs::SetInt(keys::Tutorial, 1);
        ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().buildOrder().front()));
        seconds(7.2);
        ASSERT_EQ(engine.scenes().activeSceneName(), "MainMenu");
        vh::Prefs::SetInt(keys::Level, index);
        ASSERT_TRUE(engine.scenes().loadNow(engine, "MainScene"));
        seconds(0.3);
        auto objects = engine.findObjectsOfType<Utiltiy::GameManagerMaster>();
        ASSERT_EQ(objects.size(), 1u);
        press(objects.front()->start->transform().GetChild(1)->gameObject());
        seconds(0.3);
        player = engine.findWithTag("Player");
        camera = &find("CameraRig");
        auto sticks = engine.findObjectsOfType<vh::Joystick>();
        ASSERT_EQ(sticks.size(), 1u);
        stick = sticks.front();
    }

    // Steers the joystick along a path to `goal` until the player stands within
    // `near` of it on the ground plane; the path is asked again every half
    // second, as doors open and rooms switch. False after `limit` seconds.
    bool walkTo(const Vec3& goal, float near = 0.4f, double limit = 40) {
        return walkTo([goal] { return goal; }, near, limit);
    }
    // The same towards an object, wherever it is by then (one that runs away, say).
    bool walkTo(const GameObject& target, float near = 0.4f, double limit = 40) {
        const vh::Transform* t = &target.transform();
        return walkTo([t] { return t->position(); }, near, limit);
    }
    bool walkTo(const std::function<Vec3()>& where, float near, double limit) {
        Route route;
        for (double t = 0; t < limit; t += 1.0 / 60) {
            const Vec3 goal = where();
            const Vec3 at = player->transform().position();
            if (glm::length(Vec3(goal.x - at.x, 0, goal.z - at.z)) <= near) {
                stick->release();
                return true;
            }
            stick->hold(route.deflection(*this, at, goal));
            engine.frame(1.0f / 60);
        }
        stick->release();
        return false;
    }

    // A path asked again every half second, as doors open, rooms switch and
    // targets move, and the corner the thumb heads for.
    struct Route {
        vh::NavMeshPath path;
        double replan = 0;
        std::size_t corner = 1;

        Vec2 deflection(const HouseWalk& walk, const Vec3& at, const Vec3& goal) {
            if ((replan -= 1.0 / 60) <= 0) {
                replan = 0.5;
                corner = 1;
                if (!vh::NavMesh::CalculatePath(at, goal, path)) path.corners = {at, goal};
            }
            while (corner + 1 < path.corners.size() &&
                   glm::length(Vec3(path.corners[corner].x - at.x, 0, path.corners[corner].z - at.z)) < 0.3f)
                ++corner;
            const Vec3 target = corner < path.corners.size() ? path.corners[corner] : goal;
            return walk.deflectionTowards(Vec3(target.x - at.x, 0, target.z - at.z));
        }
    };

    // Goes for the nearest living enemy under `group` and swings at it with the
    // fight button once close, until none is left. False after `limit` seconds.
    bool fightAll(const std::string& group, double limit = 60) {
        GameObject& root = find(group);
        Route route;
        double nextSwing = 0;
        for (double t = 0; t < limit; t += 1.0 / 60) {
            const Vec3 at = player->transform().position();
            GameObject* nearest = nullptr;
            float best = 1e9f;
            for (GameObject* e : engine.findAllWithTag("Enemy")) {
                auto* status = e->GetComponent<StatusC>();
                if (!status || status->dead || !e->transform().IsChildOf(root.transform())) continue;
                const float d = glm::length(e->transform().position() - at);
                if (d < best) best = d, nearest = e;
            }
            if (!nearest) {
                stick->release();
                return true;
            }
            const Vec3 to = nearest->transform().position() - at;
            // Close in along the paths; once close, only turn to face it.
            stick->hold(best > 1.4f ? route.deflection(*this, at, nearest->transform().position())
                                    : deflectionTowards(Vec3(to.x, 0, to.z)) * 0.2f);
            if (best < 1.8f && t >= nextSwing) {
                press(find("Uicanvas/PlayerHud/Fight0"));
                nextSwing = t + 0.5;
            }
            engine.frame(1.0f / 60);
        }
        stick->release();
        return false;
    }

    // Movement is read against the camera: forward on the stick is the way it looks.
    Vec2 deflectionTowards(const Vec3& direction) const {
        const Vec3 look = camera->transform().forward();
        const float cameraYaw = std::atan2(look.x, look.z);
        const float heading = std::atan2(direction.x, direction.z) - cameraYaw;
        const float slow = glm::length(direction) < 0.5f ? 0.5f : 1.0f;  // no overshooting the last step
        return Vec2(std::sin(heading), std::cos(heading)) * slow;
    }
};

TEST_F(HouseWalk, LevelThreeIsWonOnFootThroughTheDoors) {
    ASSERT_NO_FATAL_FAILURE(startLevel(2));
    find("Vossa").SetActive(false);
    const Vec3 start = player->transform().position();
    EXPECT_LT(start.z, 30) << "in the bedroom";
    EXPECT_GT(start.z, 20);

    ASSERT_TRUE(walkTo(find("LevelManager/Level3/Stage1/CorridorReport").transform().position(), 0.6f))
        << "stuck at " << player->transform().position().x << ", " << player->transform().position().z;
    seconds(0.2);
    EXPECT_TRUE(find("LevelManager/Level3/Stage0").activeSelf()) << "the report brought the friends";

    GameObject& bag = find("LevelManager/Level3/Stage0/BagPlace");
    ASSERT_TRUE(walkTo(bag.transform().Find("Stand")->position()))
        << "stuck at " << player->transform().position().x << ", " << player->transform().position().z;
    seconds(0.2);
    EXPECT_TRUE(find("House/Rooms/VossasBedroom").activeInHierarchy()) << "her room came on as the player went in";
    press(find("Controls/PickUpButton"));
    seconds(1);
    EXPECT_FALSE(bag.transform().Find("Bag/Model")->gameObject().activeSelf());
    EXPECT_EQ(LevelObjectsController::mPeople, 1);
}

// Every level walked the same way, step by step: walk to an object, fight the
// enemies of a group, press a button, let time pass; each ends with the success
// window.
struct Step {
    enum Kind { Walk, Press, Wait, Fight } kind;
    std::string path;  // Walk: where to (an object); Press: the button; Fight: the enemies' group
    double seconds = 0;
    float near = 0.4f;  // Walk: how close counts as there (a volume is entered before its middle)
};
struct WalkedLevel {
    const char* name;
    int index;
    std::vector<Step> steps;
};

class HouseWalkLevels : public HouseWalk, public ::testing::WithParamInterface<WalkedLevel> {};

TEST_P(HouseWalkLevels, IsWonOnFoot) {
    ASSERT_NO_FATAL_FAILURE(startLevel(GetParam().index));
    find("Vossa").SetActive(false);
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Walk:
                ASSERT_TRUE(walkTo(find(step.path), step.near))
                    << "on the way to " << step.path << ", stuck at " << player->transform().position().x << ", "
                    << player->transform().position().z;
                break;
            case Step::Press:
                ASSERT_NO_FATAL_FAILURE(press(find(step.path)));
                break;
            case Step::Wait:
                seconds(step.seconds);
                break;
            case Step::Fight:
                ASSERT_TRUE(fightAll(step.path)) << "enemies still standing under " << step.path;
                break;
        }
    }
    auto* director = engine.findObjectsOfType<Utiltiy::GameManagerMaster>().front();
    EXPECT_TRUE(director->success->activeSelf());
}

const std::string L = "LevelManager/Level";
INSTANTIATE_TEST_SUITE_P(
    House, HouseWalkLevels,
    ::testing::Values(
        WalkedLevel{"HouseMap", 0,  // the wall button beside the bedroom door, then the map
                    {{Step::Walk, L + "1/Stage1/WallButton/Stand"},
                     {Step::Press, "Controls/PushButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "1/Stage0/HouseMap", 0, 1.5f},
                     {Step::Wait, "", 8}}},
        WalkedLevel{"Food", 1,
                    {{Step::Walk, L + "2/Stage0/Fridge/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 2.5},
                     {Step::Walk, L + "2/Stage1/StoveMarker", 0, 2.5f},  // the stove itself is in the way
                     {Step::Press, "Controls/MakeItemButton"},
                     {Step::Wait, "", 10}}},
        WalkedLevel{"Laptop", 3,
                    {{Step::Walk, L + "4/Stage1/StudyDoorReport"},
                     {Step::Wait, "", 0.2},
                     {Step::Walk, L + "4/Stage0/LaptopPlace/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 8}}},
        WalkedLevel{"FightAndTorch", 4,
                    {{Step::Fight, L + "5/Enemies"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "5/Stage0/WallButton/Stand", 0, 0.6f},
                     {Step::Press, "Controls/PushButton"},
                     {Step::Wait, "", 0.5},
                     {Step::Walk, L + "5/Torch/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "5/Stage1/PutDown/Stand", 0, 0.6f},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 8}}},
        WalkedLevel{"CarAndGate", 5,
                    {{Step::Walk, L + "6/Stage1/Bowl/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "6/Stage0/CarPush/Stand", 0, 0.6f},
                     {Step::Press, "Controls/PushButton"},
                     {Step::Wait, "", 0.5},
                     {Step::Walk, L + "6/Explosion/StreetGate", 0, 1.2f},  // away before the car goes up
                     {Step::Wait, "", 15}}},
        WalkedLevel{"Storybooks", 6,
                    {{Step::Walk, L + "7/Stage0/Books/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "7/Stage1/FriendSpot", 0, 1.2f},
                     {Step::Wait, "", 2.5},
                     {Step::Press, "Controls/MakeItemButton"},
                     {Step::Wait, "", 10}}},
        WalkedLevel{"Necklace", 7, {{Step::Walk, L + "8/Necklace", 0, 1.2f}, {Step::Wait, "", 8}}},
        WalkedLevel{"KeyAndBullies", 8,
                    {{Step::Walk, L + "9/Stage1/Key/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "9/Bullies/PushSpot/PushBully/Stand", 0, 0.6f},
                     {Step::Press, "Controls/PushButton"},
                     {Step::Wait, "", 0.5},
                     {Step::Walk, L + "9/Bullies/Bully4", 0, 0.9f},  // caught where he runs to
                     {Step::Walk, L + "9/MainDoor", 0, 1.2f},
                     {Step::Wait, "", 8}}},
        WalkedLevel{"FireAtTheDoor", 9,
                    {{Step::Fight, L + "10/Enemies"},
                     {Step::Walk, L + "10/Stage1/FireExtinguisher/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "10/DoorFire/Stand", 0, 0.6f},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 11}}}),
    [](const ::testing::TestParamInfo<WalkedLevel>& info) { return std::string(info.param.name); });

}  // namespace
