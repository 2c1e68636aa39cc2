/*
 * Carries its object round the player each frame in one of two ways: with blockMask 0 by a plain
 * RotateAround, otherwise along an orbit rebuilt from a remembered radius and then pulled clear of
 * walls. The position written in one frame is where the next frame starts.
 */
#include "game/props/RotateAroundObject.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/common/Gone.h"
#include "game/player/CameraClearance.h"

VH_REGISTER_COMPONENT(RotateAroundObject) {}

void RotateAroundObject::describe(vh::Fields& f) {
    f.field("player", player);
    f.field("axis", axis);
    f.field("angle", angle);
    f.field("blockMask", blockMask);
    f.field("maxRise", maxRise);
    f.field("lookHeight", lookHeight);
}

void RotateAroundObject::Update() {
    if (gone(player)) return;  // the body went with a death: the camera holds where it is
    const vh::Vec3 centre = player.require("player").transform().position();
    if (blockMask == 0) {
        transform().RotateAround(centre, axis, angle * vh::Time::deltaTime());
        return;
    }
    // Orbit the wanted spot, not the pulled-in one, or each wall shrinks the circle for good.
    const vh::Vec3 look = centre + vh::Vec3(0, lookHeight, 0);
    vh::Vec3 offset = transform().position() - look;
    // The offset is measured from the look point, so lookHeight comes off the limit: with the
    // defaults 1.6 - 0.5 caps it at 1.1.
    offset.y = std::min(offset.y, maxRise - lookHeight);
    // Measured once, on the first frame that gets here, and never under 2.5 units.
    if (radius_ < 0) radius_ = std::max(glm::length(vh::Vec3(offset.x, 0, offset.z)), 2.5f);
    const float turn = angle * vh::Time::deltaTime() * vh::vmath::kDeg2Rad;
    vh::Vec3 flat(offset.x, 0, offset.z);
    // Straight above or below the target there is no direction to normalize, so -z stands in.
    if (glm::length(flat) < 1e-3f) flat = vh::Vec3(0, 0, -1);
    flat = glm::normalize(flat) * radius_;
    if (glm::length(axis) > 0) flat = glm::angleAxis(turn, glm::normalize(axis)) * flat;
    const vh::Vec3 wanted = look + vh::Vec3(flat.x, offset.y, flat.z);
    const vh::Vec3 at =
        Utiltiy::CameraClearance::pull(look, wanted, static_cast<std::uint32_t>(blockMask));
    transform().setPosition(at);
    if (glm::length(look - at) > 1e-3f) transform().LookAt(look);
}
