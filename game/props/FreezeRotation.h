#pragma once
// Keeps its object upright whatever its parent does.
#include "engine/core/Component.h"

class FreezeRotation : public vh::Component {
    VH_COMPONENT(FreezeRotation)

public:
    void Update() override;
};
