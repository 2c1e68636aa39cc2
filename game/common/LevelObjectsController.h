#pragma once
// Level counters shared across scene loads. Only mPeople is used: the objective
// counter of the current level.
#include <string>
#include <vector>

class LevelObjectsController {
public:
    static inline bool isPlayerDead = false;
    static inline int mCars = 0;
    static inline int mHits = 0;
    static inline int mPeople = 0;
    static inline int mAnimals = 0;
    static inline std::string mName;
    static inline std::vector<std::string> Names;
};
