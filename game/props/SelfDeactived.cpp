/*
 * A trigger touch by a collider tagged "Player" deactivates the whole object and then disables
 * this component too.
 */
#include "game/props/SelfDeactived.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

VH_REGISTER_COMPONENT(SelfDeactived) {}

void SelfDeactived::OnTriggerEnter(vh::Collider& other) {
    if (!other.CompareTag("Player")) return;
    gameObject().SetActive(false);
    setEnabled(false);
}
