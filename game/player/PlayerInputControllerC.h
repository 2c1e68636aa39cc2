#pragma once
// The player's actions beside walking, on the player's root object next to the
// fighter's status, the character motor, the attack component and the item
// handler: it keeps a frozen player still, puts the player to sleep (night, then
// day), reacts to route points, destinations, food and the house guardian's touch
// (offering the kill-from-behind button), and keeps the stamina that sprinting
// and the dodge roll spend.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/DodgeSetting.h"

namespace vh {
class Rigidbody;
}
class CharacterMotorC;
class DayNightCycle;
class PointsAndDestinations;
class StatusC;

class PlayerInputControllerC : public vh::Component {
    VH_COMPONENT(PlayerInputControllerC)

public:
    vh::Ref<vh::GameObject> mainModel;  // the body model; empty: the status component's
    bool sprint = false;                // drives the stamina drain
    bool recover = false;               // stamina recovery pending (after a dodge)
    float staminaRecover = 1.4f;        // recovery interval setting (s)
    float useStamina = 0.04f;           // seconds per stamina point drained while sprinting
    bool dodging = false;
    vh::Ref<vh::GameObject> chosenFood;          // the food volume last entered
    bool alwJump = false;                        // the jump window is open
    std::string EatingAnim = "Enter Anim Name";  // eating clip on the body model
    float maxStamina = 1;                  // the scene sets the real maximum (the bar shows / 100)
    float stamina = 1;                     // set to maxStamina at first run
    vh::Ref<vh::GameObject> m_KillButton;  // the kill-from-behind button
    float recoverStamina = 0;              // current recovery interval (s)
    bool useMecanim = true;                // body driven by its animation controller, else clips
    DodgeSetting dodgeRollSetting;
    vh::Ref<vh::GameObject> gameManager;  // from a Manager on this object

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(vh::Collider& other) override;
    void OnCollisionEnter(const vh::Collision& collision) override;
    void OnControllerColliderHit(const vh::ControllerColliderHit& hit) override;

    // The home pop-up's sleep action.
    void Sleep();
    void StaminaRecovery();
    // Starters of the sequences nothing in the game starts (animation events, buttons).
    void startEating() { StartCoroutine(Eating(), "Eating"); }
    void startJumping() { StartCoroutine(jumping(), "jumping"); }
    void startDasher() { StartCoroutine(Dasher(), "Dasher"); }
    void startDodgeRoll(const std::string& clip) { StartCoroutine(DodgeRoll(clip), "DodgeRoll"); }
    void startSleepRoutineForChild2() {
        StartCoroutine(SleepRoutineForChild2(), "SleepRoutineForChild2");
    }

private:
    vh::Routine SleepRoutine();
    vh::Routine SleepRoutineForChild1();
    vh::Routine SleepRoutineForChild2();
    vh::Routine Eating();
    vh::Routine jumping();
    vh::Routine Dasher();
    vh::Routine DodgeRoll(std::string anim);

    void contact(vh::GameObject* other, vh::Rigidbody* body);
    void touched(vh::GameObject& other);
    StatusC& status();
    CharacterMotorC& motor();
    void switchSky(bool night);

    vh::Ref<CharacterMotorC> motor_;
    vh::Ref<DayNightCycle> dayNight_;  // DayNight, the first in the scene
    vh::Ref<PointsAndDestinations> route_;
};
