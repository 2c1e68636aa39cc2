#pragma once
// What the kit's pieces read and set on a fighter's status (the game's StatusC):
// whether it may act, the attack values it hands its attack objects, its health
// for the enemy-health display, its level for the skills it may learn, and the
// weapon its inventory gives it. They find it by this type on the fighter's object.
#include "engine/core/Component.h"

class Fighter : public vh::Component {
public:
    virtual bool heldStill() const = 0;  // frozen or dead: it neither moves nor attacks
    virtual int attackPower() const = 0;
    virtual int magicPower() const = 0;
    virtual int currentHealth() const = 0;
    virtual int experienceLevel() const = 0;
    // Sets the weapon's attack values and works the effective ones out again.
    virtual void arm(int weaponAttack, int weaponMagic) = 0;
};
