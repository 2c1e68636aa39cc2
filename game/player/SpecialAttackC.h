#pragma once
// Special attacks: an attack object (and its effect) at a chosen point, the
// attack's animation, and the movement joystick frozen for 3 seconds, during
// which no other special attack can start.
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

    static constexpr float kFrozenTime = 3;  // s the joystick stays frozen

    void describe(vh::Fields& f) override;

    // Type 0 puts the effect on the new attack object, type 1 at the point; other
    // types spawn nothing but still freeze the joystick.
    void launchAttack(int attackType, vh::GameObject* point, const std::string& effectTemplate);
    void freezeControls();
    void freeControls();

private:
    vh::Joystick& stick();
};
