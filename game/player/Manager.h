#pragma once
// Names the game-manager object for the fighting components on the same object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Manager : public vh::Component {
    VH_COMPONENT(Manager)

public:
    vh::Ref<vh::GameObject> gameManager;

    void describe(vh::Fields& f) override;
};
