#pragma once
// The free mode's own content in the level scene: the mode screen leaves
// "FreeMode" = 1 on the way to the story, and the level scene then switches on
// the free mode's quests, companions and animals. Career play leaves them off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FreeModeContent : public vh::Component {
    VH_COMPONENT(FreeModeContent)

public:
    std::vector<vh::Ref<vh::GameObject>> items;  // switched on in free mode, off in career play

    void describe(vh::Fields& f) override;
    void Awake() override;

    static bool freeMode();
};
