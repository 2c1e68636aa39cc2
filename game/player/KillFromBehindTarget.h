#pragma once
// The one enemy the player may kill from behind right now, kept class-wide so it
// outlives the objects that set and read it: the player's controller stores the
// house guardian when the player's body bumps into her, and the kill-from-behind
// attack reads her back. A stored enemy that has since gone reads as none.
// The file is named for what it holds: the guardian's enemymanager is another
// class, and the two file names would clash on a file system that ignores case.
#include "engine/core/Ref.h"
#include "game/common/RunState.h"

namespace vh {
class GameObject;
}

class EnemyManager {
public:
    EnemyManager() = delete;

    // Kept for the whole run (RunState).
    static inline vh::Ref<vh::GameObject>& mEnemy = runState.enemyManager.mEnemy;
    static inline bool& existInstance = runState.enemyManager.existInstance;
    static inline int& PunchCounter = runState.enemyManager.PunchCounter;

    static void setEnemy(vh::GameObject* enemy) { mEnemy = enemy; }
    static vh::GameObject* getEnemy() { return mEnemy.get(); }
    static void removeEnemy() { mEnemy.reset(); }

    static void makeInstance() { existInstance = true; }
    static void removeInstance() { existInstance = false; }
    static bool isInstanceExits() { return existInstance; }
};
