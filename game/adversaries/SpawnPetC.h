#pragma once
// On a summoning projectile: the caster's current pet dies and a new one appears
// where the projectile was made, following the caster. The projectile then goes.
#include <string>

#include "engine/core/Component.h"

class SpawnPetC : public vh::Component {
    VH_COMPONENT(SpawnPetC)

public:
    std::string petTemplate;  // template of the pet
    float additionY = 0.3f;   // height above the projectile the pet appears at (units)

    void describe(vh::Fields& f) override;
    void Start() override;
};
