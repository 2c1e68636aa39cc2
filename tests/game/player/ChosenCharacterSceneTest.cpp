// The shipped level scene plays the character chosen in the showroom: for each
// selection its body variant and figure, the bag's colour, chase camera, fight kit and weapon set,
// checked in level 5 (a fight level) after its start panel.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/common/ProgressKeys.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/InAppWeaponManager.h"
#include "game/player/VehicleCamera.h"
#include "game/shell/gameplay.h"
#include "tests/support/ScenePath.h"

namespace {

struct Choice {
    int count;
    const char* variant;             // the body variant on
    const char* figure;              // the figure on in that variant
    const char* material;            // the schoolbag's paint
    const char* camera;              // what the chase camera follows
    int fightButton;                 // the fight button the level shows (it carries the kit)
    const char* weapon;              // the weapon model drawn
    std::vector<std::string> combo;  // the attack combo once armed
};

class ChosenCharacter : public ::testing::TestWithParam<Choice> {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;

    ChosenCharacter() { vh::Log::setEcho(false); }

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
    void startLevelFive() {
        vh::LoadError error;
        ASSERT_TRUE(engine.system<vh::ContentLibrary>().open(vh::ContentDir::get(), error))
            << error.message();
        vh::Prefs::SetInt(keys::PrivacyPolicy, 1);
        vh::Prefs::SetInt(keys::Tutorial, 1);
        // The splash brings up the advertising controller the level scene calls on.
        ASSERT_TRUE(engine.scenes().loadNow(engine, engine.scenes().buildOrder().front()));
        engine.runSeconds(7.2);
        vh::Prefs::SetInt(keys::Level, 4);
        ASSERT_TRUE(engine.scenes().loadNow(engine, "MainScene"));
        engine.runSeconds(0.3);
        press("Windows/StartPanel/OK");
        engine.runSeconds(0.3);
    }
};

TEST_P(ChosenCharacter, PlaysItsVariantWithItsKitAndWeapon) {
    const Choice& c = GetParam();
    gameplay::count = c.count;
    ASSERT_NO_FATAL_FAILURE(startLevelFive());
    for (const char* v : {"FirstChoice", "SecondChoice", "ThirdChoice"})
        EXPECT_EQ(find(std::string("Player/Body/") + v).activeSelf(), std::string(v) == c.variant)
            << v;
    const std::string variant = std::string("Player/Body/") + c.variant;
    for (const char* f : {"Look0", "Look3"}) {
        if (std::string(c.variant) == "FirstChoice") {
            EXPECT_EQ(find(variant + "/" + f).activeSelf(), std::string(f) == c.figure) << f;
        }
    }
    EXPECT_TRUE(find(variant + "/" + c.figure).activeInHierarchy());
    EXPECT_EQ(find("Player/Bag").GetComponent<vh::MeshRenderer>()->material, c.material);
    EXPECT_EQ(find("CameraRig").GetComponent<Utiltiy::VehicleCamera>()->target.get(),
              &find(c.camera));
    auto* stick = find("Controls/Joystick").GetComponent<vh::Joystick>();
    EXPECT_EQ(stick->xAxisTarget.get(), &find(variant));
    EXPECT_EQ(stick->yAxisTarget.get(), &find(variant));

    // The fight level's status bars draw the player's numbers.
    EXPECT_NE(engine.system<vh::UiSystem>().guiDrawList().findLabel("200/200"), nullptr);

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(find("Uicanvas/PlayerHud/Fight" + std::to_string(i)).activeInHierarchy(),
                  i == c.fightButton)
            << i;
    const std::string kit = "Uicanvas/PlayerHud/Fight" + std::to_string(c.fightButton) + "/Kit";
    ASSERT_TRUE(find(kit).activeInHierarchy());

    // Drawn, the weapon shows and its swings fill the combo; put away, the punches.
    AttackTriggerC& attack = *find("Player").GetComponent<AttackTriggerC>();
    const std::vector<std::string> punches = attack.attackCombo;
    press(kit + "/Weapon");
    engine.runSeconds(0.9);
    EXPECT_TRUE(find(std::string("Player/Body/Hand/") + c.weapon).activeSelf());
    EXPECT_EQ(attack.attackCombo, c.combo);
    press(kit + "/Weapon");
    engine.runSeconds(0.9);
    EXPECT_FALSE(find(std::string("Player/Body/Hand/") + c.weapon).activeSelf());
    EXPECT_EQ(attack.attackCombo, punches);
    EXPECT_EQ(InAppWeaponManager::weaponState, WeaponState::UNARMED);

    // A swing with the weapon plays its clip on the body.
    press(kit + "/Weapon");
    engine.runSeconds(0.9);
    press("Uicanvas/PlayerHud/Fight" + std::to_string(c.fightButton));
    engine.runSeconds(0.05);
    EXPECT_TRUE(find("Player/Body").GetComponent<vh::Animation>()->IsPlaying(c.combo.front()));
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find(" stopped"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Showroom, ChosenCharacter,
                         ::testing::Values(Choice{0,
                                                  "FirstChoice",
                                                  "Look0",
                                                  "Character0",
                                                  "Player/Body/FirstChoice",
                                                  0,
                                                  "Bat",
                                                  {"BatSwing1", "BatSwing2", "BatSwing1"}},
                                           Choice{1,
                                                  "SecondChoice",
                                                  "Look1",
                                                  "Character1",
                                                  "Player/Body/SecondChoice",
                                                  1,
                                                  "Pipe",
                                                  {"PipeSwing1", "PipeSwing2", "PipeSwing3"}},
                                           Choice{2,
                                                  "ThirdChoice",
                                                  "Look2",
                                                  "Character2",
                                                  "Player/Body/ThirdChoice",
                                                  2,
                                                  "Broom",
                                                  {"BroomSweep", "BroomSweep", "BroomSweep"}},
                                           // Character 3 plays the first variant in its own figure,
                                           // the bag unpainted and the camera left on the player.
                                           Choice{3,
                                                  "FirstChoice",
                                                  "Look3",
                                                  "Character3",
                                                  "Player",
                                                  3,
                                                  "Umbrella",
                                                  {"UmbrellaPoke1", "UmbrellaPoke2",
                                                   "UmbrellaPoke1"}}),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                             return "Character" + std::to_string(info.param.count);
                         });

}  // namespace
