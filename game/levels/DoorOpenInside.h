#pragma once
// The inside face of an outer door. The player or an enemy opens it; it can tell
// the director that the door was opened, and switches the room behind the door off
// when the door closes (5 s), unless the player is back in that room (inside its
// check volume, the child "DoubleCheck" of RoomItems). It stays live while the
// door is open: every entry starts a closing sequence of its own, and the first to
// end closes the door.
#include "engine/core/Ref.h"
#include "game/levels/DoorVolume.h"

class EnterIntoTrigger;

class DoorOpenInside : public DoorVolume {
    VH_COMPONENT(DoorOpenInside)

public:
    bool DoorTrigger = false;           // reports to the director (under a parent "DoorP")
    bool hasRoomItems = false;          // switches RoomItems
    vh::Ref<vh::GameObject> RoomItems;  // the contents of the room behind the door

    void describe(vh::Fields& f) override;
    void Start() override;

    vh::GameObject* outside() const { return outsideObject.get(); }

protected:
    vh::Ref<vh::GameObject>& opposite() override { return outsideObject; }
    vh::GameObject* findOpposite() const override { return sibling("Outside"); }
    std::string_view parameter() const override { return "inside"; }
    bool acceptsTag(const vh::GameObject& entering) const override;
    bool isOuterDoor() const override { return true; }
    void entryExtras(vh::GameObject& entering) override;
    vh::Routine closingDelay(vh::Ref<vh::GameObject> entering) override;
    void closingExtras() override;

private:
    vh::Ref<vh::GameObject> outsideObject;  // the sibling "Outside"
    vh::Ref<EnterIntoTrigger> trigger;      // the first director in the scene
};
