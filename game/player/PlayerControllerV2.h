#pragma once
// A body-driven character controller: the animation's root motion, scaled by
// m_Speed, becomes the physics body's horizontal velocity, and a firm sideways
// input turns the character at a fixed rate.
#include <string>

#include "engine/anim/RootMotionHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
class Rigidbody;
}  // namespace vh

class PlayerControllerV2 : public vh::Component, public vh::RootMotionHandler {
    VH_COMPONENT(PlayerControllerV2)

public:
    static constexpr float kTurnRate = 45;  // degrees per second while turning

    float m_Horizontal = 0;     // turn input, -1 to 1
    float m_Vertical = 0;       // forward input, -1 to 1
    vh::Vec3 m_Velocity{0};     // the input direction (world axes)
    float m_Speed = 0;          // multiplier of the root-motion speed
    bool stop = false;          // stopped for good
    std::string verticalAxis;   // when set, m_Vertical follows this input axis
    float m_TurnAmount = 0;     // turn angle of the input direction (radians)
    float m_ForwardAmount = 0;  // forward part of the input direction

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnAnimatorMove(vh::Animator& animator) override;

    void StopPlayer();

private:
    vh::Ref<vh::Rigidbody> body;
    vh::Ref<vh::Animator> animator;
};
