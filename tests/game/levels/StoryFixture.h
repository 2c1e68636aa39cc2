#pragma once
// A story scene built in code: thirteen shots (one second each unless a test says
// otherwise), each with its actors, a camera start point 10 units from a look
// point, the story camera, and the panel with its text. Scenes load through
// builders that only record which scene was asked for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/StoryScene.h"

namespace story_testing {

struct StoryFixture : ::testing::Test {
    static constexpr int kShots = 13;

    vh::Engine engine;
    vh::ScopedLogRecorder log;
    std::vector<std::string> loaded;  // scenes built since the story started
    vh::GameObject* camera = nullptr;
    vh::Image* panel = nullptr;
    vh::Text* text = nullptr;
    StoryScene* story = nullptr;
    std::vector<vh::GameObject*> actors, starts, looks;

    StoryFixture() {
        vh::Log::setEcho(false);
        engine.scenes().setBuildOrder({"Splash", "MainMenu", "InAppPurchase", "CrazyLevelScene",
                                       "Loading", "MainScene", "CutScene"});
        auto source = std::make_shared<vh::FunctionSceneSource>();
        for (const char* name : {"Loading", "CutScene"})
            source->add(name, [this, name](vh::Engine&) { loaded.push_back(name); });
        engine.scenes().setSource(source);
        engine.scenes().loadNow(engine, "CutScene");
        loaded.clear();
    }

    vh::GameObject& make(const std::string& name, vh::GameObject* parent = nullptr) {
        return engine.createObject(name, parent ? &parent->transform() : nullptr);
    }

    // The scene; the story starts at the next frame.
    void build(int shots = kShots, float shotTime = 1) {
        camera = &make("StoryCamera");
        vh::GameObject& panelObject = make("Panel");
        panel = &panelObject.AddComponent<vh::Image>();
        text = &make("Line", &panelObject).AddComponent<vh::Text>();
        vh::GameObject& director = make("Story");
        story = &director.AddComponent<StoryScene>();
        story->Camera = camera;
        story->panel = panel;
        story->SceneNum.assign(static_cast<std::size_t>(shots), {});
        for (int i = 0; i < shots; ++i) {
            const std::string n = std::to_string(i);
            actors.push_back(&make("Actors" + n));
            starts.push_back(&make("CamStart" + n));
            starts.back()->transform().setPosition(vh::Vec3(float(i) * 100, 2, 0));
            looks.push_back(&make("Look" + n));
            looks.back()->transform().setPosition(vh::Vec3(float(i) * 100, 2, 10));
            StoryScene::Scenes& s = story->SceneNum[static_cast<std::size_t>(i)];
            s.scene = "Shot " + n;
            s.Actors = actors.back();
            s.camPosition = starts.back();
            s.lookPoint = looks.back();
            s.time = shotTime;
        }
    }

    void start(int level) {
        vh::Prefs::SetInt("Level", level);
        frame();
    }
    void frame() { engine.frame(1 / 60.f); }
    void seconds(double s, float dt = 1 / 60.f) { engine.runSeconds(s, dt); }

    int activeActors() const {
        int n = 0;
        for (auto* a : actors) n += a->activeSelf() ? 1 : 0;
        return n;
    }
    // The log without the lines written every frame of a shot.
    std::vector<std::string> storyLines() const {
        std::vector<std::string> out;
        for (const std::string& l : log.lines())
            if (l.rfind("scene ", 0) != 0 && l != "33") out.push_back(l);
        return out;
    }
};

}  // namespace story_testing
