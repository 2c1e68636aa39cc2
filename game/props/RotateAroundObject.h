#pragma once
// Orbits a target's position (the follow camera circling the player after a loss).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class RotateAroundObject : public vh::Component {
    VH_COMPONENT(RotateAroundObject)

public:
    vh::Ref<vh::GameObject> player;  // the object orbited
    vh::Vec3 axis{0};                // world axis of the orbit; zero: no orbit
    float angle = 0;                 // degrees per second

    void describe(vh::Fields& f) override;
    void Update() override;
};
