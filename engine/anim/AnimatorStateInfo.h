#pragma once
// A snapshot of the state a layer plays, as GetCurrentAnimatorStateInfo returns it.
#include <string>
#include <string_view>

namespace vh {

struct AnimatorStateInfo {
    std::string name;  // empty when the layer plays nothing
    std::string layerName;
    float normalizedTime = 0;  // 1 per clip length; keeps growing, also past 1 on clips that stop
    float length = 0;          // s
    bool loop = false;
    float speed = 1;  // the state's own speed

    // "Walk" or "Base Layer.Walk".
    bool IsName(std::string_view n) const {
        if (name.empty()) return false;
        if (n == name) return true;
        return n.size() == layerName.size() + 1 + name.size() &&
               n.substr(0, layerName.size()) == layerName && n[layerName.size()] == '.' &&
               n.substr(layerName.size() + 1) == name;
    }
};

}  // namespace vh
