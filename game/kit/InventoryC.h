#pragma once
// The role-playing kit's inventory, reduced to what the fights rely on: the
// equipped weapon's bonuses go into the fighter's status (recalculated when the
// inventory starts and whenever the weapon changes), and the weapon's movement
// rule while swinging is handed to the attack component ("WhileAttackSet").
#include "engine/core/Component.h"

class InventoryC : public vh::Component {
    VH_COMPONENT(InventoryC)

public:
    int weaponAtk = 0;    // attack bonus of the equipped weapon
    int weaponMatk = 0;   // magic attack bonus of the equipped weapon
    int whileAttack = 0;  // 0 lunge forward, 1 stand still, 2 walk freely while swinging

    void describe(vh::Fields& f) override;
    void Start() override;

    void EquipWeapon(int atk, int matk);
    void SetWhileAttack(int rule);

private:
    void apply();
};
