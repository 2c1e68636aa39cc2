#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/desktop/CameraStack.h"
#include "engine/render/desktop/LineBuilder.h"
#include "engine/render/desktop/MeshBatcher.h"
#include "engine/render/desktop/PrimitiveMesh.h"
#include "engine/render/desktop/ProceduralTexture.h"

namespace vh::desktop {
namespace {

MeshRenderer& renderer(Engine& e, PrimitiveType type, Color c, const std::string& texture = "", int layer = 0) {
    GameObject& g = e.createObject("r");
    g.layer = layer;
    auto& r = g.AddComponent<MeshRenderer>();
    r.mesh = type;
    r.color = c;
    r.texture = texture;
    return r;
}

TEST(MeshBatcher, AThousandObjectsOfAFewLooksMakeAFewBatchesOpaqueFirst) {
    Engine e;
    for (int i = 0; i < 1000; ++i) renderer(e, i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere, {1, 0, 0, 1});
    renderer(e, PrimitiveType::Box, {1, 1, 1, 0.5f});            // transparent
    renderer(e, PrimitiveType::Box, {1, 1, 1, 1}, "bricks");
    renderer(e, PrimitiveType::Box, {1, 1, 1, 0});                // invisible
    renderer(e, PrimitiveType::Box, {1, 1, 1, 1}).setEnabled(false);
    renderer(e, PrimitiveType::Box, {1, 1, 1, 1}).gameObject().SetActive(false);
    MeshBatcher b;
    b.gather(e);
    EXPECT_EQ(b.rendererCount(), 1002);
    ASSERT_EQ(b.batches().size(), 4u);
    EXPECT_TRUE(b.batches().back().transparent);
    std::size_t instances = 0;
    for (const MeshBatch& batch : b.batches()) instances += batch.instances.size();
    EXPECT_EQ(instances, 1002u);
}

TEST(MeshBatcher, CullingMasksPickBatchesByLayerAndFlatObjectsKeepFiniteNormals) {
    Engine e;
    renderer(e, PrimitiveType::Box, {1, 1, 1, 1}, "", 0);
    MeshRenderer& minimapOnly = renderer(e, PrimitiveType::Box, {1, 1, 1, 1}, "", 8);
    minimapOnly.gameObject().transform().setLocalScale({1, 0, 1});
    MeshBatcher b;
    b.gather(e);
    EXPECT_EQ(b.batchesFor(-1).size(), 2u);
    ASSERT_EQ(b.batchesFor(1 << 8).size(), 1u);
    EXPECT_EQ(b.batchesFor(~(1 << 8)).size(), 1u);
    for (const glm::vec4& column : b.batchesFor(1 << 8)[0]->instances[0].normalColumns)
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(column[i]));
}

TEST(CameraStack, HighestFullScreenCameraThenThePartialOnesOverIt) {
    Engine e;
    auto cam = [&](float depth, ViewportRect rect) -> Camera* {
        auto& c = e.createObject("cam").AddComponent<Camera>();
        c.depth = depth;
        c.rect = rect;
        return &c;
    };
    Camera* low = cam(-1, {});
    Camera* high = cam(2, {});
    Camera* minimap = cam(5, {0.7f, 0.7f, 0.3f, 0.3f});
    Camera* empty = cam(6, {0.1f, 0.1f, 0, 0.2f});
    const auto chosen = CameraStack::choose({low, high, minimap, empty});
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], high);
    EXPECT_EQ(chosen[1], minimap);
    EXPECT_TRUE(CameraStack::choose({}).empty());
}

TEST(LineBuilder, RibbonsFaceTheCameraWithWidthAndColourRunningToTheEnd) {
    Engine e;
    auto& line = e.createObject("line").AddComponent<LineRenderer>();
    line.positions = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    line.startWidth = 1;
    line.endWidth = 3;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    const auto v = LineBuilder::build(e, {5, 10, 0}, -1);
    ASSERT_EQ(v.size(), 12u);  // two segments, two triangles each
    EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 1.0f, 1e-4);   // start width
    EXPECT_NEAR(glm::distance(v[10].position, v[11].position), 3.0f, 1e-4);  // end width
    EXPECT_FLOAT_EQ(v[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(v[8].color.b, 1.0f);
    line.loop = true;
    EXPECT_EQ(LineBuilder::build(e, {5, 10, 0}, -1).size(), 18u);
    EXPECT_TRUE(LineBuilder::build(e, {5, 10, 0}, 0).empty());  // layer 0 not in the mask
}

// Closed meshes must wind counter-clockwise seen from outside, or culling eats their fronts.
TEST(PrimitiveMesh, ClosedMeshesWindOutwardsAndFlatOnesFaceTheirNormal) {
    const PrimitiveType types[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad,
                                   PrimitiveType::Frustum};
    for (PrimitiveType t : types) {
        const MeshData m = PrimitiveMesh::build(t);
        ASSERT_EQ(m.indices.size() % 3, 0u);
        int wrong = 0, degenerate = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& c = m.vertices[m.indices[i + 2]];
            const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(n) < 1e-7f) {
                ++degenerate;  // the poles of round meshes
                continue;
            }
            if (glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "mesh " << static_cast<int>(t);
        EXPECT_LE(degenerate, static_cast<int>(m.indices.size() / 3) / 4);
    }
}

TEST(ProceduralTexture, KnownNamesColoursAndPlaceholders) {
    for (const std::string& name : ProceduralTexture::names()) {
        const TexturePixels p = ProceduralTexture::generate(name);
        EXPECT_TRUE(p.known) << name;
        EXPECT_EQ(p.rgba.size(), static_cast<std::size_t>(p.width * p.height));
    }
    const TexturePixels red = ProceduralTexture::generate("#ff0000");
    EXPECT_EQ(red.at(5, 5), 0xff0000ffu);
    const TexturePixels odd = ProceduralTexture::generate("no such picture");
    EXPECT_FALSE(odd.known);
    EXPECT_NE(odd.at(0, 0), odd.at(ProceduralTexture::kSize / 8, 0));  // still a visible pattern
    const TexturePixels ring = ProceduralTexture::generate("ring");
    EXPECT_EQ(ring.at(ProceduralTexture::kSize / 2, ProceduralTexture::kSize / 2) >> 24, 0u);  // hollow middle
}

}  // namespace
}  // namespace vh::desktop
