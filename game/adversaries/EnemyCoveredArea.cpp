/*
 * Polls the animator's layer 0 each frame until the state is named exactly "Death_1", then
 * deactivates the area object.
 */
#include "game/adversaries/EnemyCoveredArea.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(EnemyCoveredArea) {}

void EnemyCoveredArea::describe(vh::Fields& f) { f.field("bounds", bounds); }

void EnemyCoveredArea::Start() { animator = GetComponent<vh::Animator>(); }

void EnemyCoveredArea::Update() {
    if (animator->GetCurrentAnimatorStateInfo(0).name != "Death_1") return;
    bounds->SetActive(false);
    // Disabling itself ends the polling, so the area is switched off once.
    setEnabled(false);
}
