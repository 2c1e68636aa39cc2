/*
 * Runs a shared, read-only controller with this object's own parameter values, layer states and
 * layer weights. The calls that need a controller first go through ensureBound(), which looks it
 * up again when the controller field has changed, and problems are logged once instead of stopping
 * the game. advance() updates the layers, applies the base layer's motion through moveRoot() and
 * fires the collected events last. values_, layers_ and layerWeights_ run parallel to the
 * controller's arrays, so they must be rebuilt whenever it changes.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/RootMotionHandler.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace vh {

VH_REGISTER_COMPONENT(Animator) {
    c.method("SetTrigger", &Animator::SetTrigger);
    c.method("ResetTrigger", &Animator::ResetTrigger);
    c.method("SetBool", &Animator::SetBool);
    c.method("SetFloat", &Animator::SetFloat);
    c.method("SetInteger", &Animator::SetInteger);
    c.method("Play", &Animator::playState);
    c.method("CrossFade", &Animator::crossFadeState);
    c.method("Rebind", &Animator::Rebind);
}

void Animator::describe(Fields& f) {
    f.field("controller", controller);
    f.field("speed", speed);
    f.field("applyRootMotion", applyRootMotion);
    f.field("updateMode", updateMode, {"Normal", "UnscaledTime"});
}

void Animator::OnEnable() { gameObject().engine().system<AnimationSystem>().add(*this); }

void Animator::OnDisable() {
    if (auto* s = gameObject().engine().findSystem<AnimationSystem>()) s->remove(*this);
}

void Animator::warnOnce(const std::string& key, const std::string& line) {
    // Each key logs once per component; the key, not the text, decides what counts as the same
    // problem.
    if (warned_.insert(key).second) Log::write("Animator on " + gameObject().name + ": " + line);
}

void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    // The name is set before bind() stores it as boundName_, so ensureBound() sees a match and
    // does not replace this controller with one from the library.
    controller = c ? c->name : std::string();
    bind(std::move(c));
}

void Animator::bind(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    // Both marks must be set before Rebind(), which calls ensureBound() and would otherwise come
    // back here without end.
    bound_ = true;
    boundName_ = controller;
    values_.clear();
    layers_.clear();
    layerWeights_.clear();
    deltaPosition_ = Vec3(0);
    // With no controller the object still counts as bound, with empty arrays.
    if (!controller_) return;
    Rebind();
}

void Animator::ensureBound() {
    // A name the library did not find is not looked up again until the field changes.
    if (bound_ && boundName_ == controller) return;
    std::shared_ptr<const AnimatorController> c;
    if (!controller.empty())
        c = gameObject().engine().system<AnimatorControllerLibrary>().find(controller);
    bind(std::move(c));
}

const AnimatorController* Animator::runtimeController() {
    ensureBound();
    return controller_.get();
}

void Animator::Rebind() {
    ensureBound();
    if (!controller_) return;
    // Rebind starts the controller from scratch: parameter values, playing states and weights set
    // at run time are all lost.
    values_.assign(controller_->parameters.size(), Value{});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        // Only a Bool takes its default flag, so a trigger always starts unset.
        values_[i] = {p.defaultFloat, p.defaultInt,
                      p.type == AnimatorParameterType::Bool && p.defaultBool};
    }
    layers_.assign(controller_->layers.size(), AnimatorLayerRuntime{});
    layerWeights_.clear();
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        // The base layer starts at full weight whatever its data says: weights of 0 and 0.5 become
        // 1 and 0.5.
        layerWeights_.push_back(l == 0 ? 1.0f : layer.weight);
        // A layer without a default state is not entered and stays as constructed until Play or
        // CrossFade picks one.
        if (int s = layer.defaultStateIndex(); s >= 0) layers_[l].enter(s, 0);
    }
}

namespace {
const char* typeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// The common gate of the typed getters and setters: it finds the value by name and checks its
// type, or warns once and returns null, on which setters do nothing and getters give 0 or false.
Animator::Value* Animator::parameter(const std::string& name, AnimatorParameterType type,
                                     const char* operation) {
    ensureBound();
    if (!controller_) {
        // checkedLayer() uses the same key, so only the first call without a controller is logged.
        warnOnce("controller",
                 (controller.empty() ? std::string("no controller assigned")
                                     : "no controller \"" + controller + "\" to play") +
                     "; " + operation + " ignored");
        return nullptr;
    }
    int i = controller_->findParameter(name);
    if (i < 0) {
        warnOnce("parameter:" + name, "no parameter named \"" + name + "\"");
        return nullptr;
    }
    const AnimatorParameterType actual = controller_->parameters[i].type;
    // Bool calls read and write triggers too, as the platform allows.
    const bool fits = actual == type || (type == AnimatorParameterType::Bool &&
                                         actual == AnimatorParameterType::Trigger);
    if (!fits) {
        warnOnce(
            "type:" + name + ":" + typeName(type),
            "parameter \"" + name + "\" is a " + typeName(actual) + ", not a " + typeName(type));
        return nullptr;
    }
    // Points into values_, so it is good only until the next bind or Rebind.
    return &values_[i];
}

void Animator::SetFloat(const std::string& name, float value) {
    if (Value* v = parameter(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
float Animator::GetFloat(const std::string& name) {
    Value* v = parameter(name, AnimatorParameterType::Float, "GetFloat");
    return v ? v->f : 0.0f;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (Value* v = parameter(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
bool Animator::GetBool(const std::string& name) {
    Value* v = parameter(name, AnimatorParameterType::Bool, "GetBool");
    return v && v->b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (Value* v = parameter(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
int Animator::GetInteger(const std::string& name) {
    Value* v = parameter(name, AnimatorParameterType::Int, "GetInteger");
    return v ? v->i : 0;
}
void Animator::SetTrigger(const std::string& name) {
    if (Value* v = parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (Value* v = parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
bool Animator::isTriggerSet(const std::string& name) {
    Value* v = parameter(name, AnimatorParameterType::Trigger, "isTriggerSet");
    return v && v->b;
}

bool Animator::holds(const AnimatorCondition& c) const {
    // The controller must be bound before this call, as there is no check here.
    const int i = controller_->findParameter(c.parameter);
    // A condition on an unknown parameter fails in every mode, IfNot included, so a misspelt name
    // cannot let a transition through.
    if (i < 0) return false;
    const Value& v = values_[i];
    const bool isFloat = controller_->parameters[i].type == AnimatorParameterType::Float;
    const float number = isFloat ? v.f : static_cast<float>(v.i);
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v.b;
        case AnimatorConditionMode::IfNot:
            return !v.b;
        case AnimatorConditionMode::Greater:
            return number > c.threshold;
        case AnimatorConditionMode::Less:
            return number < c.threshold;
        case AnimatorConditionMode::Equals:
            // Works on the integer value, with the threshold cut to a whole number: 2.7 compares
            // as 2.
            return v.i == static_cast<int>(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return v.i != static_cast<int>(c.threshold);
    }
    return false;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
    // Clears only triggers; Bool parameters in the same conditions keep their value. Afterwards an
    // If condition on the trigger fails until it is set again.
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->findParameter(c.parameter);
        if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Trigger)
            values_[i].b = false;
    }
}

// Returns the layer index, or -1 after a warning. A result of 0 or more also promises a bound
// controller, which the callers use without a check of their own.
int Animator::checkedLayer(int layer, const char* operation) {
    ensureBound();
    if (!controller_) {
        warnOnce("controller",
                 (controller.empty() ? std::string("no controller assigned")
                                     : "no controller \"" + controller + "\" to play") +
                     "; " + operation + " ignored");
        return -1;
    }
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        warnOnce("layer:" + std::to_string(layer),
                 "no layer " + std::to_string(layer) + "; " + operation + " ignored");
        return -1;
    }
    return layer;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    const int l = checkedLayer(layer, "Play");
    if (l < 0) return;
    const int s = controller_->layers[l].findState(state);
    if (s < 0) {
        warnOnce(
            "state:" + std::to_string(l) + ":" + state,
            "no state named \"" + state + "\" in layer \"" + controller_->layers[l].name + "\"");
        return;
    }
    // Enters the state directly with no fade, at the given normalized time.
    layers_[l].enter(s, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float normalizedDuration, int layer,
                         float offset) {
    const int l = checkedLayer(layer, "CrossFade");
    if (l < 0) return;
    const PlayingState& now = layers_[l].current();
    // The duration is a share of the current state's length, not the target's: 0.25 of a 2 s state
    // is a fade of 0.5 s. With no current state the length is 0, and so is the fade.
    const float length = now.state >= 0 ? controller_->layers[l].states[now.state].length : 0.0f;
    CrossFadeInFixedTime(state, normalizedDuration * length, layer, offset);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer,
                                    float offset) {
    const int l = checkedLayer(layer, "CrossFade");
    if (l < 0) return;
    const int s = controller_->layers[l].findState(state);
    if (s < 0) {
        warnOnce(
            "state:" + std::to_string(l) + ":" + state,
            "no state named \"" + state + "\" in layer \"" + controller_->layers[l].name + "\"");
        return;
    }
    layers_[l].crossFade(controller_->layers[l], s, seconds, offset);
}

AnimatorStateInfo Animator::infoOf(int layer, const PlayingState& p) const {
    AnimatorStateInfo info;
    const AnimatorLayer& l = controller_->layers[layer];
    info.layerName = l.name;
    // Without a state only the layer name is filled in; the other fields keep their defaults.
    if (p.state < 0) return info;
    const AnimatorState& st = l.states[p.state];
    info.name = st.name;
    info.normalizedTime = static_cast<float>(p.time);
    info.length = st.length;
    info.loop = st.loop;
    info.speed = st.speed;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    const int l = checkedLayer(layer, "GetCurrentAnimatorStateInfo");
    return l < 0 ? AnimatorStateInfo{} : infoOf(l, layers_[l].current());
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    const int l = checkedLayer(layer, "GetNextAnimatorStateInfo");
    return l < 0 ? AnimatorStateInfo{} : infoOf(l, layers_[l].next());
}

bool Animator::IsInTransition(int layer) {
    const int l = checkedLayer(layer, "IsInTransition");
    return l >= 0 && layers_[l].inTransition();
}

int Animator::GetCurrentAnimatorClipInfoCount(int layer) {
    ensureBound();
    // Tests the range itself instead of using checkedLayer(), so a bad layer gives 0 without a log
    // line.
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    if (layers_[layer].current().state < 0) return 0;
    // During a transition two states play, the current one and the next, and each counts as one
    // clip.
    return layers_[layer].inTransition() ? 2 : 1;
}

int Animator::layerCount() {
    ensureBound();
    // bind() empties layers_ when there is no controller, which makes the count 0.
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(const std::string& layerName) {
    ensureBound();
    return controller_ ? controller_->findLayer(layerName) : -1;
}

float Animator::GetLayerWeight(int layer) {
    const int l = checkedLayer(layer, "GetLayerWeight");
    return l < 0 ? 0.0f : layerWeights_[l];
}

void Animator::SetLayerWeight(int layer, float weight) {
    const int l = checkedLayer(layer, "SetLayerWeight");
    // Weights outside the range are clamped, so 1.5 is stored as 1. Unlike Rebind(), this treats
    // layer 0 like the others.
    if (l >= 0) layerWeights_[l] = vmath::clamp01(weight);
}

void Animator::advance(float dt) {
    ensureBound();
    // Cleared before the early return, so the last frame's movement is not left behind when the
    // controller is gone.
    deltaPosition_ = Vec3(0);
    if (!controller_) return;
    // One list serves all layers, so events fire in layer order, base layer first.
    std::vector<Binding> events;
    Vec3 rootMotion(0);
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        // Motion of the upper layers is received here but dropped.
        Vec3 layerMotion(0);
        layers_[l].update(controller_->layers[l], speed, dt, *this, events, layerMotion);
        if (l == 0) rootMotion = layerMotion;  // the base layer moves the body
    }
    // Kept out of the layer loop because the OnAnimatorMove handlers get this Animator and may
    // change its layers.
    moveRoot(rootMotion);
    // Fired after the update so that a handler may Play or swap the controller.
    for (const Binding& b : events)
        fireAnimationEvent(b, gameObject(), "Animator on " + gameObject().name);
}

void Animator::moveRoot(const Vec3& localDelta) {
    // Turns the movement from the object's own axes to the world's: for an object turned half
    // round about Y, (0, 0, 1) becomes (0, 0, -1). It is set before the handlers run so that they
    // see this frame's value.
    deltaPosition_ = transform().rotation() * localDelta;
    bool handled = false;
    const auto& components = gameObject().components();
    // Going by index and reading the size on each pass keeps the loop valid when a handler adds a
    // component.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        auto* handler = dynamic_cast<RootMotionHandler*>(c);
        // Handlers on enabled components are called on each update, even when the movement is zero
        // or applyRootMotion is off.
        if (!handler || !c->enabled()) continue;
        // Set before the call: one enabled handler is enough to take over the movement, whatever
        // it does with it.
        handled = true;
        guarded(c, "OnAnimatorMove", [&] { handler->OnAnimatorMove(*this); });
    }
    // The default move is applied only when no handler took over, and a zero movement leaves the
    // transform untouched.
    if (!handled && applyRootMotion && deltaPosition_ != Vec3(0))
        transform().setPosition(transform().position() + deltaPosition_);
}

}  // namespace vh
