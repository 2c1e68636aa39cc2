/*
 * Turns touch gestures into a velocity and applies it to the demon's capsule once per frame. The
 * gesture callbacks only write moveDirection, turn the body and start the walk clip; Update picks
 * the idle or jump clip, adds gravity and does the moving. The horizontal part lasts for one move,
 * while the vertical part carries over between frames so that a jump can rise and fall.
 */
#include "game/adversaries/DemonController.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

VH_REGISTER_COMPONENT(DemonController) {}

void DemonController::describe(vh::Fields& f) {
    f.field("demon", demon);
    f.field("moveDirection", moveDirection);
}

void DemonController::OnEnable() {
    auto& gestures = gameObject().engine().system<vh::TouchGestures>();
    // Dropping earlier subscriptions first keeps a repeated enable from handling each touch twice.
    unsubscribe();
    subscriptions_ = {
        gestures.subscribe(vh::GestureEvent::TouchDown, *this,
                           [this](const vh::GestureTouch& t) { touchDown(t); }),
        gestures.subscribe(vh::GestureEvent::TouchUp, *this,
                           [this](const vh::GestureTouch& t) { touchUp(t); }),
        gestures.subscribe(vh::GestureEvent::TouchStart, *this,
                           [this](const vh::GestureTouch& t) { touchStart(t); }),
    };
}

void DemonController::OnDisable() { unsubscribe(); }
void DemonController::OnDestroy() { unsubscribe(); }

// The callbacks capture this, so they must not outlive the component. Clearing the list makes a
// second call harmless, as when destruction follows disabling.
void DemonController::unsubscribe() {
    if (subscriptions_.empty()) return;
    auto& gestures = gameObject().engine().system<vh::TouchGestures>();
    for (auto id : subscriptions_) gestures.unsubscribe(id);
    subscriptions_.clear();
}

void DemonController::Start() {
    demon = gameObject().engine().find("demon");
    controller = demon.require("demon").GetComponent<vh::CharacterController>();
}

vh::Animation& DemonController::clips() const {
    vh::Animation* a = demon.require("demon").GetComponentInChildren<vh::Animation>();
    if (!a) throw vh::MissingReference("the demon's clip player");
    return *a;
}

void DemonController::touchDown(const vh::GestureTouch& touch) {
    vh::GameObject* picked = touch.pickedObject.get();
    if (!picked) return;
    float side = 0;
    if (picked->name == "Right")
        side = 1;
    else if (picked->name == "Left")
        side = -1;
    else
        return;
    // Right gives a yaw of 90 and x = 0.7, Left a yaw of -90 and x = -0.7, so the body faces the
    // way it moves.
    demon.require("demon").transform().setLocalEulerAngles({0, 90 * side, 0});
    moveDirection.x = kWalkSpeed * side;
    clips().CrossFade("walk");
}

void DemonController::touchStart(const vh::GestureTouch& touch) {
    vh::GameObject* picked = touch.pickedObject.get();
    // The ground test prevents a second jump in mid-air. The speed is assigned, not added, so any
    // fall speed left in y is replaced; 3 units/s against a gravity of 5 peaks after about 0.6 s,
    // roughly 0.9 units up.
    if (picked && picked->name == "Up" &&
        controller.require("the demon's movement capsule").isGrounded())
        moveDirection.y = kJumpSpeed;
}

// Whichever finger lifts, the sideways motion ends; y is left alone so that a jump under way
// continues.
void DemonController::touchUp(const vh::GestureTouch&) {
    moveDirection.x = 0;
    moveDirection.z = 0;
}

void DemonController::Update() {
    vh::CharacterController& capsule = controller.require("the demon's movement capsule");
    const float dt = vh::Time::deltaTime();
    if (gameObject().engine().system<vh::TouchGestures>().touchCount() == 0)
        clips().CrossFade("idle");
    // This comes after the idle request, so in the air the jump clip is the last one asked for.
    if (!capsule.isGrounded()) {
        clips().CrossFade("jump");
        moveDirection.y -= kGravity * dt;
    }
    capsule.Move(moveDirection * dt);
    // The demon walks only on frames that report a held side.
    moveDirection.x = 0;
    moveDirection.z = 0;
}
