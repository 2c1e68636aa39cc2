#pragma once
// The state a figure is posed from: what it does and how far through it is.
namespace vh {

enum class FigureAction {
    Idle,
    Swing,
    Hit,
    Fall,
    Push,
    Carry,
    Pick,
    Point,
    Work,
    Crouch,
    Reach,
    Angry
};

struct FigureMotion {
    FigureAction action = FigureAction::Idle;
    float progress = 0;  // 0..1 through a one-shot action; looping ones wrap
    float speed = 0;     // m/s over the ground, measured
    float phase = 0;     // walk cycle (radians), advanced by distance so feet keep to the floor
    float time = 0;      // s alive, for breathing and looking round
};

// Ground covered by one full walk cycle (two steps) of a figure of `height`.
float strideLength(float speed, float height);

}  // namespace vh
