/*
 * A touch by the player leads to leave(), at once or, with OutOfCar set, through a coroutine that
 * waits first. leave() destroys this object and activates Next.
 */
#include "game/props/destorypartice.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"

VH_REGISTER_COMPONENT(destorypartice) {}

void destorypartice::describe(vh::Fields& f) {
    f.field("OutOfCar", OutOfCar);
    f.field("Next", Next);
}

void destorypartice::OnTriggerEnter(vh::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (!OutOfCar) return leave();
    vh::Ref<vh::BoxCollider>(GetComponent<vh::BoxCollider>())
        .require("BoxCollider")
        .setEnabled(false);
    StartCoroutine(leaveAfterWait(), "leaveAfterWait");
}

vh::Routine destorypartice::leaveAfterWait() {
    co_await vh::seconds(kFirstWait);
    co_await vh::seconds(kSecondWait);
    leave();
}

void destorypartice::leave() {
    // Next is read after this call, so the code relies on Destroy not freeing the component before
    // the method returns.
    gameObject().engine().Destroy(gameObject());
    Next.require("Next").SetActive(true);
}
