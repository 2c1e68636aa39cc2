#pragma once
// A career level of the real level scene, started the way a player starts it
// (the splash, the menu, the level scene, its start panel), and a player walking
// it with the on-screen joystick: along navigation paths to points around the
// level's start, a new one when it gets there or gives up. Vossa is left on.
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/scene_data/FieldAccess.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "game/common/ProgressKeys.h"
#include "game/shell/GameManagerMaster.h"

namespace vh_bench {

class LevelWalk {
public:
    vh::Engine engine;

    // Loads the level at `index` (0-9) and confirms its start panel.
    void start(int index) {
        vh::LoadError error;
        if (!engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            throw std::runtime_error(error.message());
        vh::Prefs::SetInt(keys::PrivacyPolicy, 1);
        vh::Prefs::SetInt(keys::Tutorial, 1);
        if (!splashed_) {
            engine.scenes().loadNow(engine, engine.scenes().buildOrder().front());
            engine.runSeconds(7.2);
            splashed_ = true;
        }
        vh::Prefs::SetInt(keys::Level, index);
        if (!engine.scenes().loadNow(engine, "MainScene"))
            throw std::runtime_error("MainScene did not load");
        // In play the splash and the menus give the clips the time to render ahead.
        engine.system<vh::AudioSystem>().library().finishRendering();
        engine.runSeconds(0.3);
        auto managers = engine.findObjectsOfType<Utiltiy::GameManagerMaster>();
        if (managers.size() != 1) throw std::runtime_error("no GameManagerMaster");
        manager_ = managers.front();
        if (vh::Transform* ok = manager_->start->transform().GetChild(1))
            if (auto* b = ok->gameObject().GetComponent<vh::Button>();
                b && b->whyNotPressable().empty())
                b->press();
        engine.runSeconds(0.3);
        player_ = engine.findWithTag("Player");
        // She hunts a seen player, and this walker never hides: start it unseen, so
        // she walks her rounds (and still catches it if it walks into her).
        if (vh::Component* hiding = player_ ? player_->componentByClass("hide") : nullptr)
            vh::FieldAccess::set(*hiding, "b_visible", false, ignored_);
        camera_ = nullptr;
        for (vh::GameObject* root : engine.roots())
            if (root->name == "CameraRig") camera_ = root;
        auto sticks = engine.findObjectsOfType<vh::Joystick>();
        if (!player_ || !camera_ || sticks.size() != 1)
            throw std::runtime_error("no player, camera rig or joystick");
        stick_ = sticks.front();
        home_ = player_->transform().position();
        rng_.seed(static_cast<unsigned>(1000 + index));
        newGoal();
    }

    // One walking frame (1/60 s).
    void frame() {
        const vh::Vec3 at = player_->transform().position();
        if ((goalTime_ -= kFrame) <= 0 || flat(goal_ - at) < 0.5f) newGoal();
        if ((replan_ -= kFrame) <= 0) {
            replan_ = 0.5;
            corner_ = 1;
            if (!vh::NavMesh::CalculatePath(at, goal_, path_)) path_.corners = {at, goal_};
        }
        while (corner_ + 1 < path_.corners.size() && flat(path_.corners[corner_] - at) < 0.3f)
            ++corner_;
        const vh::Vec3 target = corner_ < path_.corners.size() ? path_.corners[corner_] : goal_;
        stick_->hold(deflectionTowards(target - at));
        engine.frame(kFrame);
    }

    // The level is over (won, lost or stopped): the walk cannot go on.
    bool over() {
        return manager_->success->activeSelf() || manager_->failed->activeSelf() ||
               manager_->failSkip->activeSelf() || manager_->isfailed ||
               engine.time().timeScale == 0;
    }

private:
    static constexpr float kFrame = 1.0f / 60;
    static float flat(vh::Vec3 d) { return std::hypot(d.x, d.z); }

    void newGoal() {
        std::uniform_real_distribution<float> around(-10, 10);
        for (int tries = 0; tries < 20; ++tries) {
            vh::NavMeshHit hit;
            if (vh::NavMesh::SamplePosition(home_ + vh::Vec3(around(rng_), 0, around(rng_)), hit,
                                            2)) {
                goal_ = hit.position;
                break;
            }
        }
        goalTime_ = 8;
        replan_ = 0;
    }

    // Forward on the stick is the way the camera looks.
    vh::Vec2 deflectionTowards(vh::Vec3 d) const {
        const vh::Vec3 look = camera_->transform().forward();
        const float heading = std::atan2(d.x, d.z) - std::atan2(look.x, look.z);
        return vh::Vec2(std::sin(heading), std::cos(heading));
    }

    bool splashed_ = false;
    Utiltiy::GameManagerMaster* manager_ = nullptr;
    vh::GameObject* player_ = nullptr;
    std::string ignored_;  // why a field could not be set (it always can)
    vh::GameObject* camera_ = nullptr;
    vh::Joystick* stick_ = nullptr;
    vh::Vec3 home_{0}, goal_{0};
    double goalTime_ = 0, replan_ = 0;
    std::size_t corner_ = 1;
    vh::NavMeshPath path_;
    std::mt19937 rng_;
};

}  // namespace vh_bench
