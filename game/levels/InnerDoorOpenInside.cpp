/*
 * Opens a door between two rooms from the inside and clears the room left behind. entryExtras
 * prepares the rooms when the base accepts the player, and closingExtras runs once closingDelay is
 * over and the door has been told to close.
 */
#include "game/levels/InnerDoorOpenInside.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(InnerDoorOpenInside) {}

namespace {
constexpr double kInnerClosingDelay = 5;  // s
}

void InnerDoorOpenInside::describe(vh::Fields& f) {
    f.field("previousRoomItems", previousRoomItems);
    f.field("nextRoomItems", nextRoomItems);
    f.field("dCheck", dCheck);
    f.field("innerDCheck", innerDCheck);
}

bool InnerDoorOpenInside::acceptsTag(const vh::GameObject& entering) const {
    return entering.CompareTag("Player");
}

void InnerDoorOpenInside::entryExtras(vh::GameObject&) {
    dCheck->SetActive(false);
    innerDCheck->SetActive(true);
    nextRoomItems->SetActive(true);
}

vh::Routine InnerDoorOpenInside::closingDelay(vh::Ref<vh::GameObject>) {
    co_await vh::seconds(kInnerClosingDelay);
}

// switchRoomOff leaves the contents on while a player stands within the bounds of that room's
// check collider.
void InnerDoorOpenInside::closingExtras() { switchRoomOff(*previousRoomItems); }
