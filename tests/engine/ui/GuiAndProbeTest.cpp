/*
 * Tests two sides of the UI: the pass that collects OnGUI drawing into a list each frame, and
 * UiProbe, which finds, reads and presses UI objects by path. The drawing tests run whole frames
 * and then inspect the UiSystem's list; the probe test builds a small hierarchy and needs no
 * frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GuiDrawer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiProbe.h"
#include "engine/ui/UiSystem.h"

namespace vh {
namespace {

// Draws a texture and then a label showing its health. With useNeeded set and needed left empty,
// OnGUI stops between the two, so the texture is in the list and the label is not.
class BarDrawer : public Component, public GuiDrawer {
    VH_COMPONENT(BarDrawer)
public:
    int health = 75;
    Ref<GameObject> needed;  // set to something that goes away to make the pass stop
    bool useNeeded = false;
    void OnGUI() override {
        GUI::DrawTexture({20, 20, 310, 115}, "maxHpBar");
        if (useNeeded) needed->SetActive(true);
        GUIStyle style;
        style.fontSize = 12;
        GUI::Label({152, 48, 160, 19}, std::to_string(health) + "/100", style);
    }
};

TEST(GuiPass, DrawsEveryFrameIntoAFreshList) {
    Engine engine;
    auto& bar = engine.createObject("hud").AddComponent<BarDrawer>();
    engine.frame(1 / 60.f);
    // The reference is kept over several frames, so the system has to refill this same list and
    // not replace it.
    const GuiDrawList& list = engine.system<UiSystem>().guiDrawList();
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.labels(), (std::vector<std::string>{"75/100"}));
    ASSERT_NE(list.findTexture("maxHpBar"), nullptr);
    EXPECT_EQ(list.findTexture("maxHpBar")->rect, ScreenRect(20, 20, 310, 115));
    EXPECT_EQ(list.findLabel("75/100")->style.fontSize, 12);

    bar.health = 40;
    engine.frame(1 / 60.f);
    EXPECT_EQ(list.labels(), (std::vector<std::string>{"40/100"}));

    bar.setEnabled(false);
    engine.frame(1 / 60.f);
    // An empty list shows that the previous frame's commands were dropped even though nothing drew
    // this time.
    EXPECT_TRUE(list.commands().empty());
}

TEST(GuiPass, AMissingReferenceStopsOnlyThatDrawer) {
    Engine engine;
    ScopedLogRecorder log;
    auto& broken = engine.createObject("broken").AddComponent<BarDrawer>();
    broken.useNeeded = true;
    engine.createObject("fine").AddComponent<BarDrawer>().health = 10;
    engine.frame(1 / 60.f);
    const GuiDrawList& list = engine.system<UiSystem>().guiDrawList();
    EXPECT_EQ(list.labels(),
              (std::vector<std::string>{"10/100"}));  // the broken one drew its frame only
    // One texture from the broken drawer plus a texture and a label from the other make 3; what
    // was drawn before the stop is kept.
    EXPECT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("broken/BarDrawer.OnGUI stopped"), std::string::npos);
}

TEST(UiProbe, FindsReadsAndPressesByPath) {
    Engine engine;
    GameObject& canvas = engine.createObject("Canvas");
    GameObject& panel = engine.createObject("Panel", &canvas.transform());
    GameObject& play = engine.createObject("Play", &panel.transform());
    int pressed = 0;
    // The listener captures a local by reference, which is fine because pressed is declared after
    // the engine and no press comes after the test's last line.
    play.AddComponent<Button>().addListener([&] { ++pressed; });
    Image& fill = engine.createObject("Fill", &panel.transform()).AddComponent<Image>();
    fill.sprite = "bar";
    fill.setFillAmount(0.25f);
    engine.createObject("Score", &canvas.transform()).AddComponent<Text>().text = "500";

    UiProbe probe(engine);
    EXPECT_EQ(probe.find("Canvas/Panel/Play"), &play);
    // A bare name finds the object as well as its full path does.
    EXPECT_EQ(probe.find("Play"), &play);
    EXPECT_EQ(probe.find("Canvas/Nope"), nullptr);
    EXPECT_EQ(probe.text("Score"), "500");
    // 0.25 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(probe.fillAmount("Canvas/Panel/Fill"), 0.25f);
    EXPECT_EQ(probe.sprite("Fill"), "bar");
    // Fill exists but has no Text; the answer is nullopt rather than an empty string.
    EXPECT_EQ(probe.text("Fill"), std::nullopt);
    EXPECT_EQ(probe.interactable("Play"), true);

    EXPECT_TRUE(probe.press("Canvas/Panel/Play").pressed);
    // Play itself is not switched off. Its parent is, and that alone must make the press fail.
    panel.SetActive(false);
    const auto result = probe.press("Canvas/Panel/Play");
    EXPECT_FALSE(result.pressed);
    EXPECT_EQ(result.reason, "Play is inactive");
    EXPECT_EQ(probe.press("Score").reason, "Score has no Button");
    EXPECT_EQ(probe.press("Missing").reason, "no object Missing");
    // The three refused presses must not have reached the listener.
    EXPECT_EQ(pressed, 1);
}

}  // namespace
}  // namespace vh
