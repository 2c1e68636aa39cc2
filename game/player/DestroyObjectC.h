#pragma once
// Removes its object a while after it first runs (effects, swings that miss).
#include "engine/core/Component.h"

class DestroyObjectC : public vh::Component {
    VH_COMPONENT(DestroyObjectC)

public:
    float duration = 1.5f;  // s

    void describe(vh::Fields& f) override;
    void Start() override;
};
