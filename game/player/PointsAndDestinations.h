#pragma once
// Receives the player's "Trigger"-tagged volumes: a second after each one it
// removes the object it holds in `player`, which nothing ever sets.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class PointsAndDestinations : public vh::Component {
    VH_COMPONENT(PointsAndDestinations)

public:
    void describe(vh::Fields& f) override;
    void Action();

private:
    vh::Routine doAction();

    vh::Ref<vh::GameObject> player;
};
