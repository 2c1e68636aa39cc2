#pragma once
// What stands still in the shadow map as it was last drawn, each caster by a key of its
// placement and its box in the light's space: when what stands still changes (a door
// comes to rest), only where the casters that came or went lie is drawn again.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace vh::desktop {

class StillCasters {
public:
    struct Caster {
        std::uint64_t key;
        glm::vec3 lo, hi;
    };
    // Takes `now` as what the map holds, and widens lo..hi around the casters it has and
    // the last set had not, or the other way round.
    void replace(std::vector<Caster> now, glm::vec3& lo, glm::vec3& hi);
    void clear() { casters_.clear(); }

private:
    std::vector<Caster> casters_;  // by key
};

}  // namespace vh::desktop
