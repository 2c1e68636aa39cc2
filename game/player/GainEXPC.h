#pragma once
// Grants the player experience when it first runs (a pick-up, a quest reward).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GainEXPC : public vh::Component {
    VH_COMPONENT(GainEXPC)

public:
    int expGain = 20;
    vh::Ref<vh::GameObject> player;  // empty: the object tagged "Player"

    void describe(vh::Fields& f) override;
    void Start() override;
};
