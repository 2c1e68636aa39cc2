/*
 * Runs the open and close cycle that the door faces share. Start looks up the animator, box
 * collider and opposite volume, so a subclass with its own Start must call this one. An accepted
 * entry sets the animator bool, hides the opposite volume, runs entryExtras and starts
 * closingSequence. That coroutine waits for the subclass's closingDelay, undoes those switches and
 * ends with closingExtras.
 */
#include "game/levels/DoorVolume.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MissingReference.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/levels/LevelManager.h"

void DoorVolume::Start() {
    animator = GetComponentInParent<vh::Animator>();
    boxcollider = GetComponentInParent<vh::BoxCollider>();
    // A null result is stored without complaint here; the require on the first accepted entry is
    // what reports it.
    opposite() = findOpposite();
}

vh::Animator* DoorVolume::doorAnimator() const { return animator.get(); }
vh::BoxCollider* DoorVolume::doorBoxCollider() const { return boxcollider.get(); }

void DoorVolume::OnTriggerEnter(vh::Collider& other) {
    if (logsParent()) vh::Log::write("Parent = " + parentObject().name);
    vh::GameObject& entering = other.gameObject();
    if (!acceptsTag(entering)) return;
    animator.require("door animator").SetBool(std::string(parameter()), true);
    if (isOuterDoor()) {
        LevelManager* director = gameObject().engine().findObjectOfType<LevelManager>();
        if (!director) throw vh::MissingReference("LevelManager in the scene");
        director->DoorOpening();
    }
    opposite().require("opposite door volume").SetActive(false);
    entryExtras(entering);
    StartCoroutine(closingSequence(vh::Ref<vh::GameObject>(entering)), "closingSequence");
    vh::BoxCollider& box = boxcollider.require("boxcollider");
    // A solid box is switched off while the door is open; a trigger box is left on by this line.
    if (!box.isTrigger) box.setEnabled(false);
}

// The coroutine outlives the trigger call, so it takes the entering object as a Ref by value
// rather than as a plain reference.
vh::Routine DoorVolume::closingSequence(vh::Ref<vh::GameObject> entering) {
    co_await closingDelay(entering);
    animator.require("door animator").SetBool(std::string(parameter()), false);
    if (isOutsideVolume()) ownBoxCollider().setEnabled(true);
    opposite().require("opposite door volume").SetActive(true);
    boxcollider.require("boxcollider").setEnabled(true);
    closingExtras();
}

vh::GameObject& DoorVolume::parentObject() const {
    vh::Transform* parent = transform().parent();
    if (!parent) throw vh::MissingReference("parent of " + gameObject().name);
    return parent->gameObject();
}

vh::BoxCollider& DoorVolume::ownBoxCollider() const {
    vh::BoxCollider* box = GetComponent<vh::BoxCollider>();
    if (!box) throw vh::MissingReference("BoxCollider on " + gameObject().name);
    return *box;
}

vh::GameObject* DoorVolume::sibling(std::string_view name) const {
    vh::Transform* parent = transform().parent();
    if (!parent) return nullptr;
    // The first match in child order wins, and this volume itself is skipped even if it bears the
    // name.
    for (vh::Transform* child : parent->children())
        if (child != &transform() && child->gameObject().name == name) return &child->gameObject();
    return nullptr;
}

vh::GameObject* DoorVolume::parentsFirstChild() const {
    vh::Transform* parent = transform().parent();
    vh::Transform* first = parent ? parent->GetChild(0) : nullptr;
    // Unlike sibling, this does not exclude the volume itself, so it may return its own object.
    return first ? &first->gameObject() : nullptr;
}

namespace {
// The room's floor under its check volume; null when the room has none.
const vh::Collider* roomArea(const vh::GameObject& roomItems) {
    // A "DoubleCheck" child without a collider is passed over and the search goes on.
    for (vh::Transform* child : roomItems.transform().children())
        if (child->gameObject().name == "DoubleCheck")
            if (auto* area = child->gameObject().GetComponent<vh::Collider>()) return area;
    return nullptr;
}
}  // namespace

void DoorVolume::switchRoomOff(vh::GameObject& roomItems) const {
    // With no check collider there is nothing to test against, so the contents go off at once.
    if (const vh::Collider* area = roomArea(roomItems)) {
        const vh::Bounds floor = area->bounds();
        const vh::Vec3 lo = floor.min(), hi = floor.max();
        for (const vh::GameObject* player : gameObject().engine().findAllWithTag("Player")) {
            const vh::Vec3 p = player->transform().position();
            // Only x and z count, edges included. For a floor from x 0 to 4 and z 0 to 3, a player
            // at (4, 9, 1) keeps the room on, while one at (4.1, 0, 1) does not.
            if (p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z) return;
        }
    }
    roomItems.SetActive(false);
}

bool DoorVolume::parentIsDoorP() const { return parentObject().name == "DoorP"; }

bool DoorVolume::hasTag(const vh::GameObject& object,
                        std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (object.CompareTag(t)) return true;
    return false;
}
