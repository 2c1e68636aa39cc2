#pragma once
// A pick-up or marker that switches itself off when the player touches it.
#include "engine/core/Component.h"

class SelfDeactived : public vh::Component {
    VH_COMPONENT(SelfDeactived)

public:
    void OnTriggerEnter(vh::Collider& other) override;
};
