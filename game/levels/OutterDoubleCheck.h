#pragma once
// An outer room's check: told to switch the room off, it does so 6 s later unless
// the player walks into its volume first; the player coming in also switches the
// room back on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vh {
class Collider;
}

class OutterDoubleCheck : public vh::Component {
    VH_COMPONENT(OutterDoubleCheck)

public:
    vh::Ref<vh::GameObject> RoomItems;  // the room's contents

    void describe(vh::Fields& f) override;
    void OnTriggerEnter(vh::Collider& other) override;

    void SwitchOffRoom();  // bound in the scene

    bool switchingOff() const { return isRoutineRunning("DisableAllItems"); }

private:
    vh::Routine DisableAllItems();
};
