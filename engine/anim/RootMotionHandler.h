#pragma once
// A component that takes over an Animator's root motion (a body-driven
// character controller). When one is on the object, the Animator leaves the
// transform alone and calls it after each update; it reads deltaPosition().
namespace vh {

class Animator;

class RootMotionHandler {
public:
    virtual ~RootMotionHandler() = default;
    virtual void OnAnimatorMove(Animator& animator) = 0;
};

}  // namespace vh
