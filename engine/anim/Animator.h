#pragma once
// Plays an AnimatorController on its object: parameter values, one running state
// (and a cross-fade) per layer, animation events, root motion. AnimationSystem
// advances every enabled Animator on an active object once a frame, after Update.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorLayerRuntime.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

namespace vh {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component, private AnimatorConditionSource {
    VH_COMPONENT(Animator)
public:
    std::string controller;        // name in AnimatorControllerLibrary; changing it rebinds
    float speed = 1;               // multiplies every state's playback
    bool applyRootMotion = false;  // move the object by the states' root motion
    AnimatorUpdateMode updateMode =
        AnimatorUpdateMode::Normal;  // Normal follows the game time scale

    void describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Uses a controller built in code (its name becomes `controller`).
    void setController(std::shared_ptr<const AnimatorController> c);
    // The bound controller, null when there is none (one log line says why).
    const AnimatorController* runtimeController();
    // Parameters back to their defaults, every layer to its default state.
    void Rebind();

    // Parameters. An unknown name or a wrong type logs once and is ignored.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    // Stays set until a transition that tests it fires.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name);

    // Switches at once; the state starts at `normalizedTime`.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    // Fades over `normalizedDuration` × the current state's length.
    void CrossFade(const std::string& state, float normalizedDuration, int layer = 0,
                   float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = 0,
                              float normalizedTimeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0);  // empty name when not fading
    bool IsInTransition(int layer = 0);
    // Clips playing on the layer: 1, 2 during a cross-fade, 0 with no state.
    int GetCurrentAnimatorClipInfoCount(int layer = 0);
    int layerCount();
    int GetLayerIndex(const std::string& layerName);  // -1 when absent
    float GetLayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    // Root displacement of the last update in world space, whether or not it was applied.
    Vec3 deltaPosition() const { return deltaPosition_; }

    // One update of `dt` seconds (AnimationSystem calls it with the frame time).
    void advance(float dt);

    // Bound forms for scene bindings and animation events.
    void playState(const std::string& state) { Play(state); }
    void crossFadeState(const std::string& state, float seconds) {
        CrossFadeInFixedTime(state, seconds);
    }

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    bool holds(const AnimatorCondition& c) const override;
    void consumeTriggers(const AnimatorTransition& t) override;
    void bind(std::shared_ptr<const AnimatorController> c);
    void ensureBound();
    Value* parameter(const std::string& name, AnimatorParameterType type, const char* operation);
    int checkedLayer(int layer, const char* operation);
    AnimatorStateInfo infoOf(int layer, const PlayingState& p) const;
    void moveRoot(const Vec3& localDelta);
    void warnOnce(const std::string& key, const std::string& line);

    std::shared_ptr<const AnimatorController> controller_;
    std::string boundName_;
    bool bound_ = false;
    std::vector<Value> values_;
    std::vector<AnimatorLayerRuntime> layers_;
    std::vector<float> layerWeights_;
    Vec3 deltaPosition_{0};
    std::set<std::string> warned_;
};

}  // namespace vh
