/*
 * Checks the data the desktop renderer prepares before anything is drawn, so no window or OpenGL
 * context is opened here. The batching, camera and line tests fill a fresh Engine with components,
 * then run MeshBatcher::gather, CameraStack::choose or LineBuilder::build and inspect what comes
 * back. The mesh and texture tests call their generators directly, with no scene. Batches,
 * occluders and stillness are read from a MeshBatcher after gather, so a change to the scene shows
 * up at the next gather and not before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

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

// Puts one MeshRenderer on a new object and hands back the component, so a test can still disable
// it, scale it or move its object before gathering.
MeshRenderer& renderer(Engine& e, PrimitiveType type, Color c, const std::string& texture = "",
                       int layer = 0) {
    GameObject& g = e.createObject("r");
    g.layer = layer;
    auto& r = g.AddComponent<MeshRenderer>();
    r.mesh = type;
    r.color = c;
    r.texture = texture;
    return r;
}

// The counted renderers are the 1000 red ones, the half transparent box and the brick box: 1002.
// Zero alpha, a disabled component and an inactive object each keep a renderer out. The four
// batches are red boxes, red spheres, bricks and the transparent box.
TEST(MeshBatcher, AThousandObjectsOfAFewLooksMakeAFewBatchesOpaqueFirst) {
    Engine e;
    for (int i = 0; i < 1000; ++i)
        renderer(e, i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere, {1, 0, 0, 1});
    renderer(e, PrimitiveType::Box, {1, 1, 1, 0.5f});  // transparent
    renderer(e, PrimitiveType::Box, {1, 1, 1, 1}, "bricks");
    renderer(e, PrimitiveType::Box, {1, 1, 1, 0});  // invisible
    renderer(e, PrimitiveType::Box, {1, 1, 1, 1}).setEnabled(false);
    renderer(e, PrimitiveType::Box, {1, 1, 1, 1}).gameObject().SetActive(false);
    MeshBatcher b;
    b.gather(e);
    EXPECT_EQ(b.rendererCount(), 1002);
    ASSERT_EQ(b.batches().size(), 4u);
    // Blending mixes with what is already in the picture, so the transparent batch has to come
    // after the opaque ones.
    EXPECT_TRUE(b.batches().back().transparent);
    std::size_t instances = 0;
    for (const MeshBatch& batch : b.batches()) instances += batch.instances.size();
    EXPECT_EQ(instances, 1002u);
}

// The two boxes share mesh, colour and texture and differ in layer, yet they must land in separate
// batches, because a camera's mask accepts or refuses a whole batch. Mask -1 has all bits set and
// takes both, 1 << 8 takes the second, and its complement takes the first.
TEST(MeshBatcher, CullingMasksPickBatchesByLayerAndFlatObjectsKeepFiniteNormals) {
    Engine e;
    renderer(e, PrimitiveType::Box, {1, 1, 1, 1}, "", 0);
    MeshRenderer& minimapOnly = renderer(e, PrimitiveType::Box, {1, 1, 1, 1}, "", 8);
    // A scale of 0 along y has no inverse, so a plain inverse-transpose normal matrix would divide
    // by zero and hand infinities or NaN to the shader.
    minimapOnly.gameObject().transform().setLocalScale({1, 0, 1});
    MeshBatcher b;
    b.gather(e);
    EXPECT_EQ(b.batchesFor(-1).size(), 2u);
    ASSERT_EQ(b.batchesFor(1 << 8).size(), 1u);
    EXPECT_EQ(b.batchesFor(~(1 << 8)).size(), 1u);
    for (const glm::vec4& column : b.batchesFor(1 << 8)[0]->instances[0].normalColumns)
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(column[i]));
}

// A wall 8 x 2.8 x 0.2: its faces as tiles of at most 4 x 4 cells, facing outwards and
// covering the box's surface exactly; the wall itself is kept as an occluder.
TEST(MeshBatcher,
     LargeBoxesBecomeOutwardFaceTilesCoveringTheirSurfaceAndOccludeAcrossTheirThinAxis) {
    Engine e;
    MeshRenderer& wall = renderer(e, PrimitiveType::Box, {1, 1, 1, 1}, "wallpaper");
    wall.gameObject().transform().setLocalScale({8, 2.8f, 0.2f});
    wall.gameObject().transform().setLocalPosition({1, 1.4f, 3});
    renderer(e, PrimitiveType::Box, {1, 1, 1, 0.5f})
        .gameObject()
        .transform()
        .setLocalScale({4, 4, 4});  // see-through
    MeshBatcher b;
    b.gather(e);
    float area = 0;
    int tiles = 0;
    for (const MeshBatch& batch : b.batches()) {
        // The see-through cube is left out of the sums, since its faces would add to the wall's
        // area and tile count.
        if (batch.transparent) continue;
        ASSERT_TRUE(batch.face);
        EXPECT_LE(batch.grid.x, MeshBatcher::kTileCells);
        EXPECT_LE(batch.grid.y, MeshBatcher::kTileCells);
        for (const MeshInstance& t : batch.instances) {
            // Columns 0 and 1 of the model matrix are the tile's edges and column 2 points out of
            // the box. The face mesh lies at z = 0.5, as the PrimitiveMesh test checks, so the
            // tile's centre is the translation plus half of column 2.
            const glm::vec3 u(t.model[0]), v(t.model[1]),
                centre = glm::vec3(t.model[3]) + 0.5f * glm::vec3(t.model[2]);
            const glm::vec3 normal = glm::normalize(glm::vec3(t.normalColumns[2]));
            // The vector from the wall's centre to the tile's centre points outwards, so a normal
            // facing the right way has a positive dot product with it.
            EXPECT_GT(glm::dot(normal, centre - glm::vec3(1, 1.4f, 3)), 0)
                << "a tile faces into its box";
            // The normal must be at right angles to both edges. The absolute value accepts either
            // order of u and v.
            EXPECT_NEAR(std::abs(glm::dot(normal, glm::normalize(glm::cross(u, v)))), 1.0f, 1e-4f);
            area += glm::length(glm::cross(u, v));
            ++tiles;
        }
    }
    // The length of the cross product is a tile's area. The sum must be 2 * (22.4 + 1.6 + 0.56) =
    // 49.12: a gap between tiles makes it smaller, an overlap larger.
    EXPECT_NEAR(area, 2 * (8 * 2.8f + 8 * 0.2f + 2.8f * 0.2f), 1e-3f);
    EXPECT_EQ(tiles, 10);  // 2 x 2 on the broad faces, 2 x 2 on top and bottom, 1 x 2 on the ends
    // One occluder for two large boxes: the see-through one hides nothing behind it. The product
    // of the half sides, 4 * 1.4, holds whichever side is stored as U, and shows that the 0.2
    // thickness is the axis left out.
    ASSERT_EQ(b.occluders().size(), 1u);
    const Occluder& o = b.occluders()[0];
    EXPECT_NEAR(glm::length(o.halfU) * glm::length(o.halfV), 4 * 1.4f, 1e-4f);
    EXPECT_NEAR(glm::distance(o.centre, glm::vec3(1, 1.4f, 3)), 0, 1e-5f);
}

// Shadows of what stands still are drawn once: an object counts as still from the
// start, loses it when it moves and gets it back after it has rested; figures never do.
TEST(MeshBatcher, ObjectsAreStillUntilTheyMoveAndAgainAfterResting) {
    Engine e;
    MeshRenderer& door = renderer(e, PrimitiveType::Box, {1, 1, 1, 1});
    MeshBatcher b;
    // Each call gathers once and so counts as one frame. An extra call anywhere in this test would
    // shift the count of resting frames below.
    auto still = [&] {
        b.gather(e);
        return b.batches().at(0).instances.at(0).extra.w > 0;
    };
    EXPECT_TRUE(still());
    door.gameObject().transform().setLocalPosition({0.5f, 0, 0});
    EXPECT_FALSE(still());
    // The gather that sees the move comes first, then kStillFrames - 1 resting gathers that are
    // still refused. The next one, the kStillFrames-th at rest, makes the door still again.
    for (int i = 1; i < MeshBatcher::kStillFrames; ++i) EXPECT_FALSE(still()) << i;
    EXPECT_TRUE(still());
}

// The result is in drawing order. The camera at depth 2 fills the screen and would paint over the
// one at depth -1, so the lower one is dropped. The minimap covers a part and follows on top,
// while a rect of zero width has nothing to draw.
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
    // The checks rely on the vertex order: the first two vertices are the two sides of the ribbon
    // at its start, the last two its sides at the end.
    EXPECT_NEAR(glm::distance(v[0].position, v[1].position), 1.0f, 1e-4);    // start width
    EXPECT_NEAR(glm::distance(v[10].position, v[11].position), 3.0f, 1e-4);  // end width
    EXPECT_FLOAT_EQ(v[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(v[8].color.b, 1.0f);
    // Closing the loop adds a segment from the last point back to the first: 3 segments of 6
    // vertices make 18.
    line.loop = true;
    EXPECT_EQ(LineBuilder::build(e, {5, 10, 0}, -1).size(), 18u);
    EXPECT_TRUE(LineBuilder::build(e, {5, 10, 0}, 0).empty());  // layer 0 not in the mask
}

// Closed meshes must wind counter-clockwise seen from outside, or culling eats their fronts.
TEST(PrimitiveMesh, ClosedMeshesWindOutwardsAndFlatOnesFaceTheirNormal) {
    const PrimitiveType types[] = {PrimitiveType::Box,     PrimitiveType::Sphere,
                                   PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                   PrimitiveType::Plane,   PrimitiveType::Quad,
                                   PrimitiveType::Frustum};
    std::vector<std::pair<std::string, MeshData>> meshes;
    for (PrimitiveType t : types)
        for (MeshDetail d : {MeshDetail::Fine, MeshDetail::Coarse})
            meshes.emplace_back("mesh " + std::to_string(static_cast<int>(t)) +
                                    (d == MeshDetail::Coarse ? " coarse" : ""),
                                PrimitiveMesh::build(t, {2, 1, 4}, d));
    meshes.emplace_back("box face", PrimitiveMesh::boxFace({4, 2, 1}));
    for (const auto& [name, m] : meshes) {
        ASSERT_EQ(m.indices.size() % 3, 0u);
        int wrong = 0, degenerate = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const MeshVertex& a = m.vertices[m.indices[i]];
            const MeshVertex& b = m.vertices[m.indices[i + 1]];
            const MeshVertex& c = m.vertices[m.indices[i + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise. With
            // a = (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,1), which agrees with normals along
            // +z; swapping b and c turns it round and counts as wrong.
            const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            if (glm::length(n) < 1e-7f) {
                ++degenerate;  // the poles of round meshes
                continue;
            }
            if (glm::dot(n, a.normal + b.normal + c.normal) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << name;
        // Triangles without area have no direction to check, so they are skipped above. The limit
        // of a quarter keeps a mesh that has largely collapsed from passing that way.
        EXPECT_LE(degenerate, static_cast<int>(m.indices.size() / 3) / 4) << name;
    }
    const MeshData face = PrimitiveMesh::boxFace({4, 2, 1});
    EXPECT_EQ(face.indices.size(), 4u * 2u * 6u);
    for (const MeshVertex& v : face.vertices) EXPECT_FLOAT_EQ(v.position.z, 0.5f);
    EXPECT_LT(PrimitiveMesh::build(PrimitiveType::Sphere, {}, MeshDetail::Coarse).indices.size(),
              PrimitiveMesh::build(PrimitiveType::Sphere).indices.size() / 2);
}

TEST(ProceduralTexture, KnownNamesColoursAndPlaceholders) {
    for (const std::string& name : ProceduralTexture::names()) {
        const TexturePixels p = ProceduralTexture::generate(name);
        EXPECT_TRUE(p.known) << name;
        EXPECT_EQ(p.rgba.size(), static_cast<std::size_t>(p.width * p.height));
    }
    const TexturePixels red = ProceduralTexture::generate("#ff0000");
    // Red sits in the lowest byte and alpha in the highest, so opaque red reads 0xff0000ff. The
    // ring check below shifts by 24 to get at alpha alone.
    EXPECT_EQ(red.at(5, 5), 0xff0000ffu);
    const TexturePixels odd = ProceduralTexture::generate("no such picture");
    EXPECT_FALSE(odd.known);
    EXPECT_NE(odd.at(0, 0), odd.at(ProceduralTexture::kSize / 8, 0));  // still a visible pattern
    const TexturePixels ring = ProceduralTexture::generate("ring");
    EXPECT_EQ(ring.at(ProceduralTexture::kSize / 2, ProceduralTexture::kSize / 2) >> 24,
              0u);  // hollow middle
}

}  // namespace
}  // namespace vh::desktop
