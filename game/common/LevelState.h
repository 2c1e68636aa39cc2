#pragma once
// The level in progress, shared by every component of the running process.
// Lives for the whole run (RunState); scene loads do not reset it.
#include "game/common/RunState.h"

namespace Utiltiy {

class LevelState {
public:
    static inline bool& level = runState.levelState.level;  // the level in progress has been won
    static inline int& CurrentLevel = runState.levelState.CurrentLevel;  // 1-10: "Level" + 1

    static void MakelevelCleared() { level = true; }
    static void levelUncleared() { level = false; }
    static bool levelCleared() { return level; }
};

}  // namespace Utiltiy
