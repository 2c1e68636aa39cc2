/*
 * Places the camera once per frame in LateUpdate, either behind its target or at a fixed
 * viewpoint, as Switch decides. Following smooths the yaw alone, then shortens the distance where
 * the view is blocked and steepens the pitch if little distance is left. The routine onff suspends
 * all this for a moment by disabling the component.
 */
#include "game/player/VehicleCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "game/common/Gone.h"
#include "game/player/CameraClearance.h"

namespace Utiltiy {

VH_REGISTER_COMPONENT(VehicleCamera) {}

void VehicleCamera::describe(vh::Fields& f) {
    f.field("target", target);
    f.field("smooth", smooth);
    f.field("distance", distance);
    f.field("height", height);
    f.field("Angle", Angle);
    f.field("lineOfSightMask", lineOfSightMask);
    f.field("yVelocity", yVelocity);
    f.field("cameraSwitchView", cameraSwitchView);
    f.field("Switch", Switch);
}

void VehicleCamera::Awake() { StartCoroutine(onff(), "onff"); }

void VehicleCamera::Start() { StartCoroutine(onff(), "onff"); }

// Disabling the component keeps its routines running, so it wakes itself.
vh::Routine VehicleCamera::onff() {
    setEnabled(false);
    co_await vh::seconds(kStartHold);
    setEnabled(true);
}

void VehicleCamera::LateUpdate() {
    const float dt = vh::Time::deltaTime();
    if (Switch > 0)
        holdView(dt);
    else
        follow(dt);
}

void VehicleCamera::follow(float dt) {
    if (gone(target)) return;  // the body went with a death: the camera holds where it is
    const vh::Transform& followed = target->transform();
    // yVelocity carries the turning speed from one frame to the next; resetting it between frames
    // would break the smoothing.
    const float yaw = vh::vmath::smoothDampAngle(transform().eulerAngles().y,
                                                 followed.eulerAngles().y, yVelocity, smooth, dt);
    const vh::Vec3 lookPoint = followed.position() + vh::Vec3(0, height, 0);
    const auto mask = static_cast<std::uint32_t>(lineOfSightMask);
    float pitch = Angle;
    vh::Quat rotation = vh::vmath::euler(pitch, yaw, 0);
    vh::Vec3 at =
        CameraClearance::pull(lookPoint, lookPoint + rotation * vh::Vec3(0, 0, -distance), mask);
    // Pulled in close behind the target, the camera climbs to look down past it.
    const float kept = distance > 0 ? vh::vmath::distance(at, lookPoint) / distance : 1;
    if (kept < kCloseShare) {
        // The climb starts from 0 at the threshold, so the pitch does not jump there. With
        // distance 5 and the camera pulled in to 2, kept is 0.4 and the pitch becomes 20 + 40 *
        // 0.5 = 40.
        pitch = Angle + kClimb * (1 - kept / kCloseShare);
        rotation = vh::vmath::euler(pitch, yaw, 0);
        // The steeper pitch moves the camera onto another line, so the clearance has to be found
        // again.
        at = CameraClearance::pull(lookPoint, lookPoint + rotation * vh::Vec3(0, 0, -distance),
                                   mask);
    }
    transform().setRotation(rotation);
    transform().setPosition(at);
}

void VehicleCamera::holdView(float dt) {
    // LateUpdate comes here only for Switch above 0, so the index cannot be negative; Switch 1
    // means entry 0.
    const std::size_t index = static_cast<std::size_t>(Switch - 1);
    if (index >= cameraSwitchView.size())
        throw vh::MissingReference("cameraSwitchView[" + std::to_string(index) + "]");
    const vh::Transform& view = cameraSwitchView[index].require("cameraSwitchView").transform();
    // The position jumps at once while the rotation eases in: a frame of 0.02 s covers a tenth of
    // the remaining turn.
    transform().setPosition(view.position());
    transform().setRotation(
        vh::vmath::slerp(transform().rotation(), view.rotation(), kViewTurnRate * dt));
}

}  // namespace Utiltiy
