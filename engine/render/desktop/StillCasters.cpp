/*
 * Compares the held casters with a new set by key and grows a box around the differences.
 */
#include "engine/render/desktop/StillCasters.h"

#include <algorithm>
#include <iterator>

namespace vh::desktop {

void StillCasters::replace(std::vector<Caster> now, glm::vec3& lo, glm::vec3& hi) {
    auto byKey = [](const Caster& a, const Caster& b) { return a.key < b.key; };
    std::sort(now.begin(), now.end(), byKey);
    std::vector<Caster> changed;
    // As multisets: two casters may stand in the same place.
    std::set_symmetric_difference(casters_.begin(), casters_.end(), now.begin(), now.end(),
                                  std::back_inserter(changed), byKey);
    // Held keys 1, 2, 2 against new 2, 3 leave 1, 2, 3.
    for (const Caster& c : changed) {
        lo = glm::min(lo, c.lo);
        hi = glm::max(hi, c.hi);
    }
    // Stays sorted, as the next comparison requires.
    casters_ = std::move(now);
}

}  // namespace vh::desktop
