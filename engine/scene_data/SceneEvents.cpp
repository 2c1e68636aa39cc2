/*
 * Each engine callback here ends in fire, which hands the bindings of one list to the component
 * registry in list order. The trigger callbacks pass a tag filter first, and Start also sets the
 * timer for the delayed list.
 */
#include "engine/scene_data/SceneEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

namespace vh {

VH_REGISTER_COMPONENT(SceneEvents) {}

void SceneEvents::describe(Fields& f) {
    f.field("onEnable", onEnable);
    f.field("onStart", onStart);
    f.field("delay", delay);
    f.field("onDelay", onDelay);
    f.field("triggerTag", triggerTag);
    f.field("onTriggerEnter", onTriggerEnter);
    f.field("onTriggerExit", onTriggerExit);
}

void SceneEvents::fire(const std::vector<Binding>& bindings) {
    // A copy: a bound call may change this component's lists.
    const std::vector<Binding> calls = bindings;
    for (const Binding& b : calls) ComponentRegistry::call(b);
}

void SceneEvents::OnEnable() { fire(onEnable); }

void SceneEvents::Start() {
    fire(onStart);
    // Emptiness is tested now, but the lambda reads the list when the delay ends: calls added to a
    // filled list meanwhile still run, while a list empty at this point gets no timer.
    if (!onDelay.empty())
        Invoke(
            delay, [this] { fire(onDelay); }, "onDelay");
}

bool SceneEvents::tagMatches(Collider& other) const {
    return triggerTag.empty() || other.gameObject().CompareTag(triggerTag);
}

void SceneEvents::OnTriggerEnter(Collider& other) {
    if (tagMatches(other)) fire(onTriggerEnter);
}

void SceneEvents::OnTriggerExit(Collider& other) {
    if (tagMatches(other)) fire(onTriggerExit);
}

}  // namespace vh
