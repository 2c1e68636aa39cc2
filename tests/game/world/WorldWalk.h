#pragma once
// The shipped level scene played the way a thumb plays it: the joystick steered
// along navigation paths, buttons pressed where the player stands. Used to walk
// the world around the house: the lasers, the street and garage, the free mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMesh.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/common/ProgressKeys.h"
#include "game/shell/GameManagerMaster.h"
#include "tests/support/ScenePath.h"

namespace world_testing {

using vh::GameObject;
using vh::Vec2;
using vh::Vec3;

class WorldWalk : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::Ref<GameObject> player;  // empty once the player is gone
    vh::Ref<GameObject> camera;
    vh::Ref<vh::Joystick> stick;  // all three empty once the scene is left

    WorldWalk() { vh::Log::setEcho(false); }
    ~WorldWalk() override {
        if (HasFailure())
            for (const std::string& l : log.lines()) std::printf("  log: %s\n", l.c_str());
    }

    void seconds(double s) { engine.runSeconds(s); }

    // "Root/Child/Grandchild", switched off or not; null when there is none.
    GameObject* lookUp(const std::string& path) { return vh::testing::findPath(engine, path); }
    GameObject& find(const std::string& path) {
        GameObject* o = lookUp(path);
        if (!o) throw std::runtime_error("no " + path);  // the test fails with this
        return *o;
    }
    void press(const std::string& path) {
        auto* button = find(path).GetComponent<vh::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_EQ(button->whyNotPressable(), "") << path;
        button->press();
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : log.lines())
            if (l == line) return true;
        return false;
    }
    bool loggedStop() const {
        for (const std::string& l : log.lines())
            if (l.find("stopped") != std::string::npos) return true;
        return false;
    }

    // The level at `index` (free mode or career), from the splash to the level
    // scene with its start panel confirmed.
    void startLevel(int index, bool freeMode = false) {
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            << error.message();
        vh::Prefs::SetInt(keys::PrivacyPolicy, 1);
        vh::Prefs::SetInt(keys::Tutorial, 1);
        vh::Prefs::SetInt(keys::FreeMode, freeMode ? 1 : 0);
        ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().buildOrder().front()));
        seconds(7.2);
        vh::Prefs::SetInt(keys::Level, index);
        ASSERT_TRUE(engine.scenes().loadNow(engine, "MainScene"));
        seconds(0.3);
        auto managers = engine.findObjectsOfType<Utiltiy::GameManagerMaster>();
        ASSERT_EQ(managers.size(), 1u);
        if (managers.front()->start->activeSelf()) {
            auto* ok = managers.front()
                           ->start->transform()
                           .GetChild(1)
                           ->gameObject()
                           .GetComponent<vh::Button>();
            ASSERT_NE(ok, nullptr);
            ok->press();
        }
        seconds(0.3);
        player = engine.findWithTag("Player");
        camera = find("CameraRig");
        auto sticks = engine.findObjectsOfType<vh::Joystick>();
        ASSERT_EQ(sticks.size(), 1u);
        stick = sticks.front();
    }

    Vec3 at() const { return player->transform().position(); }

    // Steers the joystick along a path to `goal` until the player stands within
    // `near` of it on the ground plane; false after `limit` seconds.
    bool walkTo(const Vec3& goal, float near = 0.4f, double limit = 40) {
        Route route;
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (!player || !stick || !camera || !player->activeInHierarchy()) break;
            const Vec3 here = at();
            if (glm::length(Vec3(goal.x - here.x, 0, goal.z - here.z)) <= near) {
                stick->release();
                return true;
            }
            stick->hold(route.deflection(*this, here, goal));
            engine.frame(1.0f / 60);
        }
        if (stick) stick->release();
        return false;
    }
    bool walkTo(const std::string& path, float near = 0.4f, double limit = 40) {
        return walkTo(find(path).transform().position(), near, limit);
    }

    // The thumb holds the joystick towards a world direction for `s` seconds.
    void push(const Vec3& direction, double s) {
        for (double t = 0; t < s; t += 1.0 / 60) {
            stick->hold(deflectionTowards(direction));
            engine.frame(1.0f / 60);
        }
        stick->release();
    }

    struct Route {
        vh::NavMeshPath path;
        double replan = 0;
        std::size_t corner = 1;

        Vec2 deflection(const WorldWalk& walk, const Vec3& here, const Vec3& goal) {
            if ((replan -= 1.0 / 60) <= 0) {
                replan = 0.5;
                corner = 1;
                if (!vh::NavMesh::CalculatePath(here, goal, path)) path.corners = {here, goal};
            }
            while (corner + 1 < path.corners.size() &&
                   glm::length(Vec3(path.corners[corner].x - here.x, 0,
                                    path.corners[corner].z - here.z)) < 0.3f)
                ++corner;
            const Vec3 target = corner < path.corners.size() ? path.corners[corner] : goal;
            return walk.deflectionTowards(Vec3(target.x - here.x, 0, target.z - here.z));
        }
    };

    // Movement is read against the camera: forward on the stick is the way it looks.
    Vec2 deflectionTowards(const Vec3& direction) const {
        const Vec3 look = camera->transform().forward();
        const float cameraYaw = std::atan2(look.x, look.z);
        const float heading = std::atan2(direction.x, direction.z) - cameraYaw;
        const float slow = glm::length(direction) < 0.5f ? 0.5f : 1.0f;
        return Vec2(std::sin(heading), std::cos(heading)) * slow;
    }
};

}  // namespace world_testing
