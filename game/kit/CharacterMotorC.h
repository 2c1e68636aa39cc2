#pragma once
// The role-playing kit's character motor: walks the character in the wished
// direction while the player has control. Attacks, dodges and sleep take control
// away for a moment; a frozen fighter has its wish emptied by its owner.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterMotorC : public vh::Component {
    VH_COMPONENT(CharacterMotorC)

public:
    bool canControl = true;          // the player's input moves the character
    vh::Vec3 inputMoveDirection{0};  // wished move in world axes, length 0..1
    float maxSpeed = 3;              // speed at a full wish (units/s)

    void describe(vh::Fields& f) override;
    // Moves after every Update has had its say about the wish, so a fighter whose
    // wish was emptied this frame takes no step.
    void LateUpdate() override;
};
