#pragma once
// A camera as render data: where it looks from, its lens and the part of the
// screen it draws to. Looks along its transform's forward (+z), y up. Viewport
// points are (x, y) in 0..1 across the camera's rect from the bottom left, with
// z the distance along forward; screen points are the same in pixels.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;  // normalized screen fractions
    bool coversScreen() const { return x <= 0 && y <= 0 && x + width >= 1 && y + height >= 1; }
};

class Camera : public Component {
    VH_COMPONENT(Camera)
public:
    float depth = 0;         // drawing order: lower first
    float fieldOfView = 60;  // vertical (degrees), perspective
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    ViewportRect rect;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height (units), orthographic
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int cullingMask = -1;  // layers drawn (bit per layer)
    // A canvas widget the camera draws inside (the minimap's frame): the window
    // client fits `rect` to the widget's screen rectangle, `frameInset` pixels in, at any screen
    // shape.
    Ref<GameObject> screenFrame;
    float frameInset = 6;

    void describe(Fields& f) override;

    // The enabled camera on an active object tagged "MainCamera", else null.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order (depth).
    static std::vector<Camera*> allCameras();
    // The camera the player sees the world through: of the enabled full-screen
    // cameras, the one drawn last (highest depth; the later one of equal depth).
    static Camera* inView();

    // Screen size of this camera's engine (RenderSystem), in pixels.
    Vec2 screenSize() const;
    float aspect() const { return aspect(screenSize()); }
    float aspect(Vec2 screen) const;
    Vec2 pixelSize() const;  // the camera's rect on the screen

    Ray ViewportPointToRay(const Vec3& viewportPoint) const;
    Ray ScreenPointToRay(const Vec3& screenPoint) const {
        return ScreenPointToRay(screenPoint, screenSize());
    }
    Ray ScreenPointToRay(const Vec3& screenPoint, Vec2 screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    Vec3 ScreenToViewportPoint(const Vec3& screenPoint, Vec2 screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewportPoint, Vec2 screen) const;

    // For the renderer, in OpenGL conventions (the camera looks down -z).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

private:
    // Camera-space point (+z forward) of a viewport point.
    Vec3 viewportToLocal(const Vec3& viewportPoint, float aspectRatio) const;
    Ray rayThrough(const Vec3& viewportPoint, float aspectRatio) const;
};

}  // namespace vh
