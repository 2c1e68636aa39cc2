#pragma once
// A weak enemy of the action levels: it runs away whenever the player comes near
// (farther off once it is hurt) and is knocked back when a swing hits it. Health,
// damage and death are its StatusC's; this component only moves and animates it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/kit/AIState.h"

namespace vh {
class Animation;
class Animator;
class CharacterController;
}  // namespace vh
class StatusC;

class WeakAI : public vh::Component {
    VH_COMPONENT(WeakAI)

public:
    vh::Ref<vh::GameObject> mainModel;    // turned and animated; empty: this object
    vh::Ref<vh::GameObject> attackPoint;  // attack origin; empty: this object
    float detectRange = 15;               // radius in which the player is noticed (units)
    float lostSight = 100;                // extra radius while hurt (units)
    float speed = 4;                      // running speed (units/s)
    int turnDelay = 4;                    // length of each escape run (s)
    bool allowTurn = false;               // escape back, left or right at random instead of back
    bool useMecanim = false;              // animate through `animator`, else through clips
    vh::Ref<vh::Animator> animator;       // empty: the one on mainModel, at first run
    std::string movingAnimation, idleAnimation, hurtAnimation;  // clips without an animator
    std::string hurtVoice;                                      // played on a hit while alive
    bool flinch = false;                                        // knock-back in progress
    bool stability = false;                                     // immune to knock-back
    bool freeze = false;                                        // kept frozen
    bool cancelAttack = false;                                  // set when hit
    AIState followState = AIState::Idle;
    vh::Ref<vh::GameObject> followTarget;  // the player collider found this frame
    vh::Vec3 runDirection{0};              // escape direction in this object's frame
    int angle = 180;                       // how far the model turns for an escape (degrees)
    vh::Vec3 knock{0};                     // knock-back direction (world)
    bool RunningInRange = false;           // an escape run is under way

    static constexpr float kKnockSpeed = 6;    // units/s of the knock-back slide
    static constexpr float kKnockTime = 0.2f;  // s
    static constexpr float kFade = 0.2f;       // s of each clip cross-fade

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    // A player's swing hit: a short slide backwards. The direction is not used.
    void Flinch(vh::Vec3 direction);

private:
    vh::Routine escapeRun();
    vh::Routine KnockBack();
    float noticeRadius();
    void turnModel(float degrees);
    StatusC& status();
    vh::CharacterController& capsule();
    vh::Animation& clips();

    vh::Ref<StatusC> status_;
};
