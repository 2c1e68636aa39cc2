#pragma once
// Locks the mouse cursor to the window when the level starts.
#include "engine/core/Component.h"

class LockMouseC : public vh::Component {
    VH_COMPONENT(LockMouseC)

public:
    void Start() override;
};
