#pragma once
// Keeps its object turned towards the active player body.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Target : public vh::Component {
    VH_COMPONENT(Target)

public:
    vh::Ref<vh::GameObject> player;  // the body it faces: the last active "Player" at first run

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
};
