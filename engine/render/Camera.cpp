/*
 * Converts points between world, viewport and screen space, builds the camera's matrices and picks
 * cameras from the running engine. Viewport x and y run from 0 to 1 across the camera's `rect`; z
 * is the distance along its forward axis, not along the ray. Screen conversions go through
 * viewport space, and viewportToLocal and WorldToViewportPoint undo each other for points off the
 * camera's plane. The projection matrix uses the same field-of-view limits as the point maths, so
 * picking agrees with the drawn image.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/ColorField.h"
#include "engine/render/RenderSystem.h"

namespace vh {

VH_REGISTER_COMPONENT(Camera) {}

void Camera::describe(Fields& f) {
    f.field("depth", depth);
    f.field("fieldOfView", fieldOfView);
    f.field("nearClipPlane", nearClipPlane);
    f.field("farClipPlane", farClipPlane);
    // `rect` passes through a list of four floats; if the list comes back with another length,
    // `rect` keeps its value.
    std::vector<float> r{rect.x, rect.y, rect.width, rect.height};
    f.field("rect", r);
    if (r.size() == 4) rect = {r[0], r[1], r[2], r[3]};
    f.field("orthographic", orthographic);
    f.field("orthographicSize", orthographicSize);
    colorField(f, "backgroundColor", backgroundColor);
    f.field("cullingMask", cullingMask);
    f.field("screenFrame", screenFrame);
    f.field("frameInset", frameInset);
}

// Returns the first enabled camera on a usable tagged object, whatever its depth; null without an
// engine or a match.
Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    for (GameObject* o : e->findAllWithTag("MainCamera")) {
        if (!o->activeInHierarchy() || o->destroyPending()) continue;
        for (Camera* c : o->GetComponents<Camera>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    Engine* e = Engine::currentOrNull();
    if (!e) return {};
    std::vector<Camera*> cams;
    for (Camera* c : e->system<RenderSystem>().cameraComponents())
        if (c->isActiveAndEnabled() && !c->gameObject().destroyPending()) cams.push_back(c);
    // Lowest depth first; stable, so cameras of equal depth keep the order the render system gave.
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cams;
}

// The list is sorted, so the last camera covering the screen wins: of depths -1, 0 and 0 it is the
// second 0. Null when none covers it.
Camera* Camera::inView() {
    Camera* shown = nullptr;
    for (Camera* c : allCameras())
        if (c->rect.coversScreen() && (!shown || c->depth >= shown->depth)) shown = c;
    return shown;
}

Vec2 Camera::screenSize() const {
    return gameObject().engine().system<RenderSystem>().screenSize();
}

// A 1920x1080 screen with half the width gives 960 / 1080, about 0.89. An empty area gives 1,
// avoiding a division by zero.
float Camera::aspect(Vec2 screen) const {
    const float w = screen.x * rect.width, h = screen.y * rect.height;
    return h > 0 && w > 0 ? w / h : 1.0f;
}

Vec2 Camera::pixelSize() const {
    const Vec2 s = screenSize();
    return Vec2(s.x * rect.width, s.y * rect.height);
}

namespace {
// Half the view's height at distance 1: 90 degrees gives 1. The clamp avoids a zero, which
// WorldToViewportPoint would divide by, and the blow-up near 180.
float tanHalfFov(float fov) {
    return std::tan(std::clamp(fov, 0.01f, 179.0f) * 0.5f * vmath::kDeg2Rad);
}
}  // namespace

// Maps 0..1 to -1..1, then scales to the view's half size at depth v.z. With 90 degrees, aspect 2
// and v = (1, 0.5, 10) the result is (20, 0, 10).
Vec3 Camera::viewportToLocal(const Vec3& v, float aspectRatio) const {
    const float nx = v.x * 2 - 1, ny = v.y * 2 - 1;
    if (orthographic) return Vec3(nx * orthographicSize * aspectRatio, ny * orthographicSize, v.z);
    const float t = tanHalfFov(fieldOfView);
    return Vec3(nx * t * aspectRatio * v.z, ny * t * v.z, v.z);
}

// Ignores v.z. The aspect ratio is a parameter so that ScreenPointToRay can use the screen size it
// was given.
Ray Camera::rayThrough(const Vec3& v, float aspectRatio) const {
    const Quat rot = transform().rotation();
    Ray ray;
    // From the near plane, as the drawn image starts there.
    ray.origin =
        transform().position() + rot * viewportToLocal(Vec3(v.x, v.y, nearClipPlane), aspectRatio);
    if (orthographic) {
        ray.direction = rot * vmath::kForward;
    } else {
        const float nx = v.x * 2 - 1, ny = v.y * 2 - 1, t = tanHalfFov(fieldOfView);
        // Taken at depth 1 instead of the near plane, where a near distance of 0 would leave a
        // zero vector to normalize.
        ray.direction = glm::normalize(rot * Vec3(nx * t * aspectRatio, ny * t, 1));
    }
    return ray;
}

Ray Camera::ViewportPointToRay(const Vec3& v) const { return rayThrough(v, aspect()); }

Vec3 Camera::ScreenToViewportPoint(const Vec3& p, Vec2 screen) const {
    // The floor prevents division by zero for an empty area. With an 800 wide screen and rect x
    // and width 0.5, pixel 600 gives (600 - 400) / 400 = 0.5.
    const float w = std::max(screen.x * rect.width, 1e-6f),
                h = std::max(screen.y * rect.height, 1e-6f);
    return Vec3((p.x - rect.x * screen.x) / w, (p.y - rect.y * screen.y) / h, p.z);
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v, Vec2 screen) const {
    return Vec3(rect.x * screen.x + v.x * rect.width * screen.x,
                rect.y * screen.y + v.y * rect.height * screen.y, v.z);
}

Ray Camera::ScreenPointToRay(const Vec3& p, Vec2 screen) const {
    return rayThrough(ScreenToViewportPoint(p, screen), aspect(screen));
}

// The returned z is negative behind the camera. In perspective such a point can still get x and y
// within 0..1, mirrored, so test z before using them.
Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    const float a = aspect();
    if (orthographic)
        return Vec3(local.x / (orthographicSize * a) * 0.5f + 0.5f,
                    local.y / orthographicSize * 0.5f + 0.5f, local.z);
    const float t = tanHalfFov(fieldOfView);
    // A point in the camera's own plane has no image: keep it finite, far off screen.
    const float z = std::abs(local.z) < 1e-6f ? (local.z < 0 ? -1e-6f : 1e-6f) : local.z;
    // Returns the true depth; the adjusted z only protects the division.
    return Vec3(local.x / (z * t * a) * 0.5f + 0.5f, local.y / (z * t) * 0.5f + 0.5f, local.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
    return transform().position() + transform().rotation() * viewportToLocal(v, aspect());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world), screenSize());
}

// p.z chooses the depth; in perspective, 0 gives the camera's own position for any pixel.
Vec3 Camera::ScreenToWorldPoint(const Vec3& p) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(p, screenSize()));
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const glm::mat4 pose = glm::translate(glm::mat4(1), transform().position()) *
                           glm::mat4_cast(transform().rotation());
    // Local forward is +z, while the glm projections used below look along -z. The flip comes
    // after the inverse pose, so a point 10 ahead ends at z = -10.
    return glm::scale(glm::mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    // Keeps 0 < n < f, which the projection divides by: near 0 and far 0 become 0.0001 and 0.0011.
    const float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic)
        return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                          orthographicSize, n, f);
    return glm::perspective(std::clamp(fieldOfView, 0.01f, 179.0f) * vmath::kDeg2Rad, a, n, f);
}

}  // namespace vh
