/*
 * Runs a short-lived label: Start schedules the object's removal, Update lifts its world position,
 * and OnGUI projects that position through the main camera and draws the text there.
 */
#include "game/kit/DamagePopupC.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUI.h"

VH_REGISTER_COMPONENT(DamagePopupC) {}

namespace {
constexpr float kLabelWidth = 120;  // pixels
}

void DamagePopupC::describe(vh::Fields& f) {
    f.field("damage", damage);
    f.field("duration", duration);
    f.field("riseSpeed", riseSpeed);
    f.field("fontSize", fontSize);
    f.field("textColor", textColor);
}

// The duration is read here once, so whoever makes the popup must set it before Start runs.
void DamagePopupC::Start() { gameObject().engine().Destroy(gameObject(), duration); }

void DamagePopupC::Update() {
    transform().setPosition(transform().position() +
                            vh::vmath::kUp * (riseSpeed * vh::Time::deltaTime()));
}

void DamagePopupC::OnGUI() {
    const vh::Camera* camera = vh::Camera::main();
    // An empty text draws nothing, yet the object still drifts and lasts its full time.
    if (!camera || damage.empty()) return;
    const vh::Vec3 screen = camera->WorldToScreenPoint(transform().position());
    if (screen.z <= 0) return;  // behind the camera
    // Size 24 gives a box 36 high. On a 600 pixel screen, a point at y 400 puts its top at 600 -
    // 400 - 18 = 182, centring it on the point.
    const float height = static_cast<float>(fontSize) * 1.5f;
    // Screen points count from the bottom left, the pass from the top left.
    const float top = camera->screenSize().y - screen.y - height / 2;
    vh::GUIStyle style;
    style.fontSize = fontSize;
    style.textColor = textColor;
    style.alignment = vh::TextAnchor::MiddleCenter;
    vh::GUI::Label(vh::ScreenRect(screen.x - kLabelWidth / 2, top, kLabelWidth, height), damage,
                   style);
}
