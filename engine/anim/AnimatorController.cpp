/*
 * Resolves state, layer and parameter names to indices by linear search, and checks a controller's
 * data for faults. validate() walks the parameters first, then each layer through validateLayer
 * and validateTransition, and stops at the first fault. Each level extends the path it was given,
 * so a fault deep inside comes back as, for example, /layers/0/transitions/2/conditions/1/mode
 * with its reason. State and parameter references are checked with the same lookup methods that
 * callers use.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <set>

namespace vh {

std::string_view shortStateName(std::string_view name) {
    auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// An exact match wins, so a state whose own name holds a dot can still be found. Otherwise the
// text after the last dot is tried: "Base Layer.Walk" retries as "Walk". That retry holds no dot,
// so its size no longer changes and the recursion ends after one step. The prefix is dropped
// without being compared with the layer's name.
int AnimatorLayer::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    if (auto s = shortStateName(stateName); s.size() != stateName.size()) return findState(s);
    return -1;
}

// A defaultState that names no state also gives -1; validate() rejects such a layer.
int AnimatorLayer::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    return findState(defaultState);
}

int AnimatorController::findParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

namespace {

bool modeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    switch (mode) {
        case M::If:
        case M::IfNot:
            return type == T::Bool || type == T::Trigger;
        case M::Greater:
        case M::Less:
            return type == T::Float || type == T::Int;
        case M::Equals:
        case M::NotEqual:
            return type == T::Int;
    }
    return false;
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::optional<std::string> validateTransition(const AnimatorController& c,
                                              const AnimatorLayer& layer,
                                              const AnimatorTransition& t, const std::string& at) {
    if (!t.fromAnyState && layer.findState(t.from) < 0)
        return at + "/from: no state named " + inQuotes(t.from) + " in layer " +
               inQuotes(layer.name);
    if (layer.findState(t.to) < 0)
        return at + "/to: no state named " + inQuotes(t.to) + " in layer " + inQuotes(layer.name);
    // An empty condition list has nothing that can fail, so without an exit time nothing would
    // hold the transition back.
    if (t.conditions.empty() && !t.exitTime)
        return at + ": a transition needs a condition or an exit time";
    // NaN compares false and so fails the first test; infinity passes it and is stopped by the
    // second. Zero is allowed.
    if (!(t.duration >= 0) || !std::isfinite(t.duration))
        return at + "/duration: must be 0 or more";
    if (!std::isfinite(t.offset) || t.offset < 0) return at + "/offset: must be 0 or more";
    // Only the lower bound is checked, so an exit time of 2.5 is accepted.
    if (t.exitTime && (!std::isfinite(*t.exitTime) || *t.exitTime < 0))
        return at + "/exitTime: must be 0 or more";
    for (std::size_t k = 0; k < t.conditions.size(); ++k) {
        const AnimatorCondition& cond = t.conditions[k];
        const std::string cat = at + "/conditions/" + std::to_string(k);
        int p = c.findParameter(cond.parameter);
        if (p < 0) return cat + "/parameter: no parameter named " + inQuotes(cond.parameter);
        // p is used as an index here, so the absent case must have returned first.
        if (!modeFits(cond.mode, c.parameters[p].type))
            return cat + "/mode: does not fit the type of parameter " + inQuotes(cond.parameter);
        if (!std::isfinite(cond.threshold)) return cat + "/threshold: must be a finite number";
    }
    return std::nullopt;
}

std::optional<std::string> validateLayer(const AnimatorController& c, const AnimatorLayer& layer,
                                         const std::string& at) {
    if (layer.states.empty()) return at + "/states: a layer needs at least one state";
    std::set<std::string> names;
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
        const AnimatorState& st = layer.states[s];
        const std::string sat = at + "/states/" + std::to_string(s);
        if (st.name.empty()) return sat + "/name: must not be empty";
        // findState returns the first match, so a second state of this name could not be reached
        // by name.
        if (!names.insert(st.name).second)
            return sat + "/name: a second state named " + inQuotes(st.name);
        if (!(st.length > 0) || !std::isfinite(st.length))
            return sat + "/length: must be more than 0";
        // Zero and negative speeds pass, unlike the length, which must be strictly positive.
        if (!std::isfinite(st.speed)) return sat + "/speed: must be a finite number";
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(st.rootVelocity[i]))
                return sat + "/rootVelocity: must be finite numbers";
    }
    // Names are looked up only after the states themselves have passed.
    if (!layer.defaultState.empty() && layer.findState(layer.defaultState) < 0)
        return at + "/defaultState: no state named " + inQuotes(layer.defaultState);
    for (std::size_t t = 0; t < layer.transitions.size(); ++t)
        if (auto e = validateTransition(c, layer, layer.transitions[t],
                                        at + "/transitions/" + std::to_string(t)))
            return e;
    for (std::size_t e = 0; e < layer.events.size(); ++e) {
        const AnimatorEvent& ev = layer.events[e];
        const std::string eat = at + "/events/" + std::to_string(e);
        if (layer.findState(ev.state) < 0)
            return eat + "/state: no state named " + inQuotes(ev.state);
        if (!std::isfinite(ev.time) || ev.time < 0) return eat + "/time: must be 0 or more";
        if (ev.binding.method.empty()) return eat + "/method: must not be empty";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AnimatorController::validate() const {
    std::set<std::string> names;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string at = "/parameters/" + std::to_string(i);
        if (parameters[i].name.empty()) return at + "/name: must not be empty";
        if (!names.insert(parameters[i].name).second)
            return at + "/name: a second parameter named " + inQuotes(parameters[i].name);
        // Tested whatever the parameter's type; an unset default is 0 and passes.
        if (!std::isfinite(parameters[i].defaultFloat))
            return at + "/default: must be a finite number";
    }
    if (layers.empty()) return std::string("/layers: a controller needs at least one layer");
    // The whole controller is passed along because conditions refer to its parameters.
    for (std::size_t l = 0; l < layers.size(); ++l)
        if (auto e = validateLayer(*this, layers[l], "/layers/" + std::to_string(l))) return e;
    return std::nullopt;
}

}  // namespace vh
