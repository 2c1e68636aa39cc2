// The menus' music is carried through the menu scenes without starting over, a
// later main menu's own copy gives way to it, and it stops outside the menus.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/props/DontDestroyOnloadC.h"
#include "game/shell/MenuTheme.h"

namespace {

class MenuThemeTest : public ::testing::Test {
protected:
    vh::Engine engine;
    std::shared_ptr<vh::FunctionSceneSource> scenes = std::make_shared<vh::FunctionSceneSource>();

    MenuThemeTest() {
        engine.scenes().setBuildOrder({"MainMenu", "InAppPurchase", "Loading"});
        engine.scenes().setSource(scenes);
        scenes->add("MainMenu", [](vh::Engine& e) {
            vh::GameObject& music = e.createObject("MenuMusic");
            music.AddComponent<MenuTheme>().playsIn = {"MainMenu", "InAppPurchase"};
            music.AddComponent<DontDestroyOnloadC>();
            auto& source = music.AddComponent<vh::AudioSource>();
            source.clip = "menu_theme";
            source.loop = true;
            source.playOnAwake = true;
        });
        scenes->add("InAppPurchase", [](vh::Engine& e) { e.createObject("Showroom"); });
        scenes->add("Loading", [](vh::Engine& e) { e.createObject("LoadingScreen"); });
    }
    void open(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().loadNow(engine, scene));
        engine.runFrames(2);
    }
    std::vector<vh::AudioSource*> playing() {
        std::vector<vh::AudioSource*> out;
        for (vh::AudioSource* s : engine.findObjectsOfType<vh::AudioSource>(false))
            if (s->isPlaying()) out.push_back(s);
        return out;
    }
};

TEST_F(MenuThemeTest, PlaysOnThroughTheMenusAndStopsOutsideThem) {
    open("MainMenu");
    ASSERT_EQ(playing().size(), 1u);
    vh::AudioSource* theme = playing()[0];
    open("InAppPurchase");
    ASSERT_EQ(playing().size(), 1u);
    EXPECT_EQ(playing()[0], theme);  // the same emitter: the music did not start over
    open("MainMenu");
    ASSERT_EQ(playing().size(), 1u);
    EXPECT_EQ(playing()[0], theme);
    EXPECT_EQ(engine.findObjectsOfType<MenuTheme>(true).size(), 1u);
    open("Loading");
    EXPECT_TRUE(playing().empty());
    open("MainMenu");  // a later visit starts it afresh
    EXPECT_EQ(playing().size(), 1u);
}

}  // namespace
