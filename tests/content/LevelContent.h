/*
 * Boots an engine on the shipped content, takes it to the level scene in game time, and lets a
 * test look up objects, press buttons and count log lines. A test calls openLevelScene() first,
 * because find() and press() work on the scenes loaded at that moment. Echoing is off, so the log
 * lines stay in the recorder, and the destructor prints them when the test has failed.
 */
#pragma once
// The shipped level scene, reached as a player reaches it: the splash, the main
// menu, then the level scene for the stored level.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "game/common/ProgressKeys.h"
#include "tests/support/ScenePath.h"

namespace content_testing {

class LevelContent : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;

    LevelContent() { vh::Log::setEcho(false); }
    ~LevelContent() override {
        if (HasFailure())
            for (const std::string& l : log.lines()) std::printf("  log: %s\n", l.c_str());
    }

    void seconds(double s) { engine.runSeconds(s); }

    // Splash and menu, then the level scene with "Level" = index.
    void openLevelScene(int index, bool tutorialDone = true) {
        // The ASSERTs here return from this helper alone, so a caller wraps the call in
        // ASSERT_NO_FATAL_FAILURE to stop with it.
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            << error.message();
        vh::Prefs::SetInt(keys::PrivacyPolicy, 1);
        if (tutorialDone) vh::Prefs::SetInt(keys::Tutorial, 1);
        ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().buildOrder().front()));
        // 7.2 s outlasts the splash's 7 s wait, so the menu has to be active at the next check.
        seconds(7.2);
        ASSERT_EQ(engine.scenes().activeSceneName(), "MainMenu");
        vh::Prefs::SetInt(keys::Level, index);
        ASSERT_TRUE(engine.scenes().loadNow(engine, "MainScene"));
        seconds(0.3);
    }

    // "Root/Child/Grandchild", switched off or not.
    vh::GameObject& find(const std::string& path) {
        vh::GameObject* o = vh::testing::findPath(engine, path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }

    void press(const std::string& path) {
        auto* button = find(path).GetComponent<vh::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_EQ(button->whyNotPressable(), "") << path;
        button->press();
    }

    // Counts lines, not matches: a line that holds " stopped" twice still adds one.
    int stoppedLines() const {
        int n = 0;
        for (const std::string& l : log.lines())
            if (l.find(" stopped") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace content_testing
