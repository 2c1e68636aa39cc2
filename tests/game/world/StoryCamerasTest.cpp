// The story's cameras in the shipped CutScene: the fly-in camera takes over for
// the cell shot and flies at its hero; the Views button points the chase
// cameras' fixed viewpoints at the form in the shot on screen.
#include <gtest/gtest.h>

#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "game/levels/CutsceneManager.h"
#include "game/player/VehicleCamera.h"

namespace {

struct StoryCameras : ::testing::Test {
    vh::Engine engine;
    vh::ScopedLogRecorder log;

    StoryCameras() { vh::Log::setEcho(false); }
    void SetUp() override {
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            << error.message();
        ASSERT_TRUE(engine.scenes().loadNow(engine, "CutScene"));
        engine.runSeconds(0.1);
    }
    vh::GameObject& find(const std::string& name) {
        vh::GameObject* o = engine.find(name, true);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }
    std::vector<std::string> views(const std::string& camera) {
        std::vector<std::string> out;
        for (auto& v : find(camera).GetComponent<Utiltiy::VehicleCamera>()->cameraSwitchView)
            out.push_back(v ? v->name : "");
        return out;
    }
};

TEST_F(StoryCameras, TheViewsButtonFollowsTheFormOnScreen) {
    auto* views_button = find("ViewsButton").GetComponent<vh::Button>();
    views_button->press();
    EXPECT_EQ(views("ChaseCam"), (std::vector<std::string>{"View1", "View2", "View3"}))
        << "the hero on foot";
    engine.runSeconds(3.6);  // the van's shot
    views_button->press();
    EXPECT_EQ(views("DrivingCam"), (std::vector<std::string>{"View31", "View32", "View33"}))
        << "the van";
}

TEST_F(StoryCameras, TheFlyInCameraFliesAtTheHeroOfTheCellShot) {
    vh::GameObject& fly = find("FlyCamera");
    EXPECT_FALSE(fly.activeSelf());
    engine.runSeconds(7.1);  // into the cell shot
    ASSERT_TRUE(fly.activeSelf());
    auto* manager = fly.GetComponent<CutsceneManager>();
    EXPECT_TRUE(manager->flying());
    const vh::Vec3 hero = find("Shots").transform().Find("Shot2_Cell/Hero")->position();
    const float before = glm::length(fly.transform().position() - hero);
    engine.runSeconds(1.5);
    EXPECT_LT(glm::length(fly.transform().position() - hero), before - 1.5f);
    EXPECT_EQ(manager->entry(), 0);
}

}  // namespace
