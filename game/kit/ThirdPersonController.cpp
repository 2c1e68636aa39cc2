/*
 * Turns the input record into one capsule move per frame. Update smooths the speed, works out a
 * heading relative to the camera, adds vertical velocity, moves the capsule and only then reads
 * whether it is grounded. That flag steers gravity in the next frame and the fall recovery in this
 * one.
 */
#include "game/kit/ThirdPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/kit/ThirdPersonInputs.h"

using vh::Vec2;
using vh::Vec3;

VH_REGISTER_COMPONENT(ThirdPersonController) {}

namespace {

constexpr float kGroundedPull = -2.0f;   // keeps the capsule pressed to the floor (units/s)
constexpr float kSettled = 0.01f;        // speeds this close to the target snap to it
constexpr float kOutOfTheWorld = 50.0f;  // this far below the last ground, nothing will catch him

// Closes the share t of the remaining gap: from 0 towards 2 with t = 0.1 it gives 0.2, then 0.38.
// Since each step covers only a share, the snap is what brings the speed exactly to its target,
// including a full stop at 0.
float approach(float current, float target, float t) {
    const float v = vh::vmath::lerp(current, target, t);
    return std::abs(v - target) < kSettled ? target : v;
}

}  // namespace

void ThirdPersonController::describe(vh::Fields& f) {
    f.field("MoveSpeed", MoveSpeed);
    f.field("SprintSpeed", SprintSpeed);
    f.field("RotationSmoothTime", RotationSmoothTime);
    f.field("SpeedChangeRate", SpeedChangeRate);
    f.field("Gravity", Gravity);
    f.field("TerminalVelocity", TerminalVelocity);
    f.field("mainCamera", mainCamera);
    // Run-time, read-only: recomputed every frame.
    f.shown("speed", speed_);
    f.shown("targetYaw", targetYaw_);
    f.shown("verticalVelocity", verticalVelocity_);
    f.shown("grounded", grounded_);
}

void ThirdPersonController::catchFallOutOfTheWorld() {
    vh::Transform& body = transform();
    if (grounded_) {
        stoodSomewhere_ = true;
        lastStood_ = body.position();
        return;
    }
    // Needs a remembered standing place, so a body that has not yet touched ground just keeps
    // falling. If he last stood at y = 3, he is put back once he is at y = -47 or lower.
    if (!stoodSomewhere_ || body.position().y > lastStood_.y - kOutOfTheWorld) return;
    vh::Log::write(gameObject().name + " fell out of the world; put back where he last stood");
    body.setPosition(lastStood_);
    // Without this he would carry the speed of the long fall into the frame after his return.
    verticalVelocity_ = 0;
}

// Yaw in degrees of the first camera found, in order of preference; 0 makes the moves follow the
// world axes.
float ThirdPersonController::cameraYaw() const {
    const vh::GameObject* camera = nullptr;
    if (const vh::Camera* shown = vh::Camera::inView()) camera = &shown->gameObject();
    if (!camera) camera = mainCamera.get();
    if (!camera) camera = gameObject().engine().findWithTag("MainCamera");
    if (!camera) return 0;
    Vec3 heading = camera->transform().forward();
    // Looking straight down, the top of the picture is "forward".
    if (std::abs(heading.x) + std::abs(heading.z) < 1e-5f) heading = camera->transform().up();
    if (std::abs(heading.x) + std::abs(heading.z) < 1e-5f) return 0;
    // The x, z order measures from +z towards +x: a heading along +z gives 0 degrees, one along +x
    // gives 90.
    return std::atan2(heading.x, heading.z) * vh::vmath::kRad2Deg;
}

void ThirdPersonController::Update() {
    auto& capsule = vh::Ref<vh::CharacterController>(GetComponent<vh::CharacterController>())
                        .require("CharacterController");
    auto& input =
        vh::Ref<ThirdPersonInputs>(GetComponent<ThirdPersonInputs>()).require("ThirdPersonInputs");
    const float dt = vh::Time::deltaTime();
    if (dt <= 0) return;  // game time stands still

    const Vec2 wish = input.move;
    const float length = std::sqrt(wish.x * wish.x + wish.y * wish.y);
    // The cap stops diagonals from being faster: (1, 1) has length 1.41 but counts as 1, while (0,
    // 0.5) walks at 1 unit/s with MoveSpeed 2.
    const float magnitude = std::min(1.0f, length);  // a joystick half out walks at half speed
    const float targetSpeed =
        magnitude > 0 ? (input.sprint ? SprintSpeed : MoveSpeed) * magnitude : 0;

    speed_ = approach(speed_, targetSpeed, dt * SpeedChangeRate);
    animationBlend_ = approach(animationBlend_, targetSpeed, dt * SpeedChangeRate);

    vh::Transform& body = transform();
    // Without input targetYaw_ keeps its last value, so the body slows down along its last heading
    // instead of swerving with the camera.
    if (magnitude > 0) {
        targetYaw_ = std::atan2(wish.x, wish.y) * vh::vmath::kRad2Deg + cameraYaw();
        const float yaw = vh::vmath::smoothDampAngle(body.eulerAngles().y, targetYaw_, yawVelocity_,
                                                     RotationSmoothTime, dt);
        body.setRotation(vh::vmath::euler(0, yaw, 0));
    }
    // Uses the target yaw, not the smoothed one: the capsule moves in the wished direction at once
    // while the body is still turning.
    const Vec3 heading = vh::vmath::euler(0, targetYaw_, 0) * vh::vmath::kForward;

    // On the ground the fall speed is reset each frame, so walking off a ledge starts at -2 rather
    // than at an accumulated speed. An upward velocity is left to gravity.
    if (grounded_ && verticalVelocity_ < 0)
        verticalVelocity_ = kGroundedPull;
    else
        verticalVelocity_ = std::max(verticalVelocity_ + Gravity * dt, -TerminalVelocity);

    capsule.Move(heading * (speed_ * dt) + Vec3(0, verticalVelocity_ * dt, 0));
    grounded_ = capsule.isGrounded();
    catchFallOutOfTheWorld();

    if (auto* animator = GetComponent<vh::Animator>()) animator->SetFloat("Speed", animationBlend_);
}
