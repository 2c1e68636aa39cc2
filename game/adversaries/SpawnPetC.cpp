/*
 * All the work happens once, in Start. The projectile's BulletStatusC leads to the caster, whose
 * AttackTriggerC holds the current pet; that pet is told to die, the new one is made and linked
 * both ways, and the projectile is destroyed. The shooter must therefore be set on the projectile
 * before Start runs.
 */
#include "game/adversaries/SpawnPetC.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/Instantiate.h"
#include "game/kit/CompanionAIC.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/BulletStatusC.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(SpawnPetC) {}

void SpawnPetC::describe(vh::Fields& f) {
    f.field("petTemplate", petTemplate);
    f.field("additionY", additionY);
}

namespace {
// Turns a missing component into an exception that names it, so callers can use the result
// directly.
template <class T>
T& need(T* component, const char* what) {
    if (!component) throw vh::MissingReference(what);
    return *component;
}
}  // namespace

void SpawnPetC::Start() {
    BulletStatusC& bullet =
        need(GetComponent<BulletStatusC>(), "BulletStatusC on the summoning projectile");
    vh::GameObject& caster = bullet.shooter.require("BulletStatusC.shooter");
    AttackTriggerC& attacks =
        need(caster.GetComponent<AttackTriggerC>(), "AttackTriggerC on the caster");
    // A pet already on its way out (two casts in one frame) does not die twice.
    if (vh::GameObject* old = attacks.pet.get(); old && !old->destroyPending())
        need(old->GetComponent<StatusC>(), "StatusC on the current pet").Death();

    vh::Vec3 at = transform().position();
    // The place comes from the projectile but the rotation from the caster; a projectile at height
    // 1 puts the pet at 1.3 with the default additionY.
    at.y += additionY;
    vh::GameObject* made = vh::Instantiate(petTemplate, at, caster.transform().rotation());
    if (!made) throw vh::MissingReference("petTemplate");  // Instantiate has said why
    need(made->GetComponent<CompanionAIC>(), "CompanionAIC on the new pet").master = &caster;
    // Remembered on the caster so that the next cast finds this pet and ends it first.
    attacks.pet = made;
    gameObject().engine().Destroy(gameObject());
}
