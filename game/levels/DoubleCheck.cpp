/*
 * Switches a room's contents off when a countdown runs out before the player has come in. A door
 * calls Enable and StartCountDown, Update then takes the frame time off the count, and
 * OnTriggerEnter records the player. The flag on gates Update alone, so entries are still noticed
 * while it is false.
 */
#include "game/levels/DoubleCheck.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

VH_REGISTER_COMPONENT(DoubleCheck) { c.method("StartCountDown", &DoubleCheck::StartCountDown); }

namespace {
constexpr float kCountDown = 10;  // s
constexpr float kFloor = -1;      // the countdown stops below this
}  // namespace

void DoubleCheck::describe(vh::Fields& f) {
    f.field("RoomItems", RoomItems);
    // Run-time: the countdown.
    f.field("count", count);
    f.field("time", time);
    f.field("PlayerEntered", PlayerEntered);
}

void DoubleCheck::Awake() {
    // A component disabled in the scene is enabled for the engine, with its off state kept in the
    // flag instead.
    if (enabled()) return;
    on = false;
    setEnabled(true);
}

void DoubleCheck::Update() {
    if (!on) return;
    if (count && time > kFloor) time -= vh::Time::deltaTime();
    // The test is strict: a time of exactly 0 waits for one more frame.
    if (!PlayerEntered && time < 0) {
        vh::Log::write("Update Items Off.");
        RoomItems->SetActive(false);
        count = false;
        time = kCountDown;
        switchOff();
    }
}

void DoubleCheck::OnTriggerEnter(vh::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerEntered = true;
    if (time < 0) {
        vh::Log::write("Items Off.");
        RoomItems->SetActive(false);
    }
    if (time != 0) {
        count = false;
        time = kCountDown;
        switchOff();
    }
}

// The time is not reset here, so a call during a running countdown does not restart the 10 s.
void DoubleCheck::StartCountDown() { count = true; }

void DoubleCheck::Enable() {
    on = true;
    setEnabled(true);
}

void DoubleCheck::switchOff() { on = false; }
