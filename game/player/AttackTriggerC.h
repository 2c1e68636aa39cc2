#pragma once
// The player's attacks, on the player's root object: the attack button and key F
// walk a combo of swings, each spawning an attack object at the attack point that
// deals the damage; swings may lunge forward or hold the player still; a hit from
// an enemy knocks the player back; the attack point can aim where the camera
// looks; and in contact with the house guardian the kill button kills her from
// behind. Skills cast an object of their own.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/AtkSound.h"
#include "game/player/AttackModes.h"

namespace vh {
class AudioSource;
class CharacterController;
class Animation;
}  // namespace vh
class BodyAnimationC;
class CharacterMotorC;
class StatusC;

class AttackTriggerC : public vh::Component {
    VH_COMPONENT(AttackTriggerC)

public:
    vh::Ref<vh::GameObject> mainModel;     // the body model; empty: this object
    vh::Ref<vh::GameObject> attackPoint;   // where attack objects appear (position and rotation)
    std::string attackTemplate;            // the attack object of each swing
    std::string attackPointTemplate;       // made into the attack point when there is none
    vh::Ref<vh::GameObject> m_KillButton;  // the kill-from-behind button
    bool hitting = false;                  // the attack button is pressed and not yet served
    bool useMecanim = false;               // body on its animation controller, else on clips
    whileAtk whileAttack = whileAtk::MeleeFwd;
    AimType aimingType = AimType::Normal;
    std::vector<std::string> skillTemplates = std::vector<std::string>(3);  // one per skill
    bool freeze = false;        // attacks off (no attack point could be made)
    float attackSpeed = 0.15f;  // s between swings, and the cool-down after one
    float atkDelay1 = 0.1f;     // s from a swing's start to its attack object
    float skillDelay = 0.3f;    // s of cool-down after a skill and after its object
    bool bulletDelay = true;    // a skill's object waits for its clip, else 0.1 s
    std::vector<std::string> attackCombo = std::vector<std::string>(3);  // clip per swing
    float attackAnimationSpeed = 1;  // play speed of combo clips on the clip player
    std::vector<std::string> skillAnimation = std::vector<std::string>(3);  // clip per skill
    float skillAnimationSpeed = 1;
    std::vector<int> manaCost = std::vector<int>(3, 0);  // mana each skill needs
    bool isCasting = false;                              // a swing or skill is running
    bool shoot = false;                                  // a skill's object is being released
    vh::Ref<vh::GameObject> Maincam;                     // the main camera
    bool flinch = false;                                 // the knock-back slide is running
    AtkSound sound;
    vh::Ref<vh::GameObject> pet;  // the summoned pet (written by the pet spawner)

    int c = 0;              // the next swing of the combo
    int conCombo = 0;       // swings requested and not yet done
    float nextFire = 0;     // game time before which no new attack starts (s)
    bool atkDelay = false;  // the pause after a combo's last swing is running
    bool meleefwd = false;  // the forward lunge is running
    vh::Vec3 knock{0};      // knock-back direction
    int str = 0, matk = 0;  // attack and magic attack, from the status

    static constexpr float kComboWindow = 0.5f;  // s after the cool-down that keep a combo going
    static constexpr float kSlideSpeed = 6;      // knock-back (units/s)
    static constexpr float kLungeSpeed = 5;      // forward lunge (units/s)
    static constexpr float kLungeTime = 0.2f;    // s
    static constexpr float kKnockTime = 0.2f;    // s

    void describe(vh::Fields& f) override;
    void Awake() override;
    void Update() override;

    // The attack button, pressed and released.
    void StartHitting() { hitting = true; }
    void StopHitting() { hitting = false; }
    // The kill button: kills the house guardian the player is touching.
    void KillEnemyFromBehind();
    // An enemy's attack object hit the player.
    void Flinch(vh::Vec3 dir);
    // The inventory, arming a weapon: 2 walk free, 1 immobile, anything else lunge.
    void WhileAttackSet(int watk);
    // Casts skill 0, 1 or 2 (nothing in the game does; the scene may).
    void MagicSkill(int skillID);

private:
    vh::Routine AttackCombo();
    vh::Routine MeleeDash();
    vh::Routine KnockBack();
    vh::Routine KillWait();
    vh::Routine castSkill(int skillID);

    void aim();
    void refreshAttack();
    // Plays a clip of the combo or a skill; returns the pause its caller waits on.
    float playBody(const std::string& clip, float clipSpeed, int clipLayer);
    void spawnAttack(const std::string& templateName, const char* what);
    void serveRequest();

    StatusC& status();
    CharacterMotorC& motor();
    vh::CharacterController& capsule();
    vh::AudioSource& voice();
    BodyAnimationC& body();
    vh::Animation& clips();

    vh::Ref<StatusC> status_;
    vh::Ref<vh::CharacterController> capsule_;
};
