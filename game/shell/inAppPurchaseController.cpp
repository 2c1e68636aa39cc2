/*
 * Awake reads the showroom's selection index once and turns it into a set of arguments, from which
 * choose does all the switching. A later change of the index has no effect on a level already
 * started. The three variants trade the roles of chosen and other, so each call must pass all
 * three, each once.
 */
#include "game/shell/inAppPurchaseController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Joystick.h"
#include "game/player/VehicleCamera.h"
#include "game/shell/gameplay.h"

VH_REGISTER_COMPONENT(inAppPurchaseController) {}

void inAppPurchaseController::describe(vh::Fields& f) {
    f.field("FirstChoice", FirstChoice);
    f.field("SecondChoice", SecondChoice);
    f.field("ThirdChoice", ThirdChoice);
    f.field("PlayerCam", PlayerCam);
    f.field("buttonsForFC", buttonsForFC);
    f.field("buttonsForSC", buttonsForSC);
    f.field("buttonsForTC", buttonsForTC);
    f.field("m_Joystick", m_Joystick);
    f.field("CurrentChoice", CurrentChoice);  // run-time: the active variant
}

void inAppPurchaseController::Awake() {
    switch (gameplay::count) {
        case 1:
            choose(SecondChoice, FirstChoice, ThirdChoice, buttonsForSC, true);
            break;
        case 2:
            choose(ThirdChoice, FirstChoice, SecondChoice, buttonsForTC, true);
            break;
        case 0:
            choose(FirstChoice, SecondChoice, ThirdChoice, buttonsForFC, true);
            break;
        // Index 3 lands here, as would any value outside 0-2, so the first variant is the
        // fallback.
        default:
            choose(FirstChoice, SecondChoice, ThirdChoice, buttonsForFC, false);
            break;
    }
}

// Each reference is taken at its own step, so a missing one leaves the steps
// before it done.
void inAppPurchaseController::choose(const Variant& chosen, const Variant& other1,
                                     const Variant& other2, const Variant& buttons,
                                     bool aimCamera) {
    chosen->SetActive(true);
    CurrentChoice = chosen;
    m_Joystick->setAxisTargets(chosen.get());
    other1->SetActive(false);
    other2->SetActive(false);
    if (aimCamera)
        vh::Ref<Utiltiy::VehicleCamera>(PlayerCam->GetComponent<Utiltiy::VehicleCamera>())
            .require("VehicleCamera on PlayerCam")
            .target = chosen;
    // Only the chosen control set is switched on; the other two are not touched and keep the state
    // the scene gave them.
    buttons->SetActive(true);
}
