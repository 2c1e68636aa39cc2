/*
 * Opens a door between two rooms from the outside and readies the room ahead. On entry it switches
 * on the next room and starts that room's DoubleCheck countdown, which clears it again if the
 * player never steps in. Closing takes two waits with a small push between them, 2 + 3 = 5 s, and
 * then the previous room is switched off.
 */
#include "game/levels/InnerDoorOpenOutside.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/levels/DoubleCheck.h"

VH_REGISTER_COMPONENT(InnerDoorOpenOutside) {}

namespace {
constexpr double kFirstWait = 2;   // s, until the nudge
constexpr double kSecondWait = 3;  // s, from the nudge to closing
constexpr float kNudgeSpeed = 2;   // units per second of the frame, one step only

DoubleCheck& roomCheckUnder(vh::GameObject& roomItems) {
    // Only direct children are searched, and one with the name but no DoubleCheck component is
    // passed over.
    for (vh::Transform* child : roomItems.transform().children())
        if (child->gameObject().name == "DoubleCheck")
            if (auto* check = child->gameObject().GetComponent<DoubleCheck>()) return *check;
    throw vh::MissingReference("DoubleCheck under " + roomItems.name);
}
}  // namespace

void InnerDoorOpenOutside::describe(vh::Fields& f) {
    f.field("previousRoomItems", previousRoomItems);
    f.field("nextRoomItems", nextRoomItems);
    f.field("dCheck", dCheck);
    f.field("innerDCheck", innerDCheck);
}

bool InnerDoorOpenOutside::acceptsTag(const vh::GameObject& entering) const {
    return entering.CompareTag("Player");
}

void InnerDoorOpenOutside::entryExtras(vh::GameObject&) {
    ownBoxCollider().setEnabled(false);
    dCheck->SetActive(true);
    innerDCheck->SetActive(false);
    nextRoomItems->SetActive(true);
    DoubleCheck& check = roomCheckUnder(*nextRoomItems);
    // Needed before the countdown, since Update does nothing while the check is switched off.
    check.Enable();
    check.StartCountDown();
}

vh::Routine InnerDoorOpenOutside::closingDelay(vh::Ref<vh::GameObject> entering) {
    co_await vh::seconds(kFirstWait);
    // The object may have gone during the wait, so it is required again here.
    vh::Transform& body = entering.require("entering object").transform();
    // One step towards the inside volume: a frame of 0.02 s moves the body at most 2 * 0.02 = 0.04
    // units.
    body.setPosition(vh::vmath::moveTowards(
        body.position(), insideObject.require("insideObject").transform().position(),
        kNudgeSpeed * vh::Time::deltaTime()));
    co_await vh::seconds(kSecondWait);
}

void InnerDoorOpenOutside::closingExtras() { switchRoomOff(*previousRoomItems); }
