#include "game/adversaries/Target.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(Target) {}

void Target::describe(vh::Fields& f) { f.field("player", player); }

void Target::Start() {
    // Several player variants are tagged "Player"; the one in play is the last active.
    const auto players = gameObject().engine().findAllWithTag("Player");
    player = players.empty() ? nullptr : players.back();
}

void Target::Update() {
    if (vh::GameObject* body = player.get()) transform().LookAt(body->transform());
}
