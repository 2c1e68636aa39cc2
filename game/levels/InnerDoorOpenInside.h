#pragma once
// The room face of a door between two rooms; only the player opens it. Going
// through swaps the two room checks, keeps the next room's contents on, and the
// room left behind is switched off when the door closes (5 s), unless the player
// has come back into it (its check volume holds them). Like every inside
// face it stays live while the door is open; each entry closes the door again.
#include "engine/core/Ref.h"
#include "game/levels/DoorVolume.h"

class InnerDoorOpenInside : public DoorVolume {
    VH_COMPONENT(InnerDoorOpenInside)

public:
    vh::Ref<vh::GameObject> previousRoomItems;    // the contents of the room the player leaves
    vh::Ref<vh::GameObject> nextRoomItems;        // the contents of the room the player enters
    vh::Ref<vh::GameObject> dCheck, innerDCheck;  // the room checks on the two sides

    void describe(vh::Fields& f) override;

    vh::GameObject* outside() const { return outsideObject.get(); }

protected:
    vh::Ref<vh::GameObject>& opposite() override { return outsideObject; }
    vh::GameObject* findOpposite() const override { return sibling("Outside"); }
    std::string_view parameter() const override { return "inside"; }
    bool acceptsTag(const vh::GameObject& entering) const override;
    void entryExtras(vh::GameObject& entering) override;
    vh::Routine closingDelay(vh::Ref<vh::GameObject> entering) override;
    void closingExtras() override;

private:
    vh::Ref<vh::GameObject> outsideObject;  // the sibling "Outside"
};
