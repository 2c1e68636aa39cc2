#include "game/props/lookAt.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/common/Gone.h"

VH_REGISTER_COMPONENT(lookAt) {}

void lookAt::describe(vh::Fields& f) { f.field("enemy", enemy); }

void lookAt::Update() {
    if (gone(enemy)) return;  // what it faced was destroyed (the player's body after a death)
    transform().LookAt(enemy.require("enemy").transform());
}
