#pragma once
// An animation state machine as plain data: parameters, layers of states and the
// transitions between them, and the events bound to moments of a state. Loaded
// from content/animators/<name>.json by AnimatorControllerLibrary, or built in code.
// Animators share one controller read-only; each keeps its own parameter values.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace vh {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // bool parameters only; triggers start unset
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;  // Greater/Less/Equals/NotEqual
};

struct AnimatorTransition {
    bool fromAnyState = false;
    std::string from;  // empty when fromAnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;              // normalized time of the source state
    float duration = 0.25f;                     // cross-fade (s); 0 switches at once
    float offset = 0;                           // normalized time the destination starts at
    // Any-state transitions only: whether one may restart the state already playing.
    // Off by default, so a held bool does not restart its state every frame.
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // clip length (s), > 0
    bool loop = false;
    float speed = 1;       // multiplies the animator's speed
    Vec3 rootVelocity{0};  // root motion, local space, units per second of clip
};

// A call made when a state's normalized time passes `time` (on every loop).
// A binding without a target calls the animator's own object; one without a
// component is sent to every component of the object that has the method.
struct AnimatorEvent {
    std::string state;
    float time = 0;  // normalized, usually 0..1
    Binding binding;
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorEvent> events;
    std::string defaultState;  // empty: the first state
    float weight = 1;

    int findState(std::string_view stateName) const;  // -1 when absent
    int defaultStateIndex() const;                    // -1 when the layer has no states
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int findParameter(std::string_view parameterName) const;  // -1 when absent
    int findLayer(std::string_view layerName) const;          // -1 when absent

    // The first fault that would make the controller misbehave, as "path: reason"
    // with a JSON-pointer path (/layers/0/transitions/2/to), or nothing.
    std::optional<std::string> validate() const;
};

// "Base Layer.Walk" and "Walk" both name the state Walk.
std::string_view shortStateName(std::string_view name);

}  // namespace vh
