/*
 * Lets Bullet derive kinematic bodies' velocities from their pose change over the step, passing
 * over those marked as sleeping.
 */
#include "engine/physics/DynamicsWorld.h"

namespace vh::detail {

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            body->saveKinematicState(timeStep);
    }
}

}  // namespace vh::detail
