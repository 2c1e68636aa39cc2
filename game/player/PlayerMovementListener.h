#pragma once
// What an interaction volume tells the player's item handler about the offer the
// player just walked into: an item to pick up, a stand pose, a place to put the
// carried item down, or a fire to spray at.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PlayerMovementListener : public vh::Component {
public:
    virtual void ItemToPickUp(vh::GameObject* item, int Animation) = 0;  // item may be empty
    virtual void PlayerPosition(const vh::Vec3& position) = 0;
    virtual void PlayerRotation(const vh::Quat& rotation) = 0;
    virtual void PlaceItem(const vh::Vec3& position, int Animation) = 0;
    virtual void ThrowParticles(vh::GameObject& parent, const vh::Vec3& position,
                                int Animation) = 0;
};
