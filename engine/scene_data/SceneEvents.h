#pragma once
// Calls that content binds to moments of a scene object's life: when it is
// enabled, on its first run, a delay after the first run, and when a collider
// with the given tag enters or leaves its trigger volume. Each binding calls a
// registered component method ("CutsceneManager.StartCutscene" with its
// arguments) on its target object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace vh {

class SceneEvents : public Component {
    VH_COMPONENT(SceneEvents)
public:
    std::vector<Binding> onEnable;  // every time the component becomes enabled
    std::vector<Binding> onStart;   // once, on its first run
    float delay = 0;                // seconds of game time after the first run
    std::vector<Binding> onDelay;   // fired once the delay has passed
    std::string triggerTag;         // trigger bindings fire only for this tag; empty: any
    std::vector<Binding> onTriggerEnter;
    std::vector<Binding> onTriggerExit;

    void describe(Fields& f) override;
    void OnEnable() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void fire(const std::vector<Binding>& bindings);

private:
    bool tagMatches(Collider& other) const;
};

}  // namespace vh
