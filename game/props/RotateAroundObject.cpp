#include "game/props/RotateAroundObject.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/common/Gone.h"

VH_REGISTER_COMPONENT(RotateAroundObject) {}

void RotateAroundObject::describe(vh::Fields& f) {
    f.field("player", player);
    f.field("axis", axis);
    f.field("angle", angle);
}

void RotateAroundObject::Update() {
    if (gone(player)) return;  // the body went with a death: the camera holds where it is
    const vh::Vec3 centre = player.require("player").transform().position();
    transform().RotateAround(centre, axis, angle * vh::Time::deltaTime());
}
