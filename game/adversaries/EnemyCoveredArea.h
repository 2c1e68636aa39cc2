#pragma once
// Removes an enemy's area object once the enemy's death animation plays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
}

class EnemyCoveredArea : public vh::Component {
    VH_COMPONENT(EnemyCoveredArea)

public:
    vh::Ref<vh::GameObject> bounds;  // the area object to remove

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    vh::Ref<vh::Animator> animator;
};
