/*
 * Update clears go and starts a coroutine, which sets go again once its step is done, so steps
 * follow one another. Each step changes the copy of the hinge's limits taken in Start and writes
 * it back.
 */
#include "game/props/spingAround.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(spingAround) {}

void spingAround::describe(vh::Fields& f) {
    f.field("go", go);
    f.field("maxfactor", maxfactor);
}

void spingAround::Start() {
    hinge_ = GetComponent<vh::HingeJoint>();
    limits_ = hinge_.require("HingeJoint (the swinging hinge)").limits;
}

void spingAround::Update() {
    if (!go) return;
    go = false;
    StartCoroutine(swingStep(), "swingStep");
}

vh::Routine spingAround::swingStep() {
    co_await vh::seconds(kStepWait);
    nextLimits();
    hinge_.require("HingeJoint (the swinging hinge)").limits = limits_;
    go = true;
}

void spingAround::nextLimits() {
    auto widen = [this] {
        limits_.min -= kStep;
        limits_.max += kStep;
    };
    auto narrow = [this] {
        limits_.min += kStep;
        limits_.max -= kStep;
    };
    // From 0 the upper limit climbs 3, 6, 9, 12, 15; at 15 the direction turns and the next value
    // is 12. A maxfactor other than 15 or 0 leaves limits between those two unchanged.
    if (limits_.max < kWidest && maxfactor == kWidening) {
        widen();
    } else if (limits_.max >= kWidest) {
        maxfactor = kNarrowing;
        narrow();
    } else if (limits_.max > 0 && maxfactor == kNarrowing) {
        narrow();
    } else if (limits_.max <= 0) {
        maxfactor = kWidening;
        widen();
    }
}
