#pragma once
// Third-person movement of the player body: walks the movement capsule in the
// direction of the input record's move, taken relative to the heading of the
// camera in view, turns the body towards it, applies gravity, and feeds the
// animation float "Speed". The level scene keeps it disabled until the start
// panel is confirmed. A player who has fallen far below where he last stood
// (out of the world) is put back there.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ThirdPersonController : public vh::Component {
    VH_COMPONENT(ThirdPersonController)

public:
    float MoveSpeed = 2.0f;            // walking speed (units/s)
    float SprintSpeed = 5.335f;        // running speed (units/s)
    float RotationSmoothTime = 0.12f;  // time to turn towards the move (s)
    float SpeedChangeRate = 10.0f;     // how quickly speed follows the input (1/s)
    float Gravity = -15.0f;            // units/s²
    float TerminalVelocity = 53.0f;    // fastest fall (units/s)
    // Moves are taken relative to the heading of the camera in view (the
    // full-screen one drawn last); with none in view, to this object's, then the
    // active object tagged "MainCamera"'s, then the world axes.
    vh::Ref<vh::GameObject> mainCamera;

    void describe(vh::Fields& f) override;
    void Update() override;

    bool grounded() const { return grounded_; }
    float speed() const { return speed_; }
    float verticalVelocity() const { return verticalVelocity_; }

private:
    float cameraYaw() const;
    void catchFallOutOfTheWorld();

    float speed_ = 0;             // horizontal speed (units/s)
    float animationBlend_ = 0;    // the "Speed" fed to the animator
    float targetYaw_ = 0;         // heading of the current move (degrees)
    float yawVelocity_ = 0;       // of the smoothed turn (degrees/s)
    float verticalVelocity_ = 0;  // units/s, negative down
    bool grounded_ = false;
    bool stoodSomewhere_ = false;
    vh::Vec3 lastStood_{0};  // where the capsule last stood on ground
};
