#pragma once
// Shows the side note of a free-mode quest.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FreeQuests : public vh::Component {
    VH_COMPONENT(FreeQuests)

public:
    vh::Ref<vh::GameObject> sideNotifier;  // its children hold the note's text widget

    void describe(vh::Fields& f) override;
    void StartFreeQuest(int quest);
};
