#pragma once
// Bullet's dynamics world with the per-step passes that walked every collision
// object cut down to the objects they can act on: with many colliders each pass
// over all of them is a walk through memory that does nothing for most.
// Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

namespace vh::detail {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Only kinematic bodies save a pose; they are all among the non-static bodies.
    void saveKinematicState(btScalar timeStep) override;
};

}  // namespace vh::detail
