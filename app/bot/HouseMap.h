#pragma once
// What the bot knows of the house it plays in: the hiding places (and where to
// stand to be in one), the laser fences that are lit, and the noisy props; and
// the player's paths over the navigation mesh, kept clear of lit fences (a path
// through one is refused) and steered round noisy props (a bump widens Vossa's
// radius).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"

namespace vh {
class Engine;
class GameObject;
}  // namespace vh

namespace vh::app::bot {

struct Hideout {
    std::string name;
    Ref<GameObject> volume;
    Bounds box;     // the hiding volume
    Vec3 stand{0};  // a floor point inside it the player can walk to
};

class HouseMap {
public:
    // The hiding places and where to stand in them, seen from `from` (a floor point).
    void readHideouts(Engine& engine, const Vec3& from);
    // The lit fences and the props, as they are now.
    void readHazards(Engine& engine);

    const std::vector<Hideout>& hideouts() const { return hideouts_; }
    // The hiding place whose volume holds the player's point, or null.
    const Hideout* hideoutAt(const Vec3& at) const;

    // A path from `from` to `to`; false when there is none or a lit fence bars it.
    bool path(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
    static float length(const std::vector<Vec3>& corners);
    bool crossesFence(const std::vector<Vec3>& corners) const;

private:
    struct Prop {
        Vec3 at{0};
        float radius = 0;  // of its footprint (units)
    };
    bool meetsProp(const std::vector<Vec3>& corners, std::size_t& segment, const Prop*& prop) const;
    bool rawPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;

    std::vector<Hideout> hideouts_;
    std::vector<Vec3> beams_;  // lit laser emitters
    std::vector<Prop> props_;
};

}  // namespace vh::app::bot
