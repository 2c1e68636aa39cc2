#pragma once
// The corridor face of a door between two rooms; only the player opens it. Going
// in switches on the next room's contents and starts that room's check (the child
// "DoubleCheck" of nextRoomItems), which switches them off again unless the player
// really enters the room. The door closes 5 s later, giving the player one nudge
// towards the room side at the 2 s mark, and the room left behind is switched off
// unless the player has come back into it.
#include "engine/core/Ref.h"
#include "game/levels/DoorVolume.h"

class InnerDoorOpenOutside : public DoorVolume {
    VH_COMPONENT(InnerDoorOpenOutside)

public:
    vh::Ref<vh::GameObject> previousRoomItems;    // the contents of the room the player leaves
    vh::Ref<vh::GameObject> nextRoomItems;        // the contents of the room the player enters
    vh::Ref<vh::GameObject> dCheck, innerDCheck;  // the room checks on the two sides

    void describe(vh::Fields& f) override;

    vh::GameObject* inside() const { return insideObject.get(); }

protected:
    vh::Ref<vh::GameObject>& opposite() override { return insideObject; }
    vh::GameObject* findOpposite() const override { return parentsFirstChild(); }
    std::string_view parameter() const override { return "openDoor"; }
    bool acceptsTag(const vh::GameObject& entering) const override;
    bool logsParent() const override { return true; }
    bool isOutsideVolume() const override { return true; }
    void entryExtras(vh::GameObject& entering) override;
    vh::Routine closingDelay(vh::Ref<vh::GameObject> entering) override;
    void closingExtras() override;

private:
    vh::Ref<vh::GameObject> insideObject;  // the parent's first child
};
