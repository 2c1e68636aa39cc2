#pragma once
// The on-screen movement joystick. A finger that goes down inside the
// joystick's rectangle (its UIRect) drives it until it lifts; hold() drives it
// without touches. Each frame it publishes its value on the input axes
// ("Horizontal", "Vertical") and moves its axis targets: the x axis turns
// xAxisTarget about the world up at speed.x degrees per second, the y axis
// moves yAxisTarget along its forward at speed.y units per second. A zero speed
// freezes that axis: it reads 0 and moves nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {

class GameObject;

class Joystick : public Component {
    VH_COMPONENT(Joystick)
public:
    enum class AxisAction { None, Rotate, Translate };

    Ref<GameObject> xAxisTarget;
    Ref<GameObject> yAxisTarget;
    AxisAction xAction = AxisAction::Rotate;
    AxisAction yAction = AxisAction::Translate;
    Vec2 speed{80, 16};  // x: degrees per second, y: units per second (per action)
    float radius = 60;   // layout units from the centre for a full deflection
    std::string horizontalAxis = "Horizontal";  // published axes; empty publishes none
    std::string verticalAxis = "Vertical";

    // -1..1 on each axis (right and up positive); 0 on an axis whose speed is 0.
    Vec2 axisValue() const;
    Vec2 rawValue() const { return raw_; }  // the deflection, whatever the speed
    bool touched() const { return finger_ >= 0 || holding_; }

    void setAxisTargets(GameObject* target);  // both axes
    void setAxisXTarget(GameObject* target) { xAxisTarget = target; }
    void setAxisYTarget(GameObject* target) { yAxisTarget = target; }
    void setSpeed(Vec2 s) { speed = s; }

    void hold(Vec2 value);  // clamped to the unit circle
    void release();

    // Moves a Translate target by a world displacement (a movement capsule, say);
    // returns false to let the joystick move the target's transform itself.
    using Mover = std::function<bool(GameObject& target, const Vec3& displacement)>;
    static void setMover(Mover mover);

    void Update() override;
    void OnDisable() override;
    void describe(Fields& f) override;

private:
    void readTouch();
    void publish(Vec2 value);
    void apply(AxisAction action, GameObject* target, float amount);
    std::string sourceKey() const;

    int finger_ = -1;
    bool holding_ = false;
    Vec2 raw_{0};
};

}  // namespace vh
