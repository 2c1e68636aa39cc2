/*
 * Forwards a component's requests to its owner object, the engine and the scheduler, passing
 * `this` as the key under which routines and calls are later found or stopped. The accessors
 * dereference owner_, which is null until the component is attached, so they cannot be used in a
 * constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace vh {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the engine is told, because componentEnabledChanged reads it to choose between
    // waking and disabling.
    enabled_ = enabled;
    owner_->engine().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_->activeInHierarchy() && !destroyed_;
}

void Component::StartCoroutine(Routine routine, std::string name) {
    // A routine cannot run on an inactive object.
    if (!owner_->activeInHierarchy() || destroyed_) return;
    owner_->engine().scheduler().start(this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(std::string_view name) {
    owner_->engine().scheduler().stop(this, name);
}
void Component::StopAllCoroutines() { owner_->engine().scheduler().stopAll(this); }
bool Component::isRoutineRunning(std::string_view name) const {
    return owner_->engine().scheduler().isRunning(this, name);
}

// Unlike StartCoroutine, this does not check whether the object is active. The returned id cancels
// this one call; a name is looked up among this component's calls.
InvokeId Component::Invoke(float delay, std::function<void()> call, std::string name) {
    return owner_->engine().scheduler().invoke(this, delay, std::move(call), std::move(name));
}
void Component::CancelInvoke(InvokeId id) { owner_->engine().scheduler().cancel(id); }
void Component::CancelInvoke(std::string_view name) {
    owner_->engine().scheduler().cancel(this, name);
}
void Component::CancelInvoke() { owner_->engine().scheduler().cancelAll(this); }
bool Component::IsInvoking(std::string_view name) const {
    return owner_->engine().scheduler().isInvoking(this, name);
}

}  // namespace vh
