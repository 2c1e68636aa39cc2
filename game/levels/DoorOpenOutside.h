#pragma once
// The outside face of an outer door (the main door, the kitchen's lawn door). The
// player or an enemy opens it; it can tell the director that the door was opened
// and switch on the room behind it. Its own box collider stays off while the door
// is open, so it cannot fire again until the door has closed (2 s).
#include "engine/core/Ref.h"
#include "game/levels/DoorVolume.h"

class EnterIntoTrigger;

class DoorOpenOutside : public DoorVolume {
    VH_COMPONENT(DoorOpenOutside)

public:
    bool DoorTrigger = false;           // reports to the director (under a parent "DoorP")
    bool hasRoomItems = false;          // switches RoomItems
    vh::Ref<vh::GameObject> RoomItems;  // the contents of the room behind the door

    void describe(vh::Fields& f) override;
    void Start() override;

    vh::GameObject* inside() const { return insideObject.get(); }

protected:
    vh::Ref<vh::GameObject>& opposite() override { return insideObject; }
    vh::GameObject* findOpposite() const override { return sibling("Inside"); }
    std::string_view parameter() const override { return "openDoor"; }
    bool acceptsTag(const vh::GameObject& entering) const override;
    bool logsParent() const override { return true; }
    bool isOuterDoor() const override { return true; }
    bool isOutsideVolume() const override { return true; }
    void entryExtras(vh::GameObject& entering) override;
    vh::Routine closingDelay(vh::Ref<vh::GameObject> entering) override;

private:
    vh::Ref<vh::GameObject> insideObject;  // the sibling "Inside"
    vh::Ref<EnterIntoTrigger> trigger;     // the first director in the scene
};
