/*
 * Hides a room's contents after a delay that the player can cancel by entering the trigger.
 * SwitchOffRoom starts the countdown as a named coroutine, and OnTriggerEnter uses the same name
 * to stop it.
 */
#include "game/levels/OutterDoubleCheck.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

VH_REGISTER_COMPONENT(OutterDoubleCheck) {
    c.method("SwitchOffRoom", &OutterDoubleCheck::SwitchOffRoom);
}

namespace {
constexpr double kSwitchOffDelay = 6;  // s
}

void OutterDoubleCheck::describe(vh::Fields& f) { f.field("RoomItems", RoomItems); }

void OutterDoubleCheck::SwitchOffRoom() { StartCoroutine(DisableAllItems(), "DisableAllItems"); }

vh::Routine OutterDoubleCheck::DisableAllItems() {
    co_await vh::seconds(kSwitchOffDelay);
    RoomItems->SetActive(false);
}

void OutterDoubleCheck::OnTriggerEnter(vh::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Stopping comes before switching on, otherwise a countdown still running would hide the room
    // around the player. Leaving the volume does not restart it.
    StopCoroutine("DisableAllItems");
    if (!RoomItems->activeInHierarchy()) RoomItems->SetActive(true);
}
