#pragma once
// Footsteps: the scene binds PlayMoveSound to the walk animation's events.
#include <string>

#include "engine/core/Component.h"

class MovementSound : public vh::Component {
    VH_COMPONENT(MovementSound)

public:
    std::string footSound;  // clip played once per step

    void describe(vh::Fields& f) override;

    void PlayMoveSound();
};
