/*
 * Chained calls fill an AnimatorController held by value, and build hands out a copy of it.
 * States, transitions and events go to the newest layer, so whatever belongs to a layer has to be
 * added before newLayer starts the next one; parameters belong to the whole controller. Names are
 * stored without checks, so a transition may name a state that is added after it.
 */
#pragma once
// Builds small animator controllers in test code.
#include <optional>
#include <string>
#include <utility>

#include "engine/anim/AnimatorController.h"

namespace vh::test {

class ControllerBuilder {
public:
    explicit ControllerBuilder(std::string name) {
        c_.name = std::move(name);
        // layer() calls back() on this vector, which needs at least one element, so a first layer
        // exists from the start. The builder gives it no name.
        c_.layers.emplace_back();
    }

    ControllerBuilder& param(std::string name, AnimatorParameterType type) {
        c_.parameters.push_back({std::move(name), type});
        return *this;
    }
    ControllerBuilder& state(std::string name, float length = 1, bool loop = true, float speed = 1,
                             Vec3 rootVelocity = Vec3(0)) {
        layer().states.push_back({std::move(name), length, loop, speed, rootVelocity});
        return *this;
    }
    ControllerBuilder& transition(std::string from, std::string to,
                                  std::vector<AnimatorCondition> conditions, float duration = 0,
                                  std::optional<float> exitTime = std::nullopt) {
        AnimatorTransition t;
        // Read before the move below, which leaves from unspecified. An empty from marks a
        // transition that can start in any state.
        t.fromAnyState = from.empty();
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.duration = duration;
        t.exitTime = exitTime;
        layer().transitions.push_back(std::move(t));
        return *this;
    }
    ControllerBuilder& event(std::string state, float time, Binding binding) {
        layer().events.push_back({std::move(state), time, std::move(binding)});
        return *this;
    }
    ControllerBuilder& newLayer(std::string name) {
        c_.layers.emplace_back();
        c_.layers.back().name = std::move(name);
        return *this;
    }
    AnimatorController build() const { return c_; }

private:
    AnimatorLayer& layer() { return c_.layers.back(); }
    AnimatorController c_;
};

inline AnimatorCondition cond(std::string parameter, AnimatorConditionMode mode,
                              float threshold = 0) {
    return {std::move(parameter), mode, threshold};
}

}  // namespace vh::test
