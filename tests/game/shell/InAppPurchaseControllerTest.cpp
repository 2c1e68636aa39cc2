/*
 * Checks that a controller woken with gameplay::count set activates one of three player variants,
 * aims the joystick and chase camera at it and turns on its control set. The fixture builds
 * everything the controller refers to, and makeController then adds the controller, whose choice
 * is already made when it returns. Tests therefore set gameplay::count, and remove whatever should
 * be missing, before they call makeController.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Joystick.h"
#include "game/player/VehicleCamera.h"
#include "game/shell/gameplay.h"
#include "game/shell/inAppPurchaseController.h"

namespace {

// The level scene's three player variants with their control sets, the chase
// camera aimed at a target of the scene's own, and the joystick.
struct PlayerVariants : ::testing::Test {
    vh::Engine engine;
    // Index i ties variants[i] to buttons[i]; the checks compare both against the same chosen
    // index.
    vh::GameObject* variants[3] = {};
    vh::GameObject* buttons[3] = {};
    vh::GameObject* sceneTarget = nullptr;
    Utiltiy::VehicleCamera* chase = nullptr;
    vh::Joystick* joystick = nullptr;
    vh::GameObject* playerCam = nullptr;

    void SetUp() override {
        const char* names[3] = {"FirstChoice", "SecondChoice", "ThirdChoice"};
        for (int i = 0; i < 3; ++i) {
            variants[i] = &engine.createObject(names[i]);
            buttons[i] = &engine.createObject(std::string("Buttons") + names[i]);
            // Control sets start inactive, so one found active later was switched on by the
            // controller.
            buttons[i]->SetActive(false);
        }
        sceneTarget = &engine.createObject("SceneTarget");
        playerCam = &engine.createObject("PlayerCam");
        chase = &playerCam->AddComponent<Utiltiy::VehicleCamera>();
        // A target that is none of the variants lets a test tell a camera left alone from one that
        // was re-aimed.
        chase->target = sceneTarget;
        joystick = &engine.createObject("Joystick").AddComponent<vh::Joystick>();
    }

    // Made the way a scene load makes it: every field set before it wakes.
    inAppPurchaseController& makeController() {
        engine.beginBuild();
        auto& c = engine.createObject("InAppPurchase").AddComponent<inAppPurchaseController>();
        c.FirstChoice = variants[0];
        c.SecondChoice = variants[1];
        c.ThirdChoice = variants[2];
        c.buttonsForFC = buttons[0];
        c.buttonsForSC = buttons[1];
        c.buttonsForTC = buttons[2];
        c.PlayerCam = playerCam;
        c.m_Joystick = joystick;
        // The controller has woken and chosen by the time this returns, so callers check results
        // without running a frame.
        engine.endBuild();
        return c;
    }
};

struct ChoiceCase {
    int count;
    int variant;         // the one activated
    bool aimsTheCamera;  // false: the chase camera keeps the scene's target
};

class PlayerVariantChoice : public PlayerVariants,
                            public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PlayerVariantChoice, ActivatesTheChosenVariantAndPointsTheControlsAtIt) {
    const ChoiceCase c = GetParam();
    gameplay::count = c.count;
    inAppPurchaseController& controller = makeController();
    // Covers the two rejected variants as well: with variant 1, indices 0 and 2 must be inactive
    // in both arrays.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(variants[i]->activeSelf(), i == c.variant) << "variant " << i;
        EXPECT_EQ(buttons[i]->activeSelf(), i == c.variant) << "control set " << i;
    }
    EXPECT_EQ(controller.getCurrentChoice(), variants[c.variant]);
    EXPECT_EQ(joystick->xAxisTarget.get(), variants[c.variant]);
    EXPECT_EQ(joystick->yAxisTarget.get(), variants[c.variant]);
    EXPECT_EQ(chase->target.get(), c.aimsTheCamera ? variants[c.variant] : sceneTarget);
}

// Count 3 is past the last variant and falls back to the first, but without re-aiming the camera:
// variants[0] and buttons[0] are active, the joystick points at variants[0], and chase->target is
// still sceneTarget.
INSTANTIATE_TEST_SUITE_P(BySelectionIndex, PlayerVariantChoice,
                         ::testing::Values(ChoiceCase{0, 0, true}, ChoiceCase{1, 1, true},
                                           ChoiceCase{2, 2, true}, ChoiceCase{3, 0, false}));

// Fixes the order of the controller's steps: the variant is activated and the joystick aimed
// before the camera is looked up, and the control set comes after it. Changing that order changes
// what is left done when the camera is missing.
TEST_F(PlayerVariants, WithoutAChaseCameraTheChoiceStopsBeforeTheControlSet) {
    vh::ScopedLogRecorder log;
    vh::Log::setEcho(false);
    engine.Destroy(*chase);
    // A frame runs between Destroy and makeController so that the controller wakes with the camera
    // already gone.
    engine.runFrames(1);
    gameplay::count = 1;
    makeController();
    EXPECT_TRUE(variants[1]->activeSelf());
    EXPECT_FALSE(variants[0]->activeSelf());
    EXPECT_FALSE(variants[2]->activeSelf());
    EXPECT_EQ(joystick->xAxisTarget.get(), variants[1]);
    EXPECT_FALSE(buttons[1]->activeSelf()) << "the steps after the missing camera are skipped";
    bool logged = false;
    // Only the component's name is looked for, so the rest of the message can change freely.
    for (const auto& line : log.lines())
        logged = logged || line.find("VehicleCamera") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
