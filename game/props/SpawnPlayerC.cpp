/*
 * Start looks for an object tagged "Player" and takes one of two paths. A player that exists is
 * moved to the point its status names, and main cameras other than its own are destroyed.
 * Otherwise one is instantiated at this object's position and rotation and given to the enemies as
 * their target.
 */
#include "game/props/SpawnPlayerC.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/Instantiate.h"
#include "game/kit/EnemyAIC.h"
#include "game/player/AttackTriggerC.h"
#include "game/player/StatusC.h"

VH_REGISTER_COMPONENT(SpawnPlayerC) {}

namespace {

// Throws when the carried player has no AttackTriggerC, but returns null when that component holds
// no camera.
vh::GameObject* attackCamera(vh::GameObject& carried) {
    auto* attack = carried.GetComponent<AttackTriggerC>();
    if (!attack) throw vh::MissingReference("AttackTriggerC (the player's attack component)");
    return attack->Maincam.get();
}

}  // namespace

void SpawnPlayerC::describe(vh::Fields& f) { f.field("player", player); }

void SpawnPlayerC::Start() {
    if (vh::GameObject* carried = gameObject().engine().findWithTag("Player"))
        placeCarriedPlayer(*carried);
    else
        makePlayer();
}

void SpawnPlayerC::placeCarriedPlayer(vh::GameObject& carried) {
    vh::Engine& engine = gameObject().engine();
    vh::Ref<StatusC> status = carried.GetComponent<StatusC>();
    const std::string& pointName = status.require("StatusC (the player's status)").spawnPointName;
    // If no object has that name the player stays where it was, and the camera step still runs.
    if (vh::GameObject* point = engine.find(pointName))
        carried.transform().setPositionAndRotation(point->transform().position(),
                                                   point->transform().rotation());

    vh::GameObject* ownCamera = attackCamera(carried);
    // A player without a camera needs the scene's, so none is destroyed.
    if (!ownCamera) return;
    for (vh::GameObject* camera : engine.findAllWithTag("MainCamera"))
        if (camera != ownCamera) engine.Destroy(*camera);
}

void SpawnPlayerC::makePlayer() {
    vh::Engine& engine = gameObject().engine();
    vh::GameObject* made = vh::Instantiate(player, transform().position(), transform().rotation());
    if (!made) return;  // Instantiate has said why
    mainCam_ = engine.findWithTag("MainCamera");
    vh::Application::setCursorLock(vh::CursorLockMode::Locked);
    // Enemies without an EnemyAIC are passed over.
    for (vh::GameObject* enemy : engine.findAllWithTag("Enemy"))
        if (auto* ai = enemy->GetComponent<EnemyAIC>()) ai->followTarget = made;
}
