#pragma once
// On a dead monster's remains: after a while a fresh monster comes back at a
// random spawn point and the remains go. Without spawn points the remains just
// vanish; remains that are kept stay where they fell and bring nothing back.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class RespawnMonsterC : public vh::Component {
    VH_COMPONENT(RespawnMonsterC)

public:
    std::string enemy;                     // template of the monster
    std::string pointName = "SpawnPoint";  // tag of the spawn points
    float delay = 3;                       // s before the monster is back
    float randomPoint = 10;                // scatter around the spawn point, on x and z (units)
    bool dontDestroy = false;              // the remains stay and nothing respawns

    void describe(vh::Fields& f) override;
    void Start() override;

private:
    vh::Routine respawn();
};
