#pragma once
// A doorway to another scene: the player who walks in is told where to appear
// there (the spawn point's object name), then that scene loads.
#include <string>

#include "engine/core/Component.h"

class TeleporterC : public vh::Component {
    VH_COMPONENT(TeleporterC)

public:
    std::string teleportToMap = "Level1";         // scene loaded
    std::string spawnPointName = "PlayerSpawn1";  // object the player appears at

    void describe(vh::Fields& f) override;
    void OnTriggerEnter(vh::Collider& other) override;
};
