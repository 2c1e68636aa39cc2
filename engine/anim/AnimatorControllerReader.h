#pragma once
// Reads an AnimatorController from its JSON form. Strict: an unknown key, a wrong
// type or a dangling state or parameter name is an error ("path: reason", the path
// a JSON pointer into the file), and nothing of a bad file is returned.
//
//   {
//     "parameters": [ {"name": "walk", "type": "bool", "default": false},
//                     {"name": "attack", "type": "trigger"} ],
//     "layers": [ {
//       "name": "Base Layer", "defaultState": "Idle",
//       "states": [ {"name": "Idle", "length": 1.2, "loop": true},
//                   {"name": "Walk", "length": 0.8, "loop": true, "rootVelocity": [0, 0, 1.4]} ],
//       "transitions": [
//         {"from": "Idle", "to": "Walk", "duration": 0.2,
//          "conditions": [ {"parameter": "walk", "mode": "If"} ]},
//         {"anyState": true, "to": "Idle", "conditions": [ {"parameter": "attack", "mode": "If"}
//         ]},
//         {"from": "Walk", "to": "Idle", "exitTime": 0.9} ],
//       "events": [ {"state": "Walk", "time": 0.5, "call": "Steps.step", "args": ["left"]},
//                   {"state": "Walk", "time": 0.9, "call": "footstep"} ]
//     } ]
//   }
//
// Condition modes: If, IfNot (bool, trigger), Greater, Less (float, int), Equals,
// NotEqual (int) with "threshold". Transition "duration" is in seconds (default 0.25).
// An event's "call" is "Component.method" (checked against the registered methods
// and their argument count) or a bare method name sent to the whole object.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace vh {

class AnimatorControllerReader {
public:
    // The controller named `name`, or nothing with `error` set to "path: reason".
    static std::optional<AnimatorController> read(const nlohmann::json& document, std::string name,
                                                  std::string& error);
    static std::optional<AnimatorController> parse(std::string_view text, std::string name,
                                                   std::string& error);
};

}  // namespace vh
