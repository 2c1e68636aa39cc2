/*
 * Drives the character selection screen through its public methods and checks prices, ownership,
 * dialogs and camera moves. Saved progress is written to Prefs first; started() then builds the
 * scene and runs one frame, and stepTo(), bikeselect(), BUYCAR() and the rest act on the open
 * screen. Results are read back from the widgets, from Prefs and from the static gameplay::count,
 * which outlives a single screen. Tests that need another advertising outcome or a shortened row
 * of models call adsController(), build() and frame() themselves, in that order.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "SelectFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/ProgressKeys.h"
#include "game/shell/gameplay.h"

namespace select_test {
namespace {

using vh::Prefs;

// Holds plain pointers into objects created by the engine. They go stale after engine.clearAll(),
// so a test that rebuilds must empty models and views before calling started() again.
struct ShowroomTest : SelectFixture {
    gameplay* shop = nullptr;
    // Indexed by character number and filled in the same order as gameplay's bikes, so models[2]
    // is the object shown for character 2.
    std::vector<vh::GameObject*> models;
    vh::GameObject *cam = nullptr, *light = nullptr, *lockedBike = nullptr, *prices = nullptr,
                   *unlockPanel = nullptr;
    std::vector<vh::GameObject*> views;

    // Without a parent the object is created at the root of the scene.
    vh::GameObject& object(const std::string& name, vh::GameObject* parent = nullptr) {
        return engine.createObject(name, parent ? &parent->transform() : nullptr);
    }
    vh::Canvas& canvas(const std::string& name) { return object(name).AddComponent<vh::Canvas>(); }
    vh::Button& button(const std::string& name, vh::GameObject& parent) {
        return object(name, &parent).AddComponent<vh::Button>();
    }
    vh::Text& text(const std::string& name, vh::GameObject& parent) {
        return object(name, &parent).AddComponent<vh::Text>();
    }

    // The showroom with the camera at the origin and the viewpoints 10 units apart along x.
    gameplay& build() {
        cam = &object("Camera");
        light = &object("Light");
        for (int i = 0; i < 4; ++i) {
            vh::GameObject& view = object("pos" + std::to_string(i + 1));
            // Gives x = 0, 10, 20 and 30, with turns of 0, 30, 60 and 90 about y, so position and
            // rotation both tell which viewpoint the camera has reached.
            view.transform().setPosition({10.0f * static_cast<float>(i), 0, 0});
            view.transform().setRotation(vh::vmath::euler(0, 30.0f * static_cast<float>(i), 0));
            views.push_back(&view);
            models.push_back(&object("Character" + std::to_string(i)));
        }
        lockedBike = &object("LockedBike");
        // The lock marker and the unlock panel start inactive, so finding either one active later
        // shows that the screen switched it on.
        lockedBike->SetActive(false);
        vh::Canvas& main = canvas("MainCanvas");
        vh::GameObject& ui = main.gameObject();
        prices = &object("Prices", &ui);
        unlockPanel = &object("UnlockPanel", &ui);
        unlockPanel->SetActive(false);

        vh::GameObject& holder = object("Showroom");
        // Differs from the volume of 1 expected after opening, which proves that the screen sets
        // it.
        holder.AddComponent<vh::AudioSource>().volume = 0.3f;
        shop = &holder.AddComponent<gameplay>();
        gameplay& g = *shop;
        g.light = light;
        // Reads every entry of models, so entries left over from an earlier build would shift the
        // character numbers.
        for (auto* m : models) g.bikes.emplace_back(m);
        g.LockedBike = lockedBike;
        g.cam = cam;
        g.pos1 = views[0];
        g.pos2 = views[1];
        g.pos3 = views[2];
        g.pos4 = views[3];
        g.prices = prices;
        g.score = &text("Score", ui);
        g.carprice = &text("CarPrice", *prices);
        g.buycar = &canvas("BuyCar");
        g.maincanvas = &main;
        g.popup = &canvas("Popup");
        g.notEnoughscr = &canvas("NotEnough");
        g.buy = &button("Buy", ui);
        g.play = &button("Play", ui);
        g.HealthBar = &object("HealthBar", &ui).AddComponent<vh::Image>();
        g.UnlockPanel = unlockPanel;
        g.Unlocktext = &text("UnlockText", *unlockPanel);
        g.next = &button("Next", ui);
        g.back = &button("Back", ui);
        // The clip name under which the step sound is later looked up in the recorded sounds.
        g.sound_touch = "click";
        return g;
    }
    // The frame comes last because the opening state is expected only after the engine has run the
    // newly built components once.
    gameplay& started() {
        adsController();
        build();
        frame();
        return *shop;
    }

    std::string price() const { return shop->carprice->text; }
    // Reads the object's own active flag, so a hidden parent does not count.
    bool shows(const vh::Ref<vh::Button>& b) const { return b->gameObject().activeSelf(); }
    // Requires Buy to be hidden as well. If both buttons were visible, or neither, playShown() and
    // buyShown() would both be false, so they are not opposites.
    bool playShown() const { return shows(shop->play) && !shows(shop->buy); }
    bool buyShown() const { return shows(shop->buy) && !shows(shop->play); }
    float bar() const { return shop->HealthBar->fillAmount(); }
    // Returns -1 when no model is active and -2 when more than one is, so comparing with an index
    // also proves that the other models are hidden. With models 1 and 2 active, shown goes from -1
    // to 1 and then to -2.
    int shownModel() const {
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (models[static_cast<std::size_t>(i)]->activeSelf()) shown = shown == -1 ? i : -2;
        return shown;
    }
    // Counts steps from the current character, so the argument equals the index reached only when
    // starting from character 0.
    void stepTo(int character) {
        for (int i = 0; i < character; ++i) shop->nextteam();
    }
};

// --- The screen as it opens ---

TEST_F(ShowroomTest, AFreshStoreOpensOnTheFreeCharacter) {
    // Stands for a selection left by an earlier visit; opening the screen must reset it.
    gameplay::count = 2;
    gameplay& g = started();
    EXPECT_EQ(gameplay::count, 0);
    EXPECT_EQ(price(), "FREE");
    EXPECT_FALSE(shows(g.buy));
    EXPECT_TRUE(shows(g.play));
    EXPECT_FALSE(shows(g.back));
    EXPECT_TRUE(prices->activeSelf());
    EXPECT_EQ(g.score->text, "0");
    EXPECT_EQ(shownModel(), 0);
    EXPECT_FALSE(g.buycar->enabled());
    EXPECT_FALSE(g.popup->enabled());
    EXPECT_FALSE(g.notEnoughscr->enabled());
    EXPECT_FLOAT_EQ(g.GetComponent<vh::AudioSource>()->volume, 1);
    EXPECT_FLOAT_EQ(vh::Time::timeScale(), 1);
}

TEST_F(ShowroomTest, AFreshStoreLocksCharacterOneBehindLevelFour) {
    started();
    shop->nextteam();
    EXPECT_EQ(gameplay::count, 1);
    EXPECT_EQ(price(), "1,200");
    EXPECT_EQ(shop->Unlocktext->text, "Auto Unlocked after 4th Level");
    EXPECT_TRUE(unlockPanel->activeSelf());
    EXPECT_TRUE(buyShown());
    EXPECT_TRUE(lockedBike->activeSelf());
    EXPECT_FLOAT_EQ(bar(), 0.7f);
    EXPECT_TRUE(shows(shop->back));
    EXPECT_EQ(shownModel(), 1);
    const vh::PlayedSound* click = sounds().last("click");
    // Must stop the test on failure, because the next line dereferences the pointer.
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->volume, 0.7f);
}

TEST_F(ShowroomTest, TheSelectionIndexIsPublishedForScenarios) {
    started();
    stepTo(2);
    auto value = vh::StaticState::instance().get("gameplay.count");
    // Guards the read below, since dereferencing an empty optional is undefined.
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(std::get<int>(*value), 2);
}

// --- Characters unlocked by career progress ---

struct UnlockCase {
    int level;
    int character;
    bool playable;
    const char* price;
    const char* notice;  // when locked
    float bar;
};

struct ShowroomUnlock : ShowroomTest, ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ShowroomUnlock, CareerProgressDecidesBetweenBuyAndPlay) {
    const UnlockCase& c = GetParam();
    Prefs::SetInt(keys::Level, c.level);
    started();
    stepTo(c.character);
    // Both buttons are checked because each helper is also false when the pair is in a mixed
    // state.
    EXPECT_EQ(playShown(), c.playable);
    EXPECT_EQ(buyShown(), !c.playable);
    EXPECT_EQ(lockedBike->activeSelf(), !c.playable);
    EXPECT_EQ(price(), c.price);
    EXPECT_FLOAT_EQ(bar(), c.bar);
    // Character 3's row carries no notice text, so the comparison is limited to characters 1 and
    // 2.
    if (!c.playable && c.character < 3) {
        EXPECT_EQ(shop->Unlocktext->text, c.notice);
    }
    EXPECT_EQ(shownModel(), c.character);
}

// The rows sit on both sides of each threshold: level 3 locks character 1 and level 4 opens it,
// level 6 locks character 2 and level 7 opens it. Character 3 is still for sale at level 9.
INSTANTIATE_TEST_SUITE_P(
    ByLevel, ShowroomUnlock,
    ::testing::Values(UnlockCase{3, 1, false, "1,200", "Auto Unlocked after 4th Level", 0.7f},
                      UnlockCase{4, 1, true, "1,200", "", 0.7f},
                      UnlockCase{6, 2, false, "2,000", "Auto Unlocked after 7th Level", 1.0f},
                      UnlockCase{7, 2, true, "2,000", "", 1.0f},
                      UnlockCase{9, 3, false, "3,000", "", 1.0f}),
    [](const auto& info) {
        // Yields names such as Level3Character1. Each level and character pair must stay unique,
        // as GoogleTest rejects duplicate test names.
        return "Level" + std::to_string(info.param.level) + "Character" +
               std::to_string(info.param.character);
    });

TEST_F(ShowroomTest, LeavingALockNoticeForAnUnlockedCharacterRecordsItAsOwned) {
    Prefs::SetInt(keys::Level, 4);
    started();
    stepTo(2);  // character 2 is still locked: its notice is up
    ASSERT_TRUE(unlockPanel->activeSelf());
    shop->backteam();
    EXPECT_FALSE(unlockPanel->activeSelf());
    // Level 4 alone made character 1 playable; stepping back onto it from the locked one is what
    // stores the ownership flag.
    EXPECT_EQ(Prefs::GetInt(keys::Car1), 1);
    EXPECT_TRUE(playShown());
    EXPECT_TRUE(shows(shop->next));
}

// --- Buying ---

TEST_F(ShowroomTest, BuyingWithEnoughCoinsChargesThePriceAndRecordsTheCharacter) {
    Prefs::SetInt(keys::TotalScore, 2500);
    started();
    stepTo(2);
    // Only opens the confirmation; the charge comes with BUYCAR(), leaving 2500 - 2000 = 500.
    shop->bikeselect();
    EXPECT_TRUE(shop->buycar->enabled());
    EXPECT_FALSE(shop->notEnoughscr->enabled());
    EXPECT_FALSE(shop->maincanvas->enabled());
    shop->BUYCAR();
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 500);
    EXPECT_EQ(Prefs::GetInt(keys::Car2), 1);
    EXPECT_EQ(shop->score->text, "500");
    EXPECT_FALSE(unlockPanel->activeSelf());
    EXPECT_FALSE(shop->buycar->enabled());
    EXPECT_TRUE(shop->maincanvas->enabled());
    EXPECT_TRUE(playShown());
}

TEST_F(ShowroomTest, BuyingWithTooFewCoinsOpensTheNotEnoughPanel) {
    // One coin short of the 2,000 price, the nearest failing balance.
    Prefs::SetInt(keys::TotalScore, 1999);
    started();
    stepTo(2);
    shop->bikeselect();
    EXPECT_TRUE(shop->notEnoughscr->enabled());
    EXPECT_FALSE(shop->buycar->enabled());
    EXPECT_FALSE(shop->maincanvas->enabled());
    shop->OK();
    EXPECT_FALSE(shop->notEnoughscr->enabled());
    EXPECT_TRUE(shop->maincanvas->enabled());
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 1999);
    // Checks for the key itself, since a stored 0 would also mean that the refused purchase had
    // written something.
    EXPECT_FALSE(Prefs::HasKey(keys::Car2));
}

TEST_F(ShowroomTest, ACancelledPurchaseChargesNothing) {
    Prefs::SetInt(keys::TotalScore, 5000);
    started();
    stepTo(3);
    shop->bikeselect();
    shop->DNTBUYCAR();
    EXPECT_FALSE(shop->buycar->enabled());
    EXPECT_TRUE(shop->maincanvas->enabled());
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 5000);
    EXPECT_TRUE(buyShown());
}

TEST_F(ShowroomTest, APurchaseNeverLeavesTheBalanceBelowZero) {
    Prefs::SetInt(keys::TotalScore, 1500);
    started();
    stepTo(1);
    shop->bikeselect();
    ASSERT_TRUE(shop->buycar->enabled());
    Prefs::SetInt(keys::TotalScore, 100);  // spent elsewhere while the dialog was up
    // The balance is checked again at confirmation: 100 is below 1,200, so nothing is deducted or
    // recorded and the not-enough panel opens.
    shop->BUYCAR();
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 100);
    EXPECT_FALSE(Prefs::HasKey(keys::Car1));
    EXPECT_TRUE(shop->notEnoughscr->enabled());
}

TEST_F(ShowroomTest, ABoughtCharacterShowsFreeOnTheNextVisit) {
    // Exactly the price of character 3, so an equal balance is enough and ends at 0.
    Prefs::SetInt(keys::TotalScore, 3000);
    started();
    stepTo(3);
    shop->bikeselect();
    shop->BUYCAR();
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 0);
    engine.clearAll();
    // build() appends to these vectors and reads the viewpoints from the front, so old entries
    // would hand it destroyed objects.
    models.clear();
    views.clear();
    started();
    stepTo(3);
    EXPECT_EQ(price(), "FREE");
    EXPECT_TRUE(playShown());
    EXPECT_FALSE(shows(shop->next));
    EXPECT_FALSE(prices->activeSelf());
    EXPECT_FALSE(lockedBike->activeSelf());
}

TEST_F(ShowroomTest, TheFreeCharacterNeedsNoPurchase) {
    Prefs::SetInt(keys::TotalScore, 10);
    started();
    shop->bikeselect();
    EXPECT_TRUE(playShown());
    EXPECT_TRUE(shop->maincanvas->enabled());
    EXPECT_FALSE(shop->buycar->enabled());
}

TEST_F(ShowroomTest, AWatchedVideoGrantsTheCharacterWithoutCharging) {
    Prefs::SetInt(keys::TotalScore, 40);
    started();
    stepTo(3);
    shop->buyflycar();
    EXPECT_TRUE(shop->notEnoughscr->enabled());
    shop->ifVideoWatched();
    EXPECT_EQ(Prefs::GetInt(keys::Car3), 1);
    EXPECT_EQ(Prefs::GetInt(keys::TotalScore), 40);
    EXPECT_TRUE(playShown());
    EXPECT_FALSE(shop->notEnoughscr->enabled());
    EXPECT_TRUE(shop->maincanvas->enabled());
    shop->ifVideoNotWatched();
    EXPECT_EQ(Prefs::GetInt(keys::Car3), 0);
    EXPECT_TRUE(playShown());
}

// --- Stepping through the row ---

TEST_F(ShowroomTest, NextStopsAtTheLastCharacterAndBackAtTheFirst) {
    started();
    // Two steps more than the row allows; the extra ones must leave the index at 3.
    stepTo(5);
    EXPECT_EQ(gameplay::count, 3);
    EXPECT_EQ(shownModel(), 3);
    EXPECT_FALSE(shows(shop->next));
    for (int i = 0; i < 5; ++i) shop->backteam();
    EXPECT_EQ(gameplay::count, 0);
    EXPECT_EQ(shownModel(), 0);
    EXPECT_TRUE(shows(shop->next));
    EXPECT_FALSE(shows(shop->back));
    EXPECT_EQ(price(), "FREE");
    EXPECT_FLOAT_EQ(bar(), 0.5f);
    EXPECT_TRUE(playShown());
    EXPECT_FALSE(unlockPanel->activeSelf());
    EXPECT_FALSE(lockedBike->activeSelf());
}

TEST_F(ShowroomTest, BackToOwnedCharactersLogsThemAsPurchased) {
    Prefs::SetInt(keys::Car1, 1);
    Prefs::SetInt(keys::Car2, 1);
    started();
    stepTo(3);
    shop->backteam();
    EXPECT_TRUE(log.contains("Purchased 2"));
    EXPECT_EQ(price(), "FREE");
    EXPECT_TRUE(playShown());
    shop->backteam();
    EXPECT_TRUE(log.contains("Purchased 1"));
    EXPECT_FLOAT_EQ(bar(), 0.7f);
    EXPECT_FALSE(prices->activeSelf());
}

TEST_F(ShowroomTest, AnOddOwnedStateOnlyChangesTheModel) {
    // Neither 0 nor 1, so the step applies neither the locked nor the owned display, and the price
    // text stays as character 0 left it.
    Prefs::SetInt(keys::Car1, 5);
    started();
    // Character 1's own value is 0.7, so an unchanged 0.5 shows that the bar was not touched.
    shop->HealthBar->setFillAmount(0.5f);
    shop->nextteam();
    EXPECT_EQ(shownModel(), 1);
    EXPECT_FLOAT_EQ(bar(), 0.5f);
    EXPECT_FALSE(unlockPanel->activeSelf());
    EXPECT_EQ(price(), "FREE");
}

// --- Camera, leaving ---

TEST_F(ShowroomTest, TheCameraEasesTowardsTheShownCharacterThenJumps) {
    started();  // journey: 10 units to pos2 at speed 2, so t reaches 1 after 5 s
    const float begun = vh::Time::time();
    engine.runSeconds(0.5);
    // The first viewpoint is at the origin, so the camera has nowhere to move yet although t keeps
    // growing.
    EXPECT_NEAR(cam->transform().position().x, 0, 1e-4);
    shop->nextteam();
    frame();
    // After roughly half a second t is about 0.1, so a single blend from x = 0 towards x = 10
    // lands near 1.
    const float t = (vh::Time::time() - begun) * 2 / 10;
    EXPECT_NEAR(cam->transform().position().x, 10 * t, 0.05) << "one frame's blend from the origin";
    EXPECT_GT(vh::vmath::angle(light->transform().rotation(), vh::vmath::identity()), 0.5f);
    // Carries t past 1, after which a blend covers the whole distance and the next step arrives at
    // x = 20 within one frame.
    engine.runSeconds(5);
    shop->nextteam();
    frame();
    EXPECT_NEAR(cam->transform().position().x, 20, 1e-3)
        << "past t = 1 the camera moves in one frame";
    EXPECT_NEAR(vh::vmath::angle(cam->transform().rotation(), views[2]->transform().rotation()), 0,
                0.1);
    EXPECT_NEAR(vh::vmath::angle(light->transform().rotation(), views[2]->transform().rotation()),
                0, 0.1);
}

TEST_F(ShowroomTest, HoldingEscapeOpensTheSplash) {
    started();
    engine.system<vh::InputSystem>().pressKey(vh::KeyCode::Escape);
    frames(8);
    EXPECT_EQ(scene(), "Splash");
}

TEST_F(ShowroomTest, PlayLeavesForTheLevelSelectWithTheBanner) {
    adsController(Outcome::Ready);
    build();
    frame();
    stepTo(1);
    // Freezes time so that the later check proves playlevel() restores the scale.
    vh::Time::setTimeScale(0);
    // Drops the calls made while the screen opened, so the count of one belongs to playlevel().
    net->clearCalls();
    shop->playlevel();
    EXPECT_EQ(callCount("showBanner"), 1);
    EXPECT_FLOAT_EQ(vh::Time::timeScale(), 1);
    frame();
    EXPECT_EQ(scene(), "CrazyLevelScene");
    EXPECT_EQ(gameplay::count, 1) << "the selection outlives the screen";
}

TEST_F(ShowroomTest, TooFewModelsStopTheStepWithALogLine) {
    adsController();
    build();
    // Shortened before the first frame, so the screen opens with two models while the fixture
    // still tracks four.
    shop->bikes.resize(2);
    frame();
    // The first call moves to character 1; the second needs bikes[2], which does not exist, and
    // must leave model 1 showing.
    for (int i = 0; i < 2; ++i)
        vh::ComponentRegistry::call(*shop, "nextteam", {});  // as a button does
    EXPECT_THAT(log.lines(), ::testing::Contains(::testing::HasSubstr("bikes[2]")));
    EXPECT_TRUE(models[1]->activeSelf()) << "the step to a missing model stops before it";
}

}  // namespace
}  // namespace select_test
