// Levels walked, not teleported: the on-screen joystick is steered along
// navigation paths the way a thumb would, through the house's real doors, and
// the level's buttons are pressed where the player stands; fights are fought with
// the fight button. Level 3 in detail (the corridor report, Vossa's bedroom coming
// on, the bag), then the other nine levels to their success windows. Vossa hunts
// as she does for a player: the walker is a careful one, who makes for the
// nearest hiding place when she comes after them and comes out once she has
// given up and walked out of reach.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/adversaries/chasing.h"
#include "game/adversaries/hide.h"
#include "game/common/LevelObjectsController.h"
#include "game/common/ProgressKeys.h"
#include "game/kit/ThirdPersonInputs.h"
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
    chasing* vossa = nullptr;
    hide* hiding = nullptr;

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
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            << error.message();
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
        vossa = find("Vossa").GetComponent<chasing>();
        hiding = player->GetComponent<hide>();
        ASSERT_NE(vossa, nullptr);
        ASSERT_NE(hiding, nullptr);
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
        double hiddenFor = 0, evading = 0;
        for (double t = 0; t < limit && evading < kLongestEvasion; t += 1.0 / 60) {
            if (evade(route, hiddenFor, where())) {
                evading += 1.0 / 60;
                t -= 1.0 / 60;  // time spent hiding is not time lost on the way
                continue;
            }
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
                   glm::length(Vec3(path.corners[corner].x - at.x, 0,
                                    path.corners[corner].z - at.z)) < 0.3f)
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
        double nextSwing = 0, hiddenFor = 0;
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (evade(route, hiddenFor, std::nullopt)) continue;
            const Vec3 at = player->transform().position();
            GameObject* nearest = nullptr;
            float best = 1e9f;
            for (GameObject* e : engine.findAllWithTag("Enemy")) {
                auto* status = e->GetComponent<StatusC>();
                if (!status || status->dead || !e->transform().IsChildOf(root.transform()))
                    continue;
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

    // ---- The careful player ---------------------------------------------------------------

    static constexpr float kOutOfReach =
        3;  // beyond her detection radius before coming out (units)
    static constexpr double kUnseenAfter = 5.2;     // a hidden player is unseen 5 s after hiding
    static constexpr double kLongestEvasion = 180;  // s of hiding on one walk before giving up
    static constexpr float kGivenBerth =
        3;  // the way to a hiding place keeps this far from her (units)
    static constexpr float kHerPace = 1.3f;  // her pursuit against the player's walk, with a margin
    static constexpr float kLookAhead =
        12;  // units of the way on that must be clear of her to come out

    float toVossa() const {
        const Vec3 d = vossa->transform().position() - player->transform().position();
        return glm::length(Vec3(d.x, 0, d.z));
    }
    // How close the path comes to a point, on the ground plane.
    static float passes(const vh::NavMeshPath& path, const Vec3& point) {
        float nearest = 1e9f;
        for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
            const Vec2 a(path.corners[i].x, path.corners[i].z),
                b(path.corners[i + 1].x, path.corners[i + 1].z);
            const Vec2 p(point.x, point.z), ab = b - a;
            const float len2 = glm::dot(ab, ab);
            const float t = len2 > 0 ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            nearest = std::min(nearest, glm::length(p - (a + ab * t)));
        }
        return nearest;
    }
    // The hiding place the player reaches soonest without passing her, and before her.
    GameObject* nearestHideout() const {
        GameObject* best = nullptr;
        float bestLength = 1e9f;
        const Vec3 at = player->transform().position();
        const Vec3 her = vossa->transform().position();
        for (GameObject* h : engine.findAllWithTag("undercollider")) {
            vh::NavMeshPath mine, hers;
            const Vec3 place = h->transform().position();
            if (!vh::NavMesh::CalculatePath(at, place, mine) || passes(mine, her) < kGivenBerth)
                continue;
            if (vh::NavMesh::CalculatePath(her, place, hers) &&
                hers.length() < mine.length() * kHerPace)
                continue;
            if (mine.length() < bestLength) bestLength = mine.length(), best = h;
        }
        return best;
    }
    // She is out of reach of the player and of the first stretch of their way on.
    bool wayClear(const std::optional<Vec3>& goal) const {
        const float reach = vossa->detectRange + kOutOfReach;
        if (toVossa() <= reach) return false;
        if (!goal) return true;
        vh::NavMeshPath way;
        if (!vh::NavMesh::CalculatePath(player->transform().position(), *goal, way)) return true;
        vh::NavMeshPath ahead;  // the first kLookAhead units of the way
        float left = kLookAhead;
        ahead.corners.push_back(way.corners.front());
        for (std::size_t i = 1; i < way.corners.size() && left > 0; ++i) {
            const Vec3 step = way.corners[i] - way.corners[i - 1];
            const float len = glm::length(step);
            ahead.corners.push_back(len <= left ? way.corners[i]
                                                : way.corners[i - 1] + step * (left / len));
            left -= len;
        }
        return passes(ahead, vossa->transform().position()) > reach;
    }

    Route evasion;                // to the hiding place
    vh::Ref<GameObject> hideout;  // the one made for

    // One frame of evasion when it is needed: true when the frame was spent on it.
    bool evade(Route& route, double& hiddenFor, std::optional<Vec3> goal) {
        if (!vossa->enabled() || !vossa->gameObject().activeInHierarchy()) return false;
        GameObject& hideButton = find("Controls/HideButton");
        GameObject& showButton = find("Controls/ShowButton");
        if (hiding->B_hide) {
            hiddenFor += 1.0 / 60;
            if (hiddenFor >= kUnseenAfter && vossa->modee != chasing::mode::chase &&
                wayClear(goal) && showButton.activeInHierarchy()) {
                showButton.GetComponent<vh::Button>()->press();
                route.replan = 0;
                return false;
            }
            engine.frame(1.0f / 60);
            return true;
        }
        if (vossa->modee != chasing::mode::chase) {
            hideout.reset();
            return false;
        }
        if (hideButton.activeInHierarchy()) {
            hideout.reset();
            stick->release();
            // The thumb lifted, the body comes to rest before the press: hidden, the
            // stick would steer by the hiding place's view.
            if (player->GetComponent<ThirdPersonInputs>()->move != vh::Vec2(0)) {
                engine.frame(1.0f / 60);
                return true;
            }
            hideButton.GetComponent<vh::Button>()->press();
            hiddenFor = 0;
            engine.frame(1.0f / 60);
            return true;
        }
        if (!hideout) hideout = nearestHideout();
        if (!hideout) return false;  // nowhere to go: keep on and hope
        const Vec3 at = player->transform().position();
        stick->hold(evasion.deflection(*this, at, hideout->transform().position()));
        engine.frame(1.0f / 60);
        return true;
    }
    // Game time passing with the careful player watching out.
    void carefulWait(double s) {
        Route still;
        double hiddenFor = 0;
        for (double t = 0; t < s; t += 1.0 / 60) {
            if (evade(still, hiddenFor, std::nullopt)) continue;
            stick->release();
            engine.frame(1.0f / 60);
        }
        stick->release();
    }

    // Movement is read against the camera in view: forward on the stick is the way it looks.
    Vec2 deflectionTowards(const Vec3& direction) const {
        const vh::Camera* shown = vh::Camera::inView();
        const Vec3 look = (shown ? shown->gameObject() : *camera).transform().forward();
        const float cameraYaw = std::atan2(look.x, look.z);
        const float heading = std::atan2(direction.x, direction.z) - cameraYaw;
        const float slow =
            glm::length(direction) < 0.5f ? 0.5f : 1.0f;  // no overshooting the last step
        return Vec2(std::sin(heading), std::cos(heading)) * slow;
    }
};

TEST_F(HouseWalk, LevelThreeIsWonOnFootThroughTheDoors) {
    ASSERT_NO_FATAL_FAILURE(startLevel(2));
    const Vec3 start = player->transform().position();
    EXPECT_LT(start.z, 30) << "in the bedroom";
    EXPECT_GT(start.z, 20);

    ASSERT_TRUE(
        walkTo(find("LevelManager/Level3/Stage1/CorridorReport").transform().position(), 0.6f))
        << "stuck at " << player->transform().position().x << ", "
        << player->transform().position().z;
    seconds(0.2);
    EXPECT_TRUE(find("LevelManager/Level3/Stage0").activeSelf())
        << "the report brought the friends";

    GameObject& bag = find("LevelManager/Level3/Stage0/BagPlace");
    ASSERT_TRUE(walkTo(bag.transform().Find("Stand")->position()))
        << "stuck at " << player->transform().position().x << ", "
        << player->transform().position().z;
    seconds(0.2);
    EXPECT_TRUE(find("House/Rooms/VossasBedroom").activeInHierarchy())
        << "her room came on as the player went in";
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
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::Walk:
                ASSERT_TRUE(walkTo(find(step.path), step.near))
                    << "on the way to " << step.path << ", stuck at "
                    << player->transform().position().x << ", " << player->transform().position().z;
                break;
            case Step::Press:
                ASSERT_NO_FATAL_FAILURE(press(find(step.path)));
                break;
            case Step::Wait:
                carefulWait(step.seconds);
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
        WalkedLevel{"HouseMap",
                    0,  // the wall button beside the bedroom door, then the map
                    {{Step::Walk, L + "1/Stage1/WallButton/Stand"},
                     {Step::Press, "Controls/PushButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "1/Stage0/HouseMap", 0, 1.5f},
                     {Step::Wait, "", 8}}},
        WalkedLevel{
            "Food",
            1,
            {{Step::Walk, L + "2/Stage0/Fridge/Stand"},
             {Step::Press, "Controls/PickUpButton"},
             {Step::Wait, "", 2.5},
             {Step::Walk, L + "2/Stage1/StoveMarker", 0, 2.5f},  // the stove itself is in the way
             {Step::Press, "Controls/MakeItemButton"},
             {Step::Wait, "", 10}}},
        WalkedLevel{"Laptop",
                    3,
                    {{Step::Walk, L + "4/Stage1/StudyDoorReport"},
                     {Step::Wait, "", 0.2},
                     {Step::Walk, L + "4/Stage0/LaptopPlace/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 8}}},
        WalkedLevel{"FightAndTorch",
                    4,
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
        WalkedLevel{
            "CarAndGate",
            5,
            {{Step::Walk, L + "6/Stage1/Bowl/Stand"},
             {Step::Press, "Controls/PickUpButton"},
             {Step::Wait, "", 1},
             {Step::Walk, L + "6/Stage0/CarPush/Stand", 0, 0.6f},
             {Step::Press, "Controls/PushButton"},
             {Step::Wait, "", 0.5},
             {Step::Walk, L + "6/Explosion/StreetGate", 0, 1.2f},  // away before the car goes up
             {Step::Wait, "", 15}}},
        WalkedLevel{"Storybooks",
                    6,
                    {{Step::Walk, L + "7/Stage0/Books/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "7/Stage1/FriendSpot", 0, 1.2f},
                     {Step::Wait, "", 2.5},
                     {Step::Press, "Controls/MakeItemButton"},
                     {Step::Wait, "", 10}}},
        WalkedLevel{"Necklace", 7, {{Step::Walk, L + "8/Necklace", 0, 1.2f}, {Step::Wait, "", 8}}},
        WalkedLevel{"KeyAndBullies",
                    8,
                    {{Step::Walk, L + "9/Stage1/Key/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "9/Bullies/PushSpot/PushBully/Stand", 0, 0.6f},
                     {Step::Press, "Controls/PushButton"},
                     {Step::Wait, "", 0.5},
                     {Step::Walk, L + "9/Bullies/Bully4", 0, 0.9f},  // caught where he runs to
                     {Step::Walk, L + "9/MainDoor", 0, 1.2f},
                     {Step::Wait, "", 8}}},
        WalkedLevel{"FireAtTheDoor",
                    9,
                    {{Step::Fight, L + "10/Enemies"},
                     {Step::Walk, L + "10/Stage1/FireExtinguisher/Stand"},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 1},
                     {Step::Walk, L + "10/DoorFire/Stand", 0, 0.6f},
                     {Step::Press, "Controls/PickUpButton"},
                     {Step::Wait, "", 11}}}),
    [](const ::testing::TestParamInfo<WalkedLevel>& info) { return std::string(info.param.name); });

}  // namespace
