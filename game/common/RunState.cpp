// Publishes the run's state by the names scenarios and tools read and set.
#include "game/common/RunState.h"

#include "engine/core/StaticState.h"

// Ties text names to fields of the one runState object, so that tools can reach them without
// knowing its layout. Each name follows the class that exposes the field, not its place in the
// struct: runState.count goes out as "gameplay.count". A renamed field needs no change to its
// text, but changed text breaks whoever looks it up.
VH_STATIC_STATE(RunState) {
    s.add("LevelState.level", runState.levelState.level);
    s.add("LevelState.CurrentLevel", runState.levelState.CurrentLevel);
    s.add("LevelObjectsController.isPlayerDead", runState.levelObjects.isPlayerDead);
    s.add("LevelObjectsController.mCars", runState.levelObjects.mCars);
    s.add("LevelObjectsController.mHits", runState.levelObjects.mHits);
    s.add("LevelObjectsController.mPeople", runState.levelObjects.mPeople);
    s.add("LevelObjectsController.mAnimals", runState.levelObjects.mAnimals);
    s.add("LevelObjectsController.mName", runState.levelObjects.mName);
    s.add("EnemyManager.existInstance", runState.enemyManager.existInstance);
    s.add("EnemyManager.PunchCounter", runState.enemyManager.PunchCounter);
    s.add("gameplay.count", runState.count);
    s.add("mainmenu.modecheck", runState.modecheck);
    s.add("loadinBarMainMenu.isShow", runState.isShow);
    s.add("chasing.lastpoint", runState.lastpoint);
}
