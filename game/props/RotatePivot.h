#pragma once
// A spinning marker: swings about the world vertical with the sine of game time,
// by `rightAngle` (with `right`) or by `leftAngle` turned half round (with `left`).
#include "engine/core/Component.h"

class RotatePivot : public vh::Component {
    VH_COMPONENT(RotatePivot)

public:
    bool right = false;
    bool left = false;    // used only when `right` is not set
    int rightAngle = 60;  // degrees either side
    int leftAngle = 40;

    void describe(vh::Fields& f) override;
    void Update() override;
};
