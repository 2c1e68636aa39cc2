#pragma once
// Steers the demon of the demon scene with three on-screen touch buttons: holding
// "Left" or "Right" walks it that way, touching "Up" on the ground jumps. It falls
// under its own light gravity while off the ground.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/TouchGestures.h"

namespace vh {
class Animation;
class CharacterController;
}  // namespace vh

class DemonController : public vh::Component {
    VH_COMPONENT(DemonController)

public:
    static constexpr float kWalkSpeed = 0.7f;  // units/s along x while a side is held
    static constexpr float kJumpSpeed = 3;     // units/s upwards at take-off
    static constexpr float kGravity = 5;       // units/s²

    vh::Ref<vh::GameObject> demon;  // the object named "demon", found at first run
    vh::Ref<vh::CharacterController> controller;
    vh::Vec3 moveDirection{0};  // units/s

    void describe(vh::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

private:
    void touchDown(const vh::GestureTouch& touch);
    void touchStart(const vh::GestureTouch& touch);
    void touchUp(const vh::GestureTouch& touch);
    void unsubscribe();
    vh::Animation& clips() const;

    std::vector<vh::TouchGestures::SubscriptionId> subscriptions_;
};
