/*
 * Turns a finger or a held value into a deflection, publishes it on the input axes and moves the
 * targets with it. Update runs the chain in order: readTouch refreshes raw_, axisValue masks the
 * frozen axes, then publish and apply both use that same value. While holding_ is set, touches are
 * ignored and raw_ stays as hold() left it until release().
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace vh {
namespace {
Joystick::Mover& mover() {
    static Joystick::Mover m;
    return m;
}
// Shortens vectors longer than 1 and keeps their direction: (3, 4) has length 5 and becomes (0.6,
// 0.8). Shorter ones pass unchanged, and a NaN or infinite component gives zero, so it never
// reaches a transform.
Vec2 toUnitCircle(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0);
    const float len = glm::length(v);
    return len > 1 ? v / len : v;
}
}  // namespace

void Joystick::setMover(Mover m) { mover() = std::move(m); }

Vec2 Joystick::axisValue() const {
    return {speed.x != 0 ? raw_.x : 0.0f, speed.y != 0 ? raw_.y : 0.0f};
}

void Joystick::setAxisTargets(GameObject* target) {
    xAxisTarget = target;
    yAxisTarget = target;
}

void Joystick::hold(Vec2 value) {
    holding_ = true;
    raw_ = toUnitCircle(value);
}

void Joystick::release() {
    holding_ = false;
    finger_ = -1;
    raw_ = Vec2(0);
}

// Slot and generation together keep several joysticks on one axis apart, as each sets and clears
// only its own source.
std::string Joystick::sourceKey() const {
    return "Joystick:" + std::to_string(handle().slot) + ":" + std::to_string(handle().generation);
}

void Joystick::readTouch() {
    if (holding_) return;
    InputSystem& input = gameObject().engine().system<InputSystem>();
    UIRect* rect = gameObject().GetComponent<UIRect>();
    if (!rect) return;
    const Vec2 screen = gameObject().engine().system<UiSystem>().screenSize();
    const ScreenRect area = rect->screenRect(screen);
    // Only a touch that begins inside the area is claimed; one that slides in from outside is not.
    if (finger_ < 0) {
        for (const Touch& t : input.touches())
            if (t.phase == TouchPhase::Began && area.contains(t.position)) {
                finger_ = t.fingerId;
                break;
            }
    }
    if (finger_ < 0) return;
    const Touch* t = input.touch(finger_);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
        finger_ = -1;
        raw_ = Vec2(0);
        return;
    }
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale =
        canvas ? canvas->scaleFactor(screen) : Canvas::scaleFactor(screen, {1280, 720}, 0.5f);
    // A radius of zero or less falls back to one pixel, which avoids dividing by zero. With radius
    // 60 and scale 2 the reach is 120 pixels, so a finger 60 pixels right of the centre reads 0.5.
    const float reach = radius > 0 ? radius * scale : 1.0f;
    const Vec2 d = (t->position - area.center()) / reach;
    raw_ = toUnitCircle(Vec2(d.x, -d.y));  // screen y runs down
}

void Joystick::publish(Vec2 value) {
    InputSystem& input = gameObject().engine().system<InputSystem>();
    if (!horizontalAxis.empty()) input.setAxisSource(horizontalAxis, sourceKey(), value.x);
    if (!verticalAxis.empty()) input.setAxisSource(verticalAxis, sourceKey(), value.y);
}

void Joystick::apply(AxisAction action, GameObject* target, float amount) {
    if (!target || amount == 0 || action == AxisAction::None) return;
    Transform& t = target->transform();
    if (action == AxisAction::Rotate) {
        t.Rotate(vmath::kUp, amount, Transform::Space::World);
        return;
    }
    const Vec3 displacement = t.forward() * amount;
    // The mover gets the first chance; the transform is written directly only when none is set or
    // it returns false.
    if (mover() && mover()(*target, displacement)) return;
    t.setPosition(t.position() + displacement);
}

void Joystick::Update() {
    readTouch();
    const Vec2 v = axisValue();
    publish(v);
    const float dt = Time::deltaTime();
    apply(xAction, xAxisTarget.get(), v.x * speed.x * dt);
    apply(yAction, yAxisTarget.get(), v.y * speed.y * dt);
}

void Joystick::OnDisable() {
    finger_ = -1;
    // A held value outlives disabling because holding_ stays set, while a touch deflection is
    // dropped. The axis sources are cleared either way, so no old value lingers there.
    raw_ = holding_ ? raw_ : Vec2(0);
    if (auto* input = gameObject().engine().findSystem<InputSystem>()) {
        if (!horizontalAxis.empty()) input->clearAxisSource(horizontalAxis, sourceKey());
        if (!verticalAxis.empty()) input->clearAxisSource(verticalAxis, sourceKey());
    }
}

void Joystick::describe(Fields& f) {
    f.field("xAxisTarget", xAxisTarget);
    f.field("yAxisTarget", yAxisTarget);
    f.field("xAction", xAction, {"None", "Rotate", "Translate"});
    f.field("yAction", yAction, {"None", "Rotate", "Translate"});
    f.field("speed", speed);
    f.field("radius", radius);
    f.field("horizontalAxis", horizontalAxis);
    f.field("verticalAxis", verticalAxis);
}

VH_REGISTER_COMPONENT(Joystick) { c.method("release", &Joystick::release); }

}  // namespace vh
