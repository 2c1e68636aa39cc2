#pragma once
// Special attacks: an attack object (and its effect) at a chosen point, the
// attack's animation, and the movement joystick frozen for 3 seconds, during
// which no other special attack can start. The special-attack button launches
// one of the scene's choice, at the scene's point with the scene's effect.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
class Joystick;
}  // namespace vh

class SpecialAttackC : public vh::Component {
    VH_COMPONENT(SpecialAttackC)

public:
    std::vector<std::string> attackTemplates;  // attack objects; entries 0 and 1 are used
    std::vector<std::string> animations;       // state per attack type
    vh::Ref<vh::Animator> anim;
    vh::Ref<vh::GameObject> joystick;  // the on-screen movement joystick
    bool allowAttack = true;
    vh::Ref<vh::GameObject> point;  // where the button's attack appears
    std::string effect;             // the effect template of the button's attack

    static constexpr float kFrozenTime = 3;  // s the joystick stays frozen

    void describe(vh::Fields& f) override;

    // Type 0 puts the effect on the new attack object, type 1 at the point; other
    // types spawn nothing but still freeze the joystick.
    void launchAttack(int attackType, vh::GameObject* attackPoint,
                      const std::string& effectTemplate);
    // The special-attack button: launchAttack of that type at `point` with `effect`.
    void Special(int attackType);
    void freezeControls();
    void freeControls();

private:
    vh::Joystick& stick();
};
