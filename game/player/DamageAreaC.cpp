/*
 * Turns a player's entry into a single OnDamage call on the player's status, leaving other objects
 * alone.
 */
#include "game/player/DamageAreaC.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(DamageAreaC) {}

void DamageAreaC::describe(vh::Fields& f) { f.field("damage", damage); }

void DamageAreaC::OnTriggerEnter(vh::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // The tag and the StatusC must be on the collider's own object; a tagged object without a
    // status fails in require.
    vh::Ref<StatusC> status = other.gameObject().GetComponent<StatusC>();
    status.require("StatusC on the player").OnDamage(damage, static_cast<int>(Elementala::Normal));
}
