/*
 * Fills in the steps that DoorVolume leaves to each kind of door: who may open it, what an entry
 * reports, how long closing waits and what is switched off with it.
 */
#include "game/levels/DoorOpenInside.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "game/levels/LevelManager.h"

VH_REGISTER_COMPONENT(DoorOpenInside) {}

namespace {
constexpr double kClosingDelay = 5;  // s
}

void DoorOpenInside::describe(vh::Fields& f) {
    f.field("DoorTrigger", DoorTrigger);
    f.field("hasRoomItems", hasRoomItems);
    f.field("RoomItems", RoomItems);
}

void DoorOpenInside::Start() {
    DoorVolume::Start();
    trigger = gameObject().engine().findObjectOfType<LevelManager>();
}

bool DoorOpenInside::acceptsTag(const vh::GameObject& entering) const {
    return hasTag(entering, {"Player", "Enemy"});
}

void DoorOpenInside::entryExtras(vh::GameObject&) {
    // Both the flag and a parent "DoorP" are needed before anything is reported.
    if (DoorTrigger && parentIsDoorP()) trigger.require("trigger").DoorTriggered();
}

// The wait is the same whoever entered, so the argument is unused.
vh::Routine DoorOpenInside::closingDelay(vh::Ref<vh::GameObject>) {
    co_await vh::seconds(kClosingDelay);
}

void DoorOpenInside::closingExtras() {
    if (hasRoomItems && RoomItems) switchRoomOff(*RoomItems);
}
