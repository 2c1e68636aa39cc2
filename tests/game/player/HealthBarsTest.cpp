/*
 * Checks two health displays, the canvas bars and the immediate-mode bars, along with potion
 * healing and the choice of the death model. The tests write numbers straight into a fighter's
 * status or actions, run a frame, and read back the image fills or the recorded draw list. Potions
 * are trigger volumes, so those tests need physics steps for the touch to be noticed before health
 * is read. The canvas bars scale by fixed amounts, 200 health and 100 stamina, while the
 * immediate-mode bars scale by the status's own maxima.
 */
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "engine/scene_data/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/HealthBarC.h"
#include "game/player/NewHealthBarC.h"
#include "game/player/PlayerDeathModel.h"
#include "game/player/PlayerInputControllerC.h"
#include "game/shell/gameplay.h"

namespace combat_testing {
namespace {

// The player's root object with its status, actions and the canvas bars.
class CanvasBars : public CombatFixture {
protected:
    void SetUp() override {
        // The base set-up opens the content library, which the test that instantiates the potion
        // template depends on.
        CombatFixture::SetUp();
        status = &fighter("Player", "Player");
        // Above the 200 that fills the bar, so a health of 250 is a legal value that has to be
        // shown as full.
        status->maxHealth = 250;
        // The actions read their swing's settings from the player's attack trigger.
        status->gameObject().AddComponent<AttackTriggerC>();
        actions = &status->gameObject().AddComponent<PlayerInputControllerC>();
        bars = &status->gameObject().AddComponent<NewHealthBarC>();
        healthImage = &engine.createObject("HealthImage").AddComponent<vh::Image>();
        staminaImage = &engine.createObject("StaminaImage").AddComponent<vh::Image>();
        bars->health = healthImage;
        bars->stamina = staminaImage;
    }
    StatusC* status = nullptr;
    PlayerInputControllerC* actions = nullptr;
    NewHealthBarC* bars = nullptr;
    vh::Image* healthImage = nullptr;
    vh::Image* staminaImage = nullptr;
};

// 15 / 200 is 0.075 and is drawn as empty, while 16 / 200 is 0.08 and is drawn as it is. Only the
// fill is adjusted: healthChange keeps the plain ratio, 0.075 for 15 and 1.25 for 250.
TEST_F(CanvasBars, HealthFillIsHealthOver200WithANearlyEmptyBarShownEmpty) {
    const std::vector<std::pair<int, float>> cases = {
        {0, 0}, {15, 0}, {16, 0.08f}, {100, 0.5f}, {199, 0.995f}, {200, 1}, {250, 1}};
    step(1);  // the actions' first run sets stamina to its maximum
    for (auto [health, fill] : cases) {
        status->health = health;
        step(1);
        EXPECT_FLOAT_EQ(healthImage->fillAmount(), fill) << health;
        EXPECT_NEAR(bars->healthChange, health / 200.0, 1e-9) << health;
    }
}

TEST_F(CanvasBars, StaminaFillIsStaminaOver100WhateverTheMaximum) {
    actions->maxStamina = 400;
    // This frame has to come before stamina is assigned, because the actions' first run overwrites
    // it with the maximum.
    step(1);
    actions->stamina = 50;
    step(1);
    // 50 / 100; dividing by the maximum of 400 would give 0.125.
    EXPECT_FLOAT_EQ(staminaImage->fillAmount(), 0.5f);
    actions->stamina = 250;
    step(1);
    EXPECT_FLOAT_EQ(staminaImage->fillAmount(), 1);
}

TEST_F(CanvasBars, IncreaseHealthStopsAtTheMaximum) {
    status->maxHealth = 100;
    // 90 + 40 is cut to 100, 60 + 40 lands exactly on the maximum, and a health of 0 can still be
    // raised.
    const std::vector<std::pair<int, int>> cases = {
        {90, 100}, {50, 90}, {60, 100}, {100, 100}, {0, 40}};
    for (auto [before, after] : cases) {
        status->health = before;
        bars->increaseHealth(40);
        EXPECT_EQ(status->health, after) << before;
    }
}

TEST_F(CanvasBars, OnlyThePotionNamesHeal) {
    status->maxHealth = 100;
    status->health = 50;
    auto potion = [&](const std::string& name, float x) {
        vh::GameObject& g = engine.createObject(name);
        // At a height of 1 the sphere meets the middle of the fighter's capsule, whose centre is
        // also 1 above its feet.
        g.transform().setPosition(vh::Vec3(x, 1, 0));
        auto& sphere = g.AddComponent<vh::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.3f;
        return &g;
    };
    vh::GameObject* first = potion("PotionC", 0);
    step();
    EXPECT_EQ(status->health, 90);
    EXPECT_FALSE(first->activeSelf()) << "used up";
    // Low enough that the maximum of 100 cannot hide an extra heal. Of the three objects below
    // only "PotionC(Clone)" counts: 10 + 40 is 50, where two heals would give 90.
    status->health = 10;
    potion("PotionC(Clone)", 0);
    potion("PotionC (1)", 0);
    potion("Potion", 0);
    step();
    EXPECT_EQ(status->health, 50);
}

vh::GameObject& potionAt(vh::Engine& engine, float x) {
    vh::GameObject& g = engine.createObject("PotionC");
    g.transform().setPosition(vh::Vec3(x, 1, 0));
    auto& sphere = g.AddComponent<vh::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 0.3f;
    return g;
}

// Walking into the potion again and again: it heals on the first touch only.
TEST_F(CanvasBars, APotionHealsOnceAndIsGoneAfterwards) {
    // A maximum of 200 leaves room for a second heal to show, as 130 instead of 90.
    status->maxHealth = 200;
    status->health = 50;
    vh::GameObject& potion = potionAt(engine, 0);
    step();
    EXPECT_EQ(status->health, 90);
    for (int i = 0; i < 3; ++i) {
        potion.transform().setPosition(vh::Vec3(10, 1, 0));
        // Stepping while the potion is away lets physics see the contact end, so that moving it
        // back would count as a new touch if the potion were still active.
        step();
        potion.transform().setPosition(vh::Vec3(0, 1, 0));
        step();
    }
    EXPECT_EQ(status->health, 90);
    EXPECT_FALSE(potion.activeSelf());
}

// A player at full health leaves the potion for later instead of wasting it.
TEST_F(CanvasBars, AtFullHealthThePotionStaysForLater) {
    status->maxHealth = 100;
    status->health = 100;
    vh::GameObject& potion = potionAt(engine, 0);
    step();
    EXPECT_TRUE(potion.activeSelf());
    status->health = 30;
    // The refused potion is still touching the player, so it is taken away and brought back to
    // make a fresh touch at the lower health.
    potion.transform().setPosition(vh::Vec3(10, 1, 0));
    step();
    potion.transform().setPosition(vh::Vec3(0, 1, 0));
    step();
    EXPECT_EQ(status->health, 70);
    EXPECT_FALSE(potion.activeSelf());
}

TEST_F(CanvasBars, PotionTemplateHeals) {
    status->maxHealth = 100;
    status->health = 20;
    // No collider is added here, so the template has to bring its own trigger volume for the heal
    // to happen.
    ASSERT_NE(vh::Instantiate("PotionC", vh::Vec3(0, 1, 0), vh::vmath::identity()), nullptr);
    step();
    EXPECT_EQ(status->health, 60);
}

TEST_F(CanvasBars, EmptyPlayerMeansTheOwnObjectAndAnotherOneCanBeNamed) {
    // No frame has run yet, so the component has already filled in its own object when it was
    // added.
    EXPECT_EQ(bars->player.get(), &status->gameObject());
    // 50 units away, so the two fighters' capsules do not touch.
    StatusC& other = fighter("Twin", "Untagged", vh::Vec3(0, 0, 50));
    other.gameObject().AddComponent<AttackTriggerC>();
    other.gameObject().AddComponent<PlayerInputControllerC>();
    other.health = 100;
    bars->player = &other.gameObject();
    step(1);
    EXPECT_FLOAT_EQ(healthImage->fillAmount(), 0.5f);
}

class GuiBars : public CombatFixture {
protected:
    // The list holds what was last drawn, so step the engine before reading it.
    const vh::GuiDrawList& drawn() { return engine.system<vh::UiSystem>().guiDrawList(); }
    HealthBarC& bar() {
        auto& b = engine.createObject("Hud").AddComponent<HealthBarC>();
        b.maxHpBar = "frame";
        b.hpBar = "hp";
        b.mpBar = "mp";
        b.expBar = "exp";
        return b;
    }
};

TEST_F(GuiBars, DrawsFrameBarsLevelAndNumbers) {
    StatusC& s = fighter("Hero", "Player");
    s.health = 75;
    s.mana = 30;
    s.maxMana = 120;
    s.exp = 50;
    s.maxExp = 125;
    s.level = 4;
    HealthBarC& b = bar();
    // A full bar is 160 wide, which is 1.6 for each percent. The widths below follow: 75 % health
    // is 120, 30 of 120 mana is 25 % or 40, and 50 of 125 experience is 40 % or 64.
    EXPECT_FLOAT_EQ(b.textWidth, 160);
    step(1);
    const vh::GuiDrawList& list = drawn();
    ASSERT_NE(list.findTexture("frame"), nullptr);
    EXPECT_EQ(list.findTexture("frame")->rect, vh::ScreenRect(20, 20, 310, 115));
    EXPECT_EQ(list.findTexture("hp")->rect, vh::ScreenRect(152, 48, 1.6f * 75, 19));
    EXPECT_EQ(list.findTexture("mp")->rect, vh::ScreenRect(152, 71, 1.6f * (3000.0f / 120.0f), 19));
    EXPECT_EQ(list.findTexture("exp")->rect, vh::ScreenRect(152, 94, 1.6f * 40, 8));
    ASSERT_NE(list.findLabel("4"), nullptr);
    EXPECT_EQ(list.findLabel("4")->rect, vh::ScreenRect(24, 86, 50, 50));
    ASSERT_NE(list.findLabel("75/100"), nullptr);
    EXPECT_EQ(list.findLabel("75/100")->rect, vh::ScreenRect(152, 48, 160, 19));
    ASSERT_NE(list.findLabel("30/120"), nullptr);
    EXPECT_EQ(list.findLabel("30/120")->rect, vh::ScreenRect(152, 71, 160, 19));
}

TEST_F(GuiBars, NothingWithoutAPlayerAndThePlayerIsFoundWhenItAppears) {
    bar();
    step(1);
    EXPECT_TRUE(drawn().commands().empty());
    // The bar was created before any player existed, so it has to go on looking in later frames
    // and not only when it starts.
    fighter("Hero", "Player").health = 50;
    step(1);
    ASSERT_NE(drawn().findLabel("50/100"), nullptr);
}

TEST_F(GuiBars, EmptyMaximaDrawNoBar) {
    StatusC& s = fighter("Hero", "Player");
    s.maxMana = 0;
    s.maxExp = 0;
    bar();
    step(1);
    // A maximum of zero must not lead to a division by zero. The texture is still in the draw
    // list, only with no width.
    EXPECT_EQ(drawn().findTexture("mp")->rect.width, 0);
    EXPECT_EQ(drawn().findTexture("exp")->rect.width, 0);
}

TEST(PlayerDeathModelTest, ShowsOnlyTheChosenCharacter) {
    vh::Engine engine;
    std::vector<vh::GameObject*> models;
    auto& chooser = engine.createObject("DeathModels").AddComponent<PlayerDeathModel>();
    for (int i = 0; i < 4; ++i) {
        models.push_back(&engine.createObject("Model" + std::to_string(i)));
        chooser.models.push_back(models.back());
    }
    // gameplay::count is shared by the whole test program, so it is put back as soon as the one
    // frame that reads it has run.
    const int saved = gameplay::count;
    gameplay::count = 2;
    engine.runFrames(1);
    gameplay::count = saved;
    // The position in models is the character number, so a count of 2 leaves only Model2 on.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(models[static_cast<std::size_t>(i)]->activeSelf(), i == 2) << i;
}

}  // namespace
}  // namespace combat_testing
