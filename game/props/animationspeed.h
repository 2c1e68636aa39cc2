#pragma once
// Freezes its object's animation; the scene binds onspeed to the moment it should stop.
#include "engine/core/Component.h"

class animationspeed : public vh::Component {
    VH_COMPONENT(animationspeed)

public:
    void onspeed();
};
