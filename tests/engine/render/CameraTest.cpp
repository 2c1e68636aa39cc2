/*
 * Checks a camera's conversions between screen, viewport and world, and how cameras are chosen and
 * ordered. Expected values come from plain geometry or from a second route through the camera,
 * such as its matrices, so the two have to agree. Viewport points run from 0 to 1 across the
 * camera's rectangle, with z as the depth in front of it. The pixel numbers rest on the default
 * screen of 1280 by 720, which the last test confirms.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace vh;

namespace {

constexpr float kEps = 1e-4f;

void expectNear(const Vec3& a, const Vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
    // The camera stands off the origin, tilted and turned, so that a swapped axis, a wrong sign or
    // a forgotten position shows up in the results.
    Camera& makeCamera(const char* name = "Cam") {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(Vec3(3, 2, -5));
        o.transform().setEulerAngles(Vec3(20, 135, 0));
        return o.AddComponent<Camera>();
    }
    Engine engine;
};

TEST_F(CameraTest, CentreRayIsTheCameraForward) {
    Camera& cam = makeCamera();
    Ray r = cam.ViewportPointToRay(Vec3(0.5f, 0.5f, 0));
    expectNear(r.direction, cam.transform().forward());
    // Rays start on the near plane, not at the camera's own position.
    expectNear(r.origin,
               cam.transform().position() + cam.transform().forward() * cam.nearClipPlane);
    Ray s = cam.ScreenPointToRay(Vec3(640, 360, 0));
    expectNear(s.direction, cam.transform().forward());
}

// fieldOfView is the full vertical angle, so the top and bottom edges lie half of it away from
// forward. The width follows from the aspect, which is why wide, square and tall screens are all
// tried.
TEST_F(CameraTest, EdgeAndCornerRaysMatchTheFieldOfView) {
    struct Case {
        float fov, width, height;
    };
    for (Case c : {Case{60, 1280, 720}, Case{90, 800, 800}, Case{40, 720, 1280}}) {
        engine.system<RenderSystem>().setScreenSize(c.width, c.height);
        Camera& cam = makeCamera();
        cam.fieldOfView = c.fov;
        const Vec3 fwd = cam.transform().forward();
        // Half the view's height at distance 1; times the aspect it is half the width. For 60
        // degrees at 1280 by 720, t is about 0.577 and the half width about 1.026, so the right
        // edge lies about 45.7 degrees from forward.
        const float t = std::tan(c.fov * 0.5f * vmath::kDeg2Rad);
        const float aspect = c.width / c.height;
        auto angleTo = [&](Vec3 v) {
            return vmath::angle(fwd, cam.ViewportPointToRay(v).direction);
        };
        EXPECT_NEAR(angleTo(Vec3(0.5f, 1, 0)), c.fov / 2, 1e-2f) << c.fov;
        EXPECT_NEAR(angleTo(Vec3(0.5f, 0, 0)), c.fov / 2, 1e-2f) << c.fov;
        EXPECT_NEAR(angleTo(Vec3(1, 0.5f, 0)), std::atan(t * aspect) * vmath::kRad2Deg, 1e-2f)
            << c.fov;
        // A corner is off centre both ways, so its distance from the middle is the hypotenuse of
        // the half width and half height.
        EXPECT_NEAR(angleTo(Vec3(0, 0, 0)), std::atan(std::hypot(t * aspect, t)) * vmath::kRad2Deg,
                    1e-2f)
            << c.fov;
        // The top edge leans towards the camera's up, the right edge towards its right.
        EXPECT_GT(
            glm::dot(cam.ViewportPointToRay(Vec3(0.5f, 1, 0)).direction, cam.transform().up()), 0);
        EXPECT_GT(
            glm::dot(cam.ViewportPointToRay(Vec3(1, 0.5f, 0)).direction, cam.transform().right()),
            0);
    }
}

// The last point, at 1.3 and -0.2, lies outside the viewport: the conversions must carry on past
// the edges and not clamp.
TEST_F(CameraTest, ViewportAndWorldPointsRoundTrip) {
    Camera& cam = makeCamera();
    for (Vec3 v :
         {Vec3(0.5f, 0.5f, 10), Vec3(0, 0, 2), Vec3(0.9f, 0.2f, 50), Vec3(1.3f, -0.2f, 5)}) {
        const Vec3 world = cam.ViewportToWorldPoint(v);
        expectNear(cam.WorldToViewportPoint(world), v, 1e-3f);
        // The point lies on the ray through the same viewport point.
        const Ray r = cam.ViewportPointToRay(v);
        expectNear(glm::normalize(world - r.origin), r.direction, 1e-3f);
    }
    // Seven units straight ahead must come back as the centre with z = 7, so z is the depth in
    // world units.
    const Vec3 ahead = cam.transform().position() + cam.transform().forward() * 7.0f;
    expectNear(cam.WorldToViewportPoint(ahead), Vec3(0.5f, 0.5f, 7), 1e-4f);
    expectNear(cam.WorldToScreenPoint(ahead), Vec3(640, 360, 7), 1e-2f);
}

TEST_F(CameraTest, MatricesAgreeWithViewportPoints) {
    Camera& cam = makeCamera();
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        const glm::mat4 m = cam.projectionMatrix() * cam.worldToCameraMatrix();
        for (Vec3 v : {Vec3(0.5f, 0.5f, 10), Vec3(0.1f, 0.8f, 3), Vec3(0.95f, 0.05f, 40)}) {
            // Dividing by w gives coordinates from -1 to 1, so a viewport x of 0.1 must land on
            // 0.1 * 2 - 1 = -0.8.
            const glm::vec4 clip = m * glm::vec4(cam.ViewportToWorldPoint(v), 1);
            EXPECT_NEAR(clip.x / clip.w, v.x * 2 - 1, 1e-3f) << ortho;
            EXPECT_NEAR(clip.y / clip.w, v.y * 2 - 1, 1e-3f) << ortho;
            EXPECT_LT(std::abs(clip.z / clip.w), 1.0f) << ortho;  // between the clip planes
        }
    }
}

// Without perspective the rays differ in origin and not in direction. orthographicSize is half the
// view's height, so a size of 4 puts the top and bottom rays 8 apart.
TEST_F(CameraTest, OrthographicRaysAreParallelAndSpreadBySize) {
    Camera& cam = makeCamera();
    cam.orthographic = true;
    cam.orthographicSize = 4;
    const Ray top = cam.ViewportPointToRay(Vec3(0.5f, 1, 0));
    const Ray bottom = cam.ViewportPointToRay(Vec3(0.5f, 0, 0));
    expectNear(top.direction, cam.transform().forward());
    expectNear(bottom.direction, cam.transform().forward());
    EXPECT_NEAR(vmath::distance(top.origin, bottom.origin), 8, kEps);
}

TEST_F(CameraTest, ScreenPointsFollowTheViewportRect) {
    Camera& cam = makeCamera();
    cam.rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
    EXPECT_FLOAT_EQ(cam.aspect(), 640.0f / 720.0f);
    // The rectangle covers x from 640 to 1280, so its centre is at pixel 960.
    expectNear(cam.ScreenPointToRay(Vec3(960, 360, 0)).direction, cam.transform().forward());
    // Pixel 640 is the left edge of the rectangle and therefore viewport 0.
    const Vec3 v = cam.ScreenToViewportPoint(Vec3(640, 0, 0), cam.screenSize());
    expectNear(v, Vec3(0, 0, 0));
    EXPECT_EQ(cam.pixelSize(), Vec2(640, 720));
}

// A main camera needs the tag, an enabled component and an active object. The first three cameras
// each lack one of these, so there is no main camera until the fourth is made.
TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveMainCameraObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = makeCamera("Plain");
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& inactive = makeCamera("Off");
    inactive.gameObject().tag = "MainCamera";
    inactive.gameObject().SetActive(false);
    Camera& disabled = makeCamera("Disabled");
    disabled.gameObject().tag = "MainCamera";
    disabled.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& main = makeCamera("Main");
    main.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), &main);
    // Off was created before Main, so it takes over as soon as it is active.
    inactive.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &inactive);  // the first one in the scene
    (void)untagged;
}

// The lowest depth comes first: B at -1 goes before A at 2 although A was made earlier, and the
// disabled C is left out.
TEST_F(CameraTest, AllCamerasAreTheEnabledOnesInDepthOrder) {
    Camera& a = makeCamera("A");
    Camera& b = makeCamera("B");
    Camera& c = makeCamera("C");
    a.depth = 2;
    b.depth = -1;
    c.setEnabled(false);
    std::vector<Camera*> all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &b);
    EXPECT_EQ(all[1], &a);
}

TEST_F(CameraTest, ScreenSizeStaysSane) {
    auto& rs = engine.system<RenderSystem>();
    EXPECT_EQ(rs.screenSize(), Vec2(1280, 720));
    // Neither a zero width nor a NaN height is kept; both become 1. The aspect divides width by
    // height, so either could otherwise spoil the rays, which the last check looks at.
    rs.setScreenSize(0, NAN);
    EXPECT_EQ(rs.screenSize(), Vec2(1, 1));
    Camera& cam = makeCamera();
    EXPECT_TRUE(std::isfinite(cam.ViewportPointToRay(Vec3(1, 1, 0)).direction.x));
}

}  // namespace
