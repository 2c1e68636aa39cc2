#pragma once
// A hazard that hurts the player on entering it.
#include "engine/core/Component.h"

class DamageAreaC : public vh::Component {
    VH_COMPONENT(DamageAreaC)

public:
    int damage = 50;  // dealt once per entry, element Normal

    void describe(vh::Fields& f) override;
    void OnTriggerEnter(vh::Collider& other) override;
};
