#include "game/props/lookAt.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(lookAt) {}

void lookAt::describe(vh::Fields& f) { f.field("enemy", enemy); }

void lookAt::Update() { transform().LookAt(enemy.require("enemy").transform()); }
