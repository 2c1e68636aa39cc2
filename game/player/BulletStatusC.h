#pragma once
// An attack object (a swing, a skill, a shot): the attacker sets it up with its
// attack values, it rolls its damage once, and it hands that damage to the first
// fitting fighter whose volume it enters: a player's attack hurts enemies, an
// enemy's attack hurts the player and allies. Each hit leaves a damage popup and
// may leave a hit effect, knock the target back and set it on fire; the object
// goes on its first hit unless it penetrates.
#include <string>

#include "engine/core/Ref.h"
#include "game/kit/AttackObject.h"
#include "game/player/CombatTypes.h"

class StatusC;

class BulletStatusC : public AttackObject {
    VH_COMPONENT(BulletStatusC)

public:
    int damage = 10, damageMax = 20;    // range of the object's own roll: [damage, damageMax)
    int playerAttack = 5;               // the attacker's attack value, replaced by Setting
    int totalDamage = 0;                // the rolled damage
    int variance = 15;                  // spread of the roll (percent), 1..100
    std::string shooterTag = "Player";  // "Player" or "Enemy"
    vh::Ref<vh::GameObject> shooter;
    std::string Popup;       // template of the damage popup
    std::string hitEffect;   // template spawned on a hit; empty: none
    bool flinch = false;     // a hit knocks the target back
    bool penetrate = false;  // the object survives its hits
    std::string popDamage;   // the text of the last hit
    AtkType AttackType = AtkType::Physic;
    Elementala element = Elementala::Normal;

    void describe(vh::Fields& f) override;
    void Start() override;
    void OnTriggerEnter(vh::Collider& other) override;

    // Called by the attacker right after making the object.
    void Setting(int str, int mag, std::string tag, vh::GameObject* owner) override;

private:
    void clampVariance();
    std::string dealDamage(StatusC& target) const;
    void hitEnemy(vh::GameObject& target);
    void hitPlayerSide(vh::GameObject& target);
    void afterHit(vh::GameObject& target);
    void showPopup(vh::GameObject* popup) const;
};
