/*
 * OnTriggerEnter sorts arrivals by tag and layer; a vehicle goes to pickUp, which starts the fade
 * and then switches the scene over to the drop-off stage. The fade runs on the image and its
 * clean-up as a scheduled call, because pickUp ends by deactivating the object this component sits
 * on.
 */
#include "game/traffic/TakePassenger.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

VH_REGISTER_COMPONENT(TakePassenger) {}

namespace {

// Runs on the image itself, so the fade goes on after the pick-up point has
// switched its own object off.
vh::Routine fadeAlphaToZero(vh::Ref<vh::Image> image, float seconds) {
    const float from = image->color.a;
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await vh::next_frame();
        elapsed += vh::Time::deltaTime();
        // The cap makes the last step land on exactly 0 when a frame overshoots: from alpha 1 over
        // 2 s, 0.5 s gives 0.75 and 2.03 s gives 0.
        image->color.a = from * (1 - std::min(elapsed / seconds, 1.0f));
    }
}

}  // namespace

void TakePassenger::describe(vh::Fields& f) {
    f.field("helpingMale", helpingMale);
    f.field("male", male);
    f.field("particles", particles);
    f.field("endPosition", endPosition);
    f.field("startCanvas", startCanvas);
    f.field("startText", startText);
    f.field("BlackPanel", BlackPanel);
    f.field("blackScreen", blackScreen);
}

// Anything that is neither the tagged vehicle nor on the walking layer is ignored.
void TakePassenger::OnTriggerEnter(vh::Collider& other) {
    if (other.CompareTag(kVehicleTag)) {
        pickUp();
    } else if (other.layer() == kOnFootLayer) {
        startText->text = kOnFootMessage;
        startCanvas->SetActive(true);
    }
}

void TakePassenger::pickUp() {
    fadeIn();
    helpingMale->SetActive(false);
    if (vh::GameObject* inside = male.get()) inside->SetActive(true);
    particles->SetActive(false);
    vh::Ref<vh::BoxCollider>(GetComponent<vh::BoxCollider>())
        .require("BoxCollider")
        .setEnabled(false);
    endPosition->SetActive(true);
    gameObject().SetActive(false);
}

void TakePassenger::fadeIn() {
    // The panel goes active first, so that the image on it is active when it is given the
    // coroutine.
    BlackPanel->SetActive(true);
    blackScreen->StartCoroutine(fadeAlphaToZero(blackScreen, kFadeSeconds), "CrossFadeAlpha");
    // A scheduled call outlives the deactivation of this object.
    vh::Ref<vh::GameObject> panel = BlackPanel;
    // The lambda holds its own copy of the panel reference and does not use this component.
    Invoke(
        kFadeSeconds, [panel] { panel->SetActive(false); }, "BlackPanelOff");
}
