/*
 * Turns a physics trigger entry into a level outcome. OnTriggerEnter tests the entering object by
 * tag or by layer, and callType then sends a match to the win, the script step or the fail. The
 * step and the fail use the director reference cached in Awake, so Awake must have run before the
 * first entry.
 */
#include "game/levels/TriggerLevelEnd.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/EnterIntoTrigger.h"
#include "game/levels/LevelManager.h"

VH_REGISTER_COMPONENT(TriggerLevelEnd) {}

void TriggerLevelEnd::describe(vh::Fields& f) {
    f.field("m_groundPlayer", m_groundPlayer);
    f.field("LAYER", LAYER);
    f.field("m_Tag", m_Tag);
    f.field("detectionBase", detectionBase, {"TAG", "LAYER"});
    f.field("callType", callType, {"LEVEL_SUCCESS", "LEVEL_MANAGER", "LEVEL_FAIL"});
    f.field("particles", particles);
    f.field("enteredIntoTrigger", enteredIntoTrigger);  // found above the volume when created
}

void TriggerLevelEnd::Awake() { enteredIntoTrigger = GetComponentInParent<LevelManager>(); }

// Only the setting of the chosen mode counts. With the defaults (TAG, "Player") an object on layer
// 8 with another tag is refused, because LAYER is not looked at.
bool TriggerLevelEnd::recognises(const vh::GameObject& object) const {
    if (detectionBase == DetectionBase::TAG) return object.CompareTag(m_Tag);
    return object.layer == LAYER;
}

void TriggerLevelEnd::particlesOff() {
    if (vh::GameObject* effect = particles.get()) effect->SetActive(false);
}

void TriggerLevelEnd::OnTriggerEnter(vh::Collider& other) {
    vh::GameObject& entrant = other.gameObject();
    if (!recognises(entrant)) return;
    switch (callType) {
        case CallType::LEVEL_SUCCESS:
            winLevel(entrant);
            break;
        case CallType::LEVEL_MANAGER:
            particlesOff();
            enteredIntoTrigger.require("enteredIntoTrigger").Triggered();
            break;
        case CallType::LEVEL_FAIL:
            particlesOff();
            enteredIntoTrigger.require("enteredIntoTrigger").TriggerFail();
            break;
    }
}

void TriggerLevelEnd::winLevel(vh::GameObject& entrant) {
    particlesOff();
    // The body is optional: an entrant without one still wins the level, it just has nothing to
    // freeze.
    if (auto* body = entrant.GetComponent<vh::Rigidbody>())
        body->constraints = vh::RigidbodyConstraints::FreezeAll;
    auto& animator = vh::Ref<vh::Animator>(m_groundPlayer->GetComponent<vh::Animator>())
                         .require("m_groundPlayer Animator");
    // The animator belongs to m_groundPlayer, which need not be the entrant. All three flags are
    // set so that no earlier walk or run stays on beside idle.
    animator.SetBool("idle", true);
    animator.SetBool("walk", false);
    animator.SetBool("run", false);
    // Looked up again: the director may have been replaced since the volume woke.
    vh::Ref<LevelManager>(GetComponentInParent<LevelManager>())
        .require("LevelManager above the volume")
        .Success();
}
