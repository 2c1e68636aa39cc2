#pragma once
// A swinging hinge: once a second its angle limits widen by 3 degrees a side up
// to 15, then narrow back to 0, and so on, one step at a time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/HingeJoint.h"

class spingAround : public vh::Component {
    VH_COMPONENT(spingAround)

public:
    static constexpr int kWidening = 15;
    static constexpr int kNarrowing = 0;
    static constexpr float kStep = 3;       // degrees per step and side
    static constexpr float kWidest = 15;    // upper limit where widening turns round
    static constexpr double kStepWait = 1;  // seconds before each step

    bool go = true;             // a step may start
    int maxfactor = kWidening;  // direction: kWidening or kNarrowing

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    const vh::JointLimits& limits() const { return limits_; }

private:
    vh::Routine swingStep();
    void nextLimits();

    vh::Ref<vh::HingeJoint> hinge_;
    vh::JointLimits limits_;  // the hinge's limits as this prop drives them
};
