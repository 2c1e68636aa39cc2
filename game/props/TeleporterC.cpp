/*
 * When a collider tagged "Player" enters, the arrival point's name goes into that object's StatusC
 * before the scene is requested, because SpawnPlayerC places a carried player by that name.
 */
#include "game/props/TeleporterC.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(TeleporterC) {}

void TeleporterC::describe(vh::Fields& f) {
    f.field("teleportToMap", teleportToMap);
    f.field("spawnPointName", spawnPointName);
}

void TeleporterC::OnTriggerEnter(vh::Collider& other) {
    if (!other.CompareTag("Player")) return;
    vh::Ref<StatusC> status = other.gameObject().GetComponent<StatusC>();
    // A player without a StatusC stops here, before any load is requested.
    status.require("StatusC (the player's status)").spawnPointName = spawnPointName;
    gameObject().engine().scenes().LoadScene(teleportToMap);
}
