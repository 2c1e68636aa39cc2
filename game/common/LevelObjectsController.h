#pragma once
// Level counters shared across scene loads (RunState). Only mPeople is used: the
// objective counter of the current level.
#include <string>
#include <vector>

#include "game/common/RunState.h"

class LevelObjectsController {
public:
    static inline bool& isPlayerDead = runState.levelObjects.isPlayerDead;
    static inline int& mCars = runState.levelObjects.mCars;
    static inline int& mHits = runState.levelObjects.mHits;
    static inline int& mPeople = runState.levelObjects.mPeople;
    static inline int& mAnimals = runState.levelObjects.mAnimals;
    static inline std::string& mName = runState.levelObjects.mName;
    static inline std::vector<std::string>& Names = runState.levelObjects.Names;
};
