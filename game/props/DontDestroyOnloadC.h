#pragma once
// Marks its object (with its children) to survive scene loads.
#include "engine/core/Component.h"

class DontDestroyOnloadC : public vh::Component {
    VH_COMPONENT(DontDestroyOnloadC)

public:
    void Awake() override;
};
