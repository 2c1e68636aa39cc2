/*
 * Lets the player open the door through a button, while an enemy's entry opens it directly. Both
 * ways end in the same "open" trigger on the animator that Start looks up at or above this object.
 */
#include "game/levels/DoorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

VH_REGISTER_COMPONENT(DoorController) { c.method("OpenDoor", &DoorController::OpenDoor); }

void DoorController::describe(vh::Fields& f) {
    f.field("OpenButton", OpenButton);
    f.field("Player", Player);
    f.field("particles", particles);
}

void DoorController::Start() { animator = GetComponentInParent<vh::Animator>(); }

void DoorController::OnTriggerEnter(vh::Collider& other) {
    if (other.gameObject().CompareTag("Player"))
        OpenButton->SetActive(true);
    else if (other.gameObject().CompareTag("Enemy"))
        animator.require("door animator").SetTrigger("open");
}

void DoorController::OnTriggerExit(vh::Collider& other) {
    // Enemies leaving must not hide a button that the player may still be using.
    if (!other.gameObject().CompareTag("Player")) return;
    if (OpenButton) OpenButton->SetActive(false);
}

void DoorController::OpenDoor() {
    vh::Animator* body = Player->GetComponentInChildren<vh::Animator>(true);
    // Checked before anything changes: without a player animator the door stays shut and the
    // button stays visible.
    if (!body) throw vh::MissingReference("Animator on " + Player->name);
    body->Play("ButtonPush_RH");
    animator.require("door animator").SetTrigger("open");
    OpenButton->SetActive(false);
    if (particles) particles->SetActive(false);
}
