#pragma once
// On a projectile: the first enemy it hits catches fire (a copy of the fire
// effect that moves with the target). One projectile lights one fire.
#include <string>

#include "engine/core/Component.h"

class CatchFireC : public vh::Component {
    VH_COMPONENT(CatchFireC)

public:
    std::string fire;       // template of the fire effect
    bool allowFire = true;  // this projectile has not lit a fire yet

    void describe(vh::Fields& f) override;

    void catchFire(vh::GameObject* target);
};
