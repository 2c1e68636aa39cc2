#pragma once
// Critically damped approach of an angle, for cameras and characters that turn
// towards a heading they are given each frame.

namespace vh::vmath {

// Moves `current` (degrees) towards `target` the shorter way round, as a
// critically damped spring that settles in about `smoothTime` seconds; `velocity`
// (degrees per second) is the spring's state, kept by the caller between frames.
// It never passes the target: reaching or crossing it stops there at rest. A
// frame that is not of positive length (dt 0, negative or NaN) changes nothing.
// The result may lie outside [0, 360) (350 towards 10 goes through 360).
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace vh::vmath
