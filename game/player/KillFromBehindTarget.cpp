// Publishes the kill-from-behind registry's flags for scenarios and tools.
#include "game/player/KillFromBehindTarget.h"

#include "engine/core/StaticState.h"

VH_STATIC_STATE(EnemyManager) {
    s.add("EnemyManager.existInstance", EnemyManager::existInstance);
    s.add("EnemyManager.PunchCounter", EnemyManager::PunchCounter);
}
