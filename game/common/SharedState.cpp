// Publishes the process-wide level state by name for scenarios and tools.
#include "engine/core/StaticState.h"
#include "game/common/LevelObjectsController.h"
#include "game/common/LevelState.h"

// Publishes the level flag, level number and level counters through the static members of their
// classes. Those members are references into runState, so the names here lead to the same storage
// as the equal names in RunState.cpp, and a reset of runState shows through them as well.
VH_STATIC_STATE(LevelState) {
    s.add("LevelState.level", Utiltiy::LevelState::level);
    s.add("LevelState.CurrentLevel", Utiltiy::LevelState::CurrentLevel);
}

VH_STATIC_STATE(LevelObjectsController) {
    s.add("LevelObjectsController.isPlayerDead", LevelObjectsController::isPlayerDead);
    s.add("LevelObjectsController.mCars", LevelObjectsController::mCars);
    s.add("LevelObjectsController.mHits", LevelObjectsController::mHits);
    s.add("LevelObjectsController.mPeople", LevelObjectsController::mPeople);
    s.add("LevelObjectsController.mAnimals", LevelObjectsController::mAnimals);
    s.add("LevelObjectsController.mName", LevelObjectsController::mName);
}
