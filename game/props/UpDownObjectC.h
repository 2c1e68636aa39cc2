#pragma once
// A bobbing prop: moves along its own axes at a steady speed and reverses every
// `duration` seconds. The reversal is checked after the move, so the frame that
// finds the timer full still moves the old way.
#include "engine/core/Component.h"

class UpDownObjectC : public vh::Component {
    VH_COMPONENT(UpDownObjectC)

public:
    float moveX = 0;  // units per second along its own x
    float moveY = 5;
    float moveZ = 0;
    float duration = 1;  // seconds between reversals

    void describe(vh::Fields& f) override;
    void Update() override;

    float timer() const { return timer_; }

private:
    float timer_ = 0;  // seconds since the last reversal
};
