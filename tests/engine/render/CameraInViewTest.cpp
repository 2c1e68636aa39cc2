// Which camera the player sees the world through: the full-screen camera drawn
// last. Corner views (a minimap) and cameras switched off never count.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace vh {
namespace {

class InView : public ::testing::Test {
protected:
    Engine engine;
    Camera& camera(const char* name, float depth) {
        Camera& c = engine.createObject(name).AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
};

TEST_F(InView, TheFullScreenCameraDrawnLastIsInView) {
    EXPECT_EQ(Camera::inView(), nullptr);
    Camera& player = camera("Player", 0);
    Camera& rig = camera("Rig", 0.5f);
    Camera& minimap = camera("Minimap", 3);
    minimap.rect = ViewportRect{0.01f, 0.62f, 0.22f, 0.36f};
    EXPECT_EQ(Camera::inView(), &rig);
    rig.setEnabled(false);
    EXPECT_EQ(Camera::inView(), &player);
    rig.setEnabled(true);
    Camera& night = camera("Night", 0.5f);
    EXPECT_EQ(Camera::inView(), &night) << "of equal depth, the later one draws over";
    night.gameObject().SetActive(false);
    EXPECT_EQ(Camera::inView(), &rig);
}

}  // namespace
}  // namespace vh
