/*
 * Merges keys and pad into one direction each frame and applies it to the scene's joysticks.
 * update() remembers in held_ which ones it has pushed, so that the return to zero releases those
 * and no others. The pad's share also goes to the input axes under its own source name.
 */
#include "engine/input/desktop/VirtualStick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"

namespace vh {

// Opposite keys cancel out, and D with RightArrow still counts once. W and D give (1, 1), which
// combine() shortens to about (0.71, 0.71).
Vec2 VirtualStick::keyboardValue(const InputSystem& in) {
    Vec2 v{0};
    if (in.key(KeyCode::D) || in.key(KeyCode::RightArrow)) v.x += 1;
    if (in.key(KeyCode::A) || in.key(KeyCode::LeftArrow)) v.x -= 1;
    if (in.key(KeyCode::W) || in.key(KeyCode::UpArrow)) v.y += 1;
    if (in.key(KeyCode::S) || in.key(KeyCode::DownArrow)) v.y -= 1;
    return v;
}

Vec2 VirtualStick::padValue(Vec2 raw) {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return Vec2(0);
    Vec2 v{raw.x, -raw.y};
    const float len = glm::length(v);
    // Measured on the length, not per axis, so the direction survives. A raw (0.6, 0) gives (0.6 -
    // 0.2) / 0.8 = 0.5; past this check len is at least 0.2, so the division below never meets
    // zero.
    if (len < kDeadZone) return Vec2(0);
    // Rescale so the dead zone's edge reads 0 and full deflection reads 1.
    const float scaled = std::min((len - kDeadZone) / (1 - kDeadZone), 1.0f);
    return v / len * scaled;
}

Vec2 VirtualStick::combine(Vec2 keyboard, Vec2 pad) {
    Vec2 v = keyboard + pad;
    const float len = glm::length(v);
    return len > 1 ? v / len : v;
}

void VirtualStick::update(Engine& engine, Vec2 padRaw) {
    InputSystem& input = engine.system<InputSystem>();
    const Vec2 pad = padValue(padRaw);
    if (pad != Vec2(0)) {
        input.setAxisSource("Horizontal", "Gamepad", pad.x);
        input.setAxisSource("Vertical", "Gamepad", pad.y);
    } else {
        // Clearing the source, rather than leaving the last value, stops the axes when the stick
        // is centred.
        input.clearAxisSource("Horizontal", "Gamepad");
        input.clearAxisSource("Vertical", "Gamepad");
    }
    const Vec2 v = combine(keyboardValue(input), pad);
    if (v == Vec2(0)) {
        // A joystick may have gone since it was pushed, so each reference is checked first.
        for (Ref<Joystick>& j : held_)
            if (Joystick* stick = j.get()) stick->release();
        held_.clear();
        return;
    }
    // Looked up anew each frame, so a joystick that appears while a key is down is pushed too;
    // held_ takes each one once, however many frames the push lasts.
    for (Joystick* stick : engine.findObjectsOfType<Joystick>()) {
        stick->hold(v);
        const bool known = std::any_of(held_.begin(), held_.end(),
                                       [&](const Ref<Joystick>& r) { return r.get() == stick; });
        if (!known) held_.emplace_back(stick);
    }
}

}  // namespace vh
