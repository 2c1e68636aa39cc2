#pragma once
// The key M shows and hides the minimap camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MinimapOnOffC : public vh::Component {
    VH_COMPONENT(MinimapOnOffC)

public:
    vh::Ref<vh::GameObject> minimapCam;  // the minimap camera's object

    void describe(vh::Fields& f) override;
    void Update() override;
};
