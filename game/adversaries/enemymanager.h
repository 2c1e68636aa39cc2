#pragma once
// The house guardian's per-level set-up, on the level's game-manager object: the
// patrol route she walks in the current level, where she stands in levels 4 and 5,
// whether the player carries the bag, and stopping her when the level is won.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class enemymanager : public vh::Component {
    VH_COMPONENT(enemymanager)

public:
    vh::Ref<vh::GameObject> player_bag;  // the bag model on the player's back
    vh::Ref<vh::GameObject> enemy;       // the guardian: chasing, navigation agent, "Enemy2"
    std::vector<vh::Ref<vh::GameObject>> level_waypoints;  // one route per level, index level - 1
    std::vector<vh::Ref<vh::GameObject>>
        vossa_positions;  // start markers: [0] level 4, [1] level 5

    void describe(vh::Fields& f) override;
    void Start() override;

    void bagonoff();
    void setvossapositions();
    void enemystop();

private:
    void placeGuardian(std::size_t marker);
};
