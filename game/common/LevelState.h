#pragma once
// The level in progress, shared by every component of the running process.
// Lives for the whole run; scene loads do not reset it.

namespace Utiltiy {

class LevelState {
public:
    static inline bool level = false;    // the level in progress has been won
    static inline int CurrentLevel = 0;  // 1-10: the stored level index plus 1

    static void MakelevelCleared() { level = true; }
    static void levelUncleared() { level = false; }
    static bool levelCleared() { return level; }
};

}  // namespace Utiltiy
