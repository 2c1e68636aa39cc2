/*
 * Tests the small combat pieces on bare objects: the damage popup, the enemy health display and
 * the inventory's bonus sums. Each test adds the components by hand, sets their fields, and runs
 * frames so that they start and draw. What is drawn is read back from the UI system's draw list,
 * while the inventory's results are read from StatusC and from a probe component that stands in
 * for the attack component.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/kit/DamagePopupC.h"
#include "game/kit/InventoryC.h"
#include "game/kit/ShowEnemyHealthC.h"
#include "game/player/StatusC.h"

// Records the movement rule the inventory hands to the attack component.
class WhileAttackProbe : public vh::Component {
    VH_COMPONENT(WhileAttackProbe)
public:
    std::vector<int> rules;
    void WhileAttackSet(int rule) { rules.push_back(rule); }
};
VH_REGISTER_COMPONENT(WhileAttackProbe) {
    // Registering the method under this name is what lets the inventory reach the probe without
    // knowing its class.
    c.method("WhileAttackSet", &WhileAttackProbe::WhileAttackSet);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CombatKit : public ::testing::Test {
protected:
    const vh::GuiDrawList& drawn() { return engine.system<vh::UiSystem>().guiDrawList(); }
    // Declared before the engine, so it is built first and destroyed last and also records what
    // the engine logs while starting and closing.
    vh::ScopedLogRecorder log;
    vh::Engine engine;
};

TEST_F(CombatKit, PopupShowsItsTextAtItsPointThenRemovesItself) {
    vh::GameObject& cam = engine.createObject("Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition(vh::Vec3(0, 0, -10));
    vh::Camera& camera = cam.AddComponent<vh::Camera>();
    vh::GameObject& popup = engine.createObject("DamagePopup");
    auto& text = popup.AddComponent<DamagePopupC>();
    text.damage = "42";
    // Without the rise the popup stays at the origin, straight ahead of the camera at z = -10, so
    // its label must be centred on the screen.
    text.riseSpeed = 0;
    engine.frame(kFrame);
    const vh::GuiCommand* label = drawn().findLabel("42");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->rect.center().x, camera.screenSize().x / 2, 0.5f);
    EXPECT_NEAR(label->rect.center().y, camera.screenSize().y / 2, 0.5f);
    // With the first frame the popup has lived about 0.92 seconds here and 1.12 after the next
    // wait, which places its removal around one second.
    engine.runSeconds(0.9);
    EXPECT_NE(engine.find("DamagePopup", true), nullptr);
    engine.runSeconds(0.2);
    EXPECT_EQ(engine.find("DamagePopup", true), nullptr);
}

TEST_F(CombatKit, PopupDriftsUpAndDrawsNothingWithoutACamera) {
    vh::GameObject& popup = engine.createObject("DamagePopup");
    popup.AddComponent<DamagePopupC>().damage = "7";
    engine.runSeconds(0.5);
    EXPECT_NEAR(popup.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(drawn().findLabel("7"), nullptr);
}

TEST_F(CombatKit, EnemyHealthDisplayFollowsTheEnemyForAWhile) {
    auto& display = engine.createObject("Player").AddComponent<ShowEnemyHealthC>();
    display.hpTexture = "enemy-hp";
    vh::GameObject& enemy = engine.createObject("Bully");
    StatusC& status = enemy.AddComponent<StatusC>();
    status.health = 150;
    engine.frame(kFrame);
    display.GetHP(200, &enemy, "Bully");
    engine.frame(kFrame);
    ASSERT_NE(drawn().findTexture("enemy-hp"), nullptr);
    // The bar is 300 wide at full health, and full is the 200 passed to GetHP: 150 / 200 = 0.75
    // gives 225.
    EXPECT_FLOAT_EQ(drawn().findTexture("enemy-hp")->rect.width, 300 * 0.75f);
    EXPECT_NE(drawn().findLabel("Bully"), nullptr);
    status.health = 50;
    engine.frame(kFrame);
    // GetHP was not called again, so the display reads the enemy's current health itself: 50 / 200
    // gives 75.
    EXPECT_FLOAT_EQ(drawn().findTexture("enemy-hp")->rect.width, 300 * 0.25f);
    engine.runSeconds(3.1);
    EXPECT_FALSE(display.showing());
    EXPECT_EQ(drawn().findTexture("enemy-hp"), nullptr);
    // Shown again, then the enemy goes: so does the display.
    display.GetHP(200, &enemy, "Bully");
    // The display still refers to this enemy and its time has not run out, so it must notice the
    // loss by itself.
    engine.Destroy(enemy);
    engine.frame(kFrame);
    EXPECT_FALSE(display.showing());
    EXPECT_TRUE(drawn().commands().empty());
}

TEST_F(CombatKit, InventoryPutsWeaponBonusesIntoTheStatusAndHandsOnTheSwingRule) {
    vh::GameObject& player = engine.createObject("Player");
    StatusC& status = player.AddComponent<StatusC>();
    status.atk = 10;
    status.matk = 2;
    auto& probe = player.AddComponent<WhileAttackProbe>();
    auto& inventory = player.AddComponent<InventoryC>();
    inventory.weaponAtk = 15;
    inventory.whileAttack = 2;
    engine.frame(kFrame);
    // The base value plus the weapon's: 10 + 15 = 25 for attack, and 2 + 0 = 2 for magic, as no
    // magic bonus was set.
    EXPECT_EQ(status.addAtk, 25);
    EXPECT_EQ(status.addMatk, 2);
    inventory.EquipWeapon(3, 9);
    // Sums start again from the base values, 10 + 3 = 13 and 2 + 9 = 11. Adding to the earlier
    // total would give 28.
    EXPECT_EQ(status.addAtk, 13);
    EXPECT_EQ(status.addMatk, 11);
    // The rule is handed on once at the start and once more by EquipWeapon, although its value did
    // not change.
    EXPECT_EQ(probe.rules, (std::vector<int>{2, 2}));
}

TEST_F(CombatKit, InventoryOfAFighterWithoutAttackComponentOnlyCalculates) {
    vh::GameObject& enemy = engine.createObject("Bully");
    StatusC& status = enemy.AddComponent<StatusC>();
    status.atk = 4;
    enemy.AddComponent<InventoryC>().weaponAtk = 1;
    engine.frame(kFrame);
    EXPECT_EQ(status.addAtk, 5);
    // A missing receiver for the swing rule is normal for such a fighter and must not be logged.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
