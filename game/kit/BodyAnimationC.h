#pragma once
// The role-playing kit's body animation: plays an attack, dodge or skill by its
// clip name on the body's animation controller (a state named as the clip).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
}

class BodyAnimationC : public vh::Component {
    VH_COMPONENT(BodyAnimationC)

public:
    // The body's controller; empty: the first one on this object or below, at first run.
    vh::Ref<vh::Animator> animator;

    void describe(vh::Fields& f) override;
    void Start() override;

    // Switches the base layer to the state named `clip`, from its start.
    void AttackAnimation(const std::string& clip);
};
