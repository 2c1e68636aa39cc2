#pragma once
// Orbits a target's position (the follow camera circling the player after a loss).
// With a block mask it circles at most `maxRise` over the target, looks at it and
// keeps out of the walls on those layers.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class RotateAroundObject : public vh::Component {
    VH_COMPONENT(RotateAroundObject)

public:
    vh::Ref<vh::GameObject> player;  // the object orbited
    vh::Vec3 axis{0};                // world axis of the orbit; zero: no orbit
    float angle = 0;                 // degrees per second
    int blockMask = 0;               // layers the orbit keeps out of (bit per layer); 0: free
    float maxRise = 1.6f;            // with a block mask: highest over the target (units)
    float lookHeight = 0.5f;         // with a block mask: the point looked at over the target

    void describe(vh::Fields& f) override;
    void Update() override;

private:
    float radius_ = -1;  // the orbit's distance, kept while walls pull the camera in
};
