#pragma once
// A room's check volume. Once an inner door has been passed from the corridor, it
// counts 10 s down and switches the room's contents off unless the player walks
// into this volume before then; once the player has been in, the frame check
// never switches the room off again.
//
// "Switched off" is a flag of its own rather than the engine's enabled flag: the
// engine only hands trigger hooks to enabled components, and a switched-off check
// must still notice the player coming in. A check that a scene lists as disabled
// starts switched off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Collider;
}

class DoubleCheck : public vh::Component {
    VH_COMPONENT(DoubleCheck)

public:
    vh::Ref<vh::GameObject> RoomItems;  // the room's contents

    void describe(vh::Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(vh::Collider& other) override;

    void StartCountDown();  // called by the door that was passed
    void Enable();          // switched on again by the door that was passed

    bool switchedOn() const { return on; }
    bool counting() const { return count; }
    float timeLeft() const { return time; }
    bool playerEntered() const { return PlayerEntered; }

private:
    void switchOff();

    bool on = true;              // the component's own enabled state (see above)
    bool count = false;          // the countdown runs
    float time = 10;             // s left
    bool PlayerEntered = false;  // never cleared once set
};
