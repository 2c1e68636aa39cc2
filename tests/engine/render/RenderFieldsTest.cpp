/*
 * Sets component fields from JSON values and checks the typed members they land in, for a camera,
 * a mesh, a light and the two animation components. Each write returns false and fills a reason
 * when it fails, and the asserts print that reason.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene_data/FieldAccess.h"

using namespace vh;
using nlohmann::json;

namespace {

// The fields as scene files write them, through the scene loader's own field access.
TEST(RenderAndAnimFields, ReadAndWriteInFileForm) {
    Engine engine;
    GameObject& o = engine.createObject("Thing");
    Camera& cam = o.AddComponent<Camera>();
    MeshRenderer& mesh = o.AddComponent<MeshRenderer>();
    Light& light = o.AddComponent<Light>();
    Animation& clips = o.AddComponent<Animation>();
    Animator& animator = o.AddComponent<Animator>();
    std::string why;

    // Three numbers are enough for a colour; alpha is filled in as 1.
    ASSERT_TRUE(FieldAccess::set(cam, "backgroundColor", json::array({1, 0, 0}), why)) << why;
    EXPECT_EQ(cam.backgroundColor, (Color{1, 0, 0, 1}));
    ASSERT_TRUE(FieldAccess::set(cam, "rect", json::array({0, 0, 0.5, 1}), why)) << why;
    EXPECT_FLOAT_EQ(cam.rect.width, 0.5f);
    // Nothing has set this field, so the read returns the default of 60.
    EXPECT_EQ(*FieldAccess::get(cam, "fieldOfView"), json(60.0));

    // Enum fields are written by the name of their value, not by number.
    ASSERT_TRUE(FieldAccess::set(mesh, "mesh", "Capsule", why)) << why;
    EXPECT_EQ(mesh.mesh, PrimitiveType::Capsule);
    ASSERT_TRUE(FieldAccess::set(mesh, "color", json::array({0.5, 0.5, 0.5, 0.25}), why)) << why;
    EXPECT_FLOAT_EQ(mesh.color.a, 0.25f);
    // Reading a colour back gives all four channels, alpha included.
    EXPECT_EQ(FieldAccess::get(mesh, "color")->size(), 4u);

    ASSERT_TRUE(FieldAccess::set(light, "type", "Spot", why)) << why;
    EXPECT_EQ(light.type, LightType::Spot);

    // The three lists run in parallel and are matched by index: "walk" is entry 0, so it takes
    // length 0.5 and loop true. All three are set before Play, which looks the clip up by name.
    ASSERT_TRUE(FieldAccess::set(clips, "clips", json::array({"walk", "idle"}), why)) << why;
    ASSERT_TRUE(FieldAccess::set(clips, "lengths", json::array({0.5, 1}), why)) << why;
    ASSERT_TRUE(FieldAccess::set(clips, "loops", json::array({true, true}), why)) << why;
    EXPECT_TRUE(clips.Play("walk"));
    EXPECT_FLOAT_EQ(clips.clipLength("walk"), 0.5f);

    ASSERT_TRUE(FieldAccess::set(animator, "updateMode", "UnscaledTime", why)) << why;
    EXPECT_EQ(animator.updateMode, AnimatorUpdateMode::UnscaledTime);
}

}  // namespace
