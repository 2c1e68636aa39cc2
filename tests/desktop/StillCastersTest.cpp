#include <gtest/gtest.h>

#include <vector>

#include "engine/render/desktop/StillCasters.h"

namespace vh::desktop {
namespace {

StillCasters::Caster at(std::uint64_t key, float x) { return {key, {x, 0, 0}, {x + 1, 1, 1}}; }

TEST(StillCasters, TheChangedAreaCoversWhatCameAndWhatWent) {
    struct Case {
        const char* what;
        std::vector<StillCasters::Caster> before, now;
        float lo, hi;  // along x; lo > hi: nothing changed
    };
    const Case cases[] = {
        {"the same casters in another order", {at(1, 0), at(2, 5)}, {at(2, 5), at(1, 0)}, 1, 0},
        {"a door moved: where it was and where it is",
         {at(1, 0), at(2, 5)},
         {at(1, 0), at(3, 9)},
         5,
         10},
        {"a door gone", {at(1, 0), at(2, 5)}, {at(1, 0)}, 5, 6},
        {"a door come to rest", {at(1, 0)}, {at(1, 0), at(2, 5)}, 5, 6},
        // Two casters in the same place: one of them going is still a change.
        {"one of a pair gone", {at(4, 2), at(4, 2), at(1, 0)}, {at(1, 0), at(4, 2)}, 2, 3},
    };
    for (const Case& c : cases) {
        StillCasters set;
        glm::vec3 lo(1e30f), hi(-1e30f);
        set.replace(c.before, lo, hi);
        lo = glm::vec3(1e30f);
        hi = glm::vec3(-1e30f);
        set.replace(c.now, lo, hi);
        if (c.lo > c.hi) {
            EXPECT_GT(lo.x, hi.x) << c.what;
        } else {
            EXPECT_EQ(lo.x, c.lo) << c.what;
            EXPECT_EQ(hi.x, c.hi) << c.what;
        }
    }
}

TEST(StillCasters, ComparesWithWhatWasLastTaken) {
    // After a change the new set is what the map holds: the same set again changes nothing.
    StillCasters set;
    glm::vec3 lo(1e30f), hi(-1e30f);
    set.replace({at(1, 0)}, lo, hi);
    set.replace({at(2, 4)}, lo, hi);
    lo = glm::vec3(1e30f);
    hi = glm::vec3(-1e30f);
    set.replace({at(2, 4)}, lo, hi);
    EXPECT_GT(lo.x, hi.x);
}

}  // namespace
}  // namespace vh::desktop
