#pragma once
// Records a finished career level: the given key moves past it and the unlock
// frontier "SavedQuest" never falls behind.
#include <string>

#include "engine/core/Component.h"

class CLProgress : public vh::Component {
    VH_COMPONENT(CLProgress)

public:
    void updateLevel(const std::string& key, int currentLevel);
};
