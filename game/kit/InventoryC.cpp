/*
 * Keeps the equipped weapon's values and pushes them outwards. Both setters store first and then
 * run the same push as Start, so values set in the scene and later changes take one path. A
 * Fighter on the same object is required.
 */
#include "game/kit/InventoryC.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "game/kit/Fighter.h"

VH_REGISTER_COMPONENT(InventoryC) {
    c.method("EquipWeapon", &InventoryC::EquipWeapon);
    c.method("SetWhileAttack", &InventoryC::SetWhileAttack);
}

void InventoryC::describe(vh::Fields& f) {
    f.field("weaponAtk", weaponAtk);
    f.field("weaponMatk", weaponMatk);
    f.field("whileAttack", whileAttack);
}

void InventoryC::Start() { apply(); }

void InventoryC::EquipWeapon(int atk, int matk) {
    weaponAtk = atk;
    weaponMatk = matk;
    apply();
}

void InventoryC::SetWhileAttack(int rule) {
    whileAttack = rule;
    apply();
}

void InventoryC::apply() {
    Fighter* status = GetComponent<Fighter>();
    // Thrown before anything is sent, so without a status the attack component gets no message
    // either.
    if (!status) throw vh::MissingReference("StatusC on " + gameObject().name);
    status->arm(weaponAtk, weaponMatk);
    // The attack component may be absent (an enemy's inventory): nobody answers then.
    vh::BindingArg rule;
    rule.i = whileAttack;
    gameObject().SendMessage("WhileAttackSet", rule);
}
