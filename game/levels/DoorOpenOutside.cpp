/*
 * Opens an outer door for an object tagged Player or Enemy. The base class drives the entry;
 * entryExtras adds the report to the director and the room switch, and closingDelay supplies the
 * wait before the base closes the door.
 */
#include "game/levels/DoorOpenOutside.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "game/levels/LevelManager.h"

VH_REGISTER_COMPONENT(DoorOpenOutside) {}

namespace {
constexpr double kOutsideClosingDelay = 2;  // s
}

void DoorOpenOutside::describe(vh::Fields& f) {
    f.field("DoorTrigger", DoorTrigger);
    f.field("hasRoomItems", hasRoomItems);
    f.field("RoomItems", RoomItems);
}

void DoorOpenOutside::Start() {
    // The base Start finds the animator, the box collider and the opposite volume, which
    // OnTriggerEnter requires.
    DoorVolume::Start();
    trigger = gameObject().engine().findObjectOfType<LevelManager>();
}

bool DoorOpenOutside::acceptsTag(const vh::GameObject& entering) const {
    return hasTag(entering, {"Player", "Enemy"});
}

void DoorOpenOutside::entryExtras(vh::GameObject&) {
    // closingSequence turns this collider on again, because isOutsideVolume is true here.
    ownBoxCollider().setEnabled(false);
    if (DoorTrigger && parentIsDoorP()) trigger.require("trigger").DoorTriggered();
    if (hasRoomItems && RoomItems) RoomItems->SetActive(true);
}

vh::Routine DoorOpenOutside::closingDelay(vh::Ref<vh::GameObject>) {
    co_await vh::seconds(kOutsideClosingDelay);
}
