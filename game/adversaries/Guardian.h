#pragma once
// What the rest of the game may ask of the house guardian's chaser (`chasing`):
// the route she walks, the blow she strikes at the player she caught, and
// whether she is giving chase. Callers find her by this type on her object.
#include "engine/core/Component.h"

class Guardian : public vh::Component {
public:
    virtual void walkRoute(vh::GameObject& route) = 0;  // the route's children are her waypoints
    virtual void attack() = 0;
    virtual bool pursuing() const = 0;
};
