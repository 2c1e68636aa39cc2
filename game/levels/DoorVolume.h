#pragma once
// What the four door volumes share: one of the two trigger volumes on either face
// of a door. Entering it swings the door open to this side, hides the volume on the
// other face so the open door is not set off again from there, and starts the
// closing sequence, which puts everything back after the door's delay. The four
// kinds differ in who may open the door, which volume is the opposite one, and
// what they switch on the way in and on closing.
#include <initializer_list>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vh {
class Animator;
class BoxCollider;
class Collider;
}  // namespace vh

class DoorVolume : public vh::Component {
public:
    void Start() override;
    void OnTriggerEnter(vh::Collider& other) override;

    // Found on the first run: the door's animator and the first box collider from
    // this volume upwards (the volume's own when it is a box).
    vh::Animator* doorAnimator() const;
    vh::BoxCollider* doorBoxCollider() const;
    vh::GameObject* oppositeVolume() { return opposite().get(); }

protected:
    // The volume on the door's other face, held in the member's own field.
    virtual vh::Ref<vh::GameObject>& opposite() = 0;
    virtual vh::GameObject* findOpposite() const = 0;
    virtual std::string_view parameter() const = 0;  // the animator bool of this side
    virtual bool acceptsTag(const vh::GameObject& entering) const = 0;
    virtual bool logsParent() const { return false; }       // "Parent = ..." on every entry
    virtual bool isOuterDoor() const { return false; }      // rings the director's door sound
    virtual bool isOutsideVolume() const { return false; }  // switches its own box collider
    virtual void entryExtras(vh::GameObject& /*entering*/) {}
    // The member's wait before the door closes.
    virtual vh::Routine closingDelay(vh::Ref<vh::GameObject> entering) = 0;
    virtual void closingExtras() {}

    vh::GameObject& parentObject() const;
    vh::BoxCollider& ownBoxCollider() const;
    bool parentIsDoorP() const;
    vh::GameObject* sibling(std::string_view name) const;  // null when there is none
    vh::GameObject* parentsFirstChild() const;
    // Closing: switches a room's contents off unless the player is back in the
    // room, inside its check volume (the child "DoubleCheck" of the contents).
    void switchRoomOff(vh::GameObject& roomItems) const;
    static bool hasTag(const vh::GameObject& object, std::initializer_list<std::string_view> tags);

private:
    vh::Routine closingSequence(vh::Ref<vh::GameObject> entering);

    vh::Ref<vh::Animator> animator;
    vh::Ref<vh::BoxCollider> boxcollider;
};
