/*
 * Splits movement between two callbacks. Update turns the input fields into animator parameters
 * and rotates the character itself; OnAnimatorMove turns the resulting root motion into the body's
 * velocity. Both do nothing once stop is set. Start must have found the body and the animator
 * before either runs.
 */
#include "game/player/PlayerControllerV2.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

VH_REGISTER_COMPONENT(PlayerControllerV2) {
    c.method("StopPlayer", &PlayerControllerV2::StopPlayer);
}

void PlayerControllerV2::describe(vh::Fields& f) {
    f.field("m_Horizontal", m_Horizontal);
    f.field("m_Vertical", m_Vertical);
    f.field("m_Velocity", m_Velocity);
    f.field("m_Speed", m_Speed);
    f.field("stop", stop);
    f.field("verticalAxis", verticalAxis);
    f.field("m_TurnAmount", m_TurnAmount);
    f.field("m_ForwardAmount", m_ForwardAmount);
}

void PlayerControllerV2::Start() {
    body = GetComponent<vh::Rigidbody>();
    animator = GetComponent<vh::Animator>();
}

void PlayerControllerV2::Update() {
    if (stop) return;
    if (!verticalAxis.empty()) m_Vertical = vh::Input::GetAxis(verticalAxis);
    m_Velocity = vh::Vec3(m_Horizontal, 0, m_Vertical);
    // Shortens diagonals only: (1, 0, 1) becomes about (0.71, 0, 0.71), while a half-pressed stick
    // keeps its smaller length.
    if (vh::vmath::magnitude(m_Velocity) > 1) m_Velocity = vh::vmath::normalized(m_Velocity);
    // With x first and z second the angle is 0 straight ahead and positive to the right; equal
    // parts of both give about 0.79 radians.
    m_TurnAmount = std::atan2(m_Velocity.x, m_Velocity.z);
    m_ForwardAmount = m_Velocity.z;

    animator->SetFloat("Vertical", m_ForwardAmount);
    float turnRate = 0;
    // Weak sideways input such as 0.3 does not turn the character, and neither does a value beyond
    // 1 or -1.
    if (m_Horizontal > 0.5f && m_Horizontal <= 1)
        turnRate = kTurnRate;
    else if (m_Horizontal >= -1 && m_Horizontal <= -0.5f)
        turnRate = -kTurnRate;
    if (turnRate == 0) {
        animator->SetFloat("Horizontal", 0);
        return;
    }
    animator->SetFloat("Horizontal", m_TurnAmount);
    // Scaled by frame time: a 0.02 s frame turns 45 x 0.02 = 0.9 degrees.
    transform().Rotate(vh::vmath::kUp, turnRate * vh::Time::deltaTime(),
                       vh::Transform::Space::Self);
}

// The animator hands its root motion here instead of moving the transform, so
// the body carries the character and collides on the way.
void PlayerControllerV2::OnAnimatorMove(vh::Animator& moved) {
    if (stop) return;
    const float dt = vh::Time::deltaTime();
    const vh::Vec3 delta = moved.deltaPosition();
    vh::Rigidbody& rb = *body;
    // Distance over time gives speed: 0.04 units in 0.02 s with m_Speed 1.5 becomes 3 units per
    // second. The body keeps its own vertical speed, so falling is not overridden.
    const vh::Vec3 v(delta.x * m_Speed / dt, rb.velocity().y, delta.z * m_Speed / dt);
    // A frame of zero length divides by zero: keep the velocity as it was.
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) rb.setVelocity(v);
}

void PlayerControllerV2::StopPlayer() {
    m_Horizontal = 0;
    m_Vertical = 0;
    // The parameters are zeroed here because Update returns early once stop is set and would leave
    // the last values in the animator.
    animator->SetFloat("Horizontal", 0);
    animator->SetFloat("Vertical", 0);
    stop = true;
}
