#pragma once
// Keeps its object facing a target.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class lookAt : public vh::Component {
    VH_COMPONENT(lookAt)

public:
    vh::Ref<vh::GameObject> enemy;  // what it faces

    void describe(vh::Fields& f) override;
    void Update() override;
};
