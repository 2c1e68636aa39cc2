#pragma once
// Where the player enters a scene. A player carried over from another scene is
// moved to the spawn point its status names and keeps its own camera; otherwise
// a new player is made here and the scene's enemies are set on it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SpawnPlayerC : public vh::Component {
    VH_COMPONENT(SpawnPlayerC)

public:
    std::string player;  // template of the player

    void describe(vh::Fields& f) override;
    void Start() override;

private:
    void placeCarriedPlayer(vh::GameObject& carried);
    void makePlayer();

    vh::Ref<vh::GameObject> mainCam_;  // the scene's main camera, for a new player
};
