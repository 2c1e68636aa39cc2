/*
 * Prepares the guardian and the player's bag from LevelState::CurrentLevel. Start sets the bag and
 * hands the guardian her route, while placing and stopping her are separate calls that Start does
 * not make. Levels count from 1 and the arrays from 0, so level 3 uses route 2.
 */
#include "game/adversaries/enemymanager.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/adversaries/Guardian.h"
#include "game/common/LevelState.h"
#include "game/common/Peer.h"

using Utiltiy::LevelState;

VH_REGISTER_COMPONENT(enemymanager) {
    c.method("bagonoff", &enemymanager::bagonoff);
    c.method("setvossapositions", &enemymanager::setvossapositions);
    c.method("enemystop", &enemymanager::enemystop);
}

namespace {

constexpr int kFirstLevelWithBag = 4;

// Element `index` of a reference array; a short array stops the caller like an empty entry.
vh::GameObject& entry(const std::vector<vh::Ref<vh::GameObject>>& list, int index,
                      const char* name) {
    // A CurrentLevel of 0 gives index -1 and ends here with an exception naming the element,
    // instead of reading outside the vector.
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw vh::MissingReference(std::string(name) + "[" + std::to_string(index) + "]");
    return list[static_cast<std::size_t>(index)].require(name);
}

}  // namespace

void enemymanager::describe(vh::Fields& f) {
    f.field("player_bag", player_bag);
    f.field("enemy", enemy);
    f.field("level_waypoints", level_waypoints);
    f.field("vossa_positions", vossa_positions);
}

void enemymanager::Start() {
    bagonoff();
    vh::GameObject& route = entry(level_waypoints, LevelState::CurrentLevel - 1, "level_waypoints");
    // walkRoute just stores the route. The chaser takes a target from it when its own Start or a
    // later waypoint step reads it.
    requirePeer<Guardian>(*enemy, "chasing").walkRoute(route);
    route.SetActive(true);
}

void enemymanager::bagonoff() {
    player_bag->SetActive(LevelState::CurrentLevel >= kFirstLevelWithBag);
}

// In levels other than 4 and 5 the guardian stays where she is.
void enemymanager::setvossapositions() {
    if (LevelState::CurrentLevel == 4)
        placeGuardian(0);
    else if (LevelState::CurrentLevel == 5)
        placeGuardian(1);
}

void enemymanager::placeGuardian(std::size_t marker) {
    // The marker is resolved first, so a missing one throws before she has been moved.
    const vh::Vec3 position =
        entry(vossa_positions, static_cast<int>(marker), "vossa_positions").transform().position();
    vh::GameObject& guardian = *enemy;
    guardian.transform().setPosition(position);
    // An enabled agent would pull her back to where it last stood on the mesh.
    if (auto* agent = guardian.GetComponent<vh::NavMeshAgent>();
        agent && agent->isActiveAndEnabled())
        agent->Warp(position);
}

void enemymanager::enemystop() {
    vh::GameObject& guardian = *enemy;
    vh::Ref<vh::NavMeshAgent>(guardian.GetComponent<vh::NavMeshAgent>())
        .require("enemy NavMeshAgent")
        .setEnabled(false);
    // Stopping the agent is not enough, because the chaser's Update sends destinations without
    // looking at whether the agent is enabled.
    requirePeer<Guardian>(guardian, "chasing").setEnabled(false);
}
