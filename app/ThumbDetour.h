#pragma once
// What a thumb does when the player stops getting anywhere while it steers: a
// solid the navigation mesh does not know (an open door leaf, a fallen body)
// is in the way. It swings the stick off to one side for a moment, then hands
// back to the path; stuck again soon after, it tries the other side, then backs
// off to either side, each time for longer.
// Counted in frames, so a walk plays the same every time.
#include "engine/core/Math.h"

namespace vh::app {

class ThumbDetour {
public:
    // The deflection to use this frame, given where the player stands, the path
    // corner the steering heads for and the deflection it asked for.
    Vec2 adjust(const Vec3& at, const Vec3& corner, const Vec2& wanted);
    bool detouring() const { return left_ > 0; }

private:
    bool watching_ = false;
    Vec3 corner_{0};    // the corner progress is measured towards
    float best_ = 0;    // the nearest he has come to it
    Vec3 standing_{0};  // where he stood when the still frames began
    int stillFrames_ = 0;
    int left_ = 0;  // frames of the current side-step still to go
    Vec3 detourFrom_{0};
    float aside_ = 0;  // how far the current side-step goes
    float swing_ = 0;  // degrees off the way ahead, positive to the right
    int tries_ = 0;    // side-steps since the last real progress
};

}  // namespace vh::app
