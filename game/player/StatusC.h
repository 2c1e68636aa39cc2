#pragma once
// The status of every fighter (the player, melee enemies, police, pets): its
// statistics, and the rules for damage, healing, experience and death. A death
// removes the fighter, leaves its body behind, loses the level when the player
// dies and counts the kill when the level asks for it.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/kit/Fighter.h"
#include "game/player/CombatTypes.h"

class LevelDirector;

class StatusC : public Fighter {
    VH_COMPONENT(StatusC)

public:
    std::string characterName;
    vh::Ref<vh::GameObject> questProgress;
    int characterId = 0;
    int level = 1;
    int atk = 0, def = 0, matk = 0, mdef = 0;  // base values
    int exp = 0;                               // experience within the current level
    int maxExp = 100;                          // experience the next level needs
    int maxHealth = 100, health = 100;
    int maxMana = 100, mana = 100;
    int statusPoint = 0;  // unspent
    vh::Ref<vh::GameObject> minimapMark;
    bool dead = false;
    vh::Ref<vh::GameObject> mainModel;  // the body model
    // Effective attack and magic attack; bonuses to the two defences.
    int addAtk = 0, addDef = 0, addMatk = 0, addMdef = 0;
    int addHPpercent = 0, addMPpercent = 0;  // percent added to the maxima
    std::string deathBody;                   // template left where the fighter died
    std::string spawnPointName = "PlayerRespawn";
    int buffAtk = 0, buffDef = 0, buffMatk = 0, buffMdef = 0;
    int weaponAtk = 0, weaponMatk = 0;
    // Abnormal statuses and buffs; `silence` blocks skills, `freeze` movement and
    // attacks, `dodge` evades every hit.
    bool poison = false, silence = false, web = false, stun = false, freeze = false, dodge = false,
         brave = false, barrier = false, mbarrier = false, faith = false;
    vh::Ref<vh::GameObject> poisonEffect, silenceEffect, stunEffect, webbedUpEffect;
    vh::Ref<LevelDirector> levelManager;           // told when the player dies
    bool requireCount = false;                     // this death counts toward the level objective
    std::string stunAnimation, webbedUpAnimation;  // clip names
    // Indexed by Elementala; a missing entry stops a damage call of that element.
    std::vector<elem> elementEffective = std::vector<elem>(kElementCount);
    resist statusResist;
    bool useMecanim = false;  // the body runs on an animation controller

    void describe(vh::Fields& f) override;
    void Start() override;

    bool heldStill() const override { return freeze || dead; }
    int attackPower() const override { return addAtk; }
    int magicPower() const override { return addMatk; }
    int currentHealth() const override { return health; }
    int experienceLevel() const override { return level; }
    void arm(int weaponAttack, int weaponMagic) override;

    // The damage dealt as text, or "Evaded".
    std::string OnDamage(int amount, int element);
    std::string OnMagicDamage(int amount, int element);
    void Heal(int hp, int mp);
    void gainEXP(int gain);
    void LevelUp(int remainingEXP);
    void CalculateStatus();
    void Death();

private:
    std::string takeDamage(int amount, int element, int defence);
    int effectiveness(int element) const;
    void raiseLevel(int remainingEXP);
};
