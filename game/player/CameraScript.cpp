/*
 * Each frame moves the camera in the way CamProperty selects, reading the target's current
 * position so that a moving target is followed. Target must be set for both moving modes; none
 * never touches it.
 */
#include "game/player/CameraScript.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

VH_REGISTER_COMPONENT(CameraScript) {}

void CameraScript::describe(vh::Fields& f) {
    f.field("CamProperty", CamProperty, {"none", "Lerp", "RotateAround"});
    f.field("Target", Target);
    f.field("Speed", Speed);
    f.field("StopDistance", StopDistance);
}

void CameraScript::Update() {
    const float dt = vh::Time::deltaTime();
    switch (CamProperty) {
        case CameraProperty::RotateAround:
            transform().RotateAround(Target->transform().position(), vh::vmath::kUp, Speed * dt);
            break;
        case CameraProperty::Lerp: {
            const vh::Vec3 goal = Target->transform().position();
            const vh::Vec3 here = transform().position();
            // Each step covers a share of the remaining gap, so the glide slows as it nears: at
            // Speed 2 and 0.02 s, a gap of 10 units closes by 0.4.
            if (vh::vmath::distance(here, goal) > StopDistance)
                transform().setPosition(vh::vmath::lerp(here, goal, Speed * dt));
            break;
        }
        case CameraProperty::none:
            break;
    }
}
