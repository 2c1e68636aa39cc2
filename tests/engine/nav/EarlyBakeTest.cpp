// A scene read from a file bakes its navigation mesh from the shapes its file
// says its colliders will have, while its objects are made: the load takes that
// mesh only when the built scene has exactly those shapes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene_data/JsonSceneSource.h"

namespace vh::test {

// Moves its object a few units as it wakes: the file's word on where that
// object's collider stands is then wrong.
class ShiftOnAwake : public Component {
    VH_COMPONENT(ShiftOnAwake)
public:
    float by = 0;
    void describe(Fields& f) override { f.field("by", by); }
    void Awake() override {
        transform().setLocalPosition(transform().localPosition() + Vec3(by, 0, 0));
    }
};

}  // namespace vh::test

using vh::test::ShiftOnAwake;
VH_REGISTER_COMPONENT(ShiftOnAwake) {}

namespace vh {
namespace {

// A floor with a wall across it under a turned and stretched parent, and every
// kind of collider the mesh leaves out: under a body, a trigger, switched off,
// on an object that is off. `extra` goes into the wall's components.
std::string yard(const std::string& extra) {
    return R"({"objects": [
  {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [24, 1, 24]}]},
  {"name": "Walls", "transform": {"position": [0.5, 0, 0.25], "rotation": {"euler": [0, 90, 0]},
                                  "scale": [2, 1, 1]},
   "children": [
     {"name": "Wall", "transform": {"position": [0, 1.5, 0.1], "rotation": {"euler": [0, 5, 0]}},
      "components": [{"type": "BoxCollider", "size": [6.5, 3, 1], "center": [0, 0, 0.2]})" +
           extra + R"(]}]},
  {"name": "Cart", "transform": {"position": [-6, 0.5, 6]},
   "components": [{"type": "Rigidbody", "isKinematic": true}],
   "children": [{"name": "Crate", "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]}]},
  {"name": "Gate", "transform": {"position": [6, 1, 6]},
   "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]},
  {"name": "Stored", "active": false, "transform": {"position": [6, 1, -6]},
   "components": [{"type": "BoxCollider", "size": [2, 2, 2]}]},
  {"name": "Switched", "transform": {"position": [-6, 1, -6]},
   "components": [{"type": "BoxCollider", "enabled": false, "size": [2, 2, 2]}]},
  {"name": "Walker", "transform": {"position": [-8, 0, 0]}, "components": [{"type": "NavMeshAgent"}]}
]})";
}

// Bit for bit: the tiles Detour holds.
bool sameMesh(const dtNavMesh& a, const dtNavMesh& b) {
    if (a.getMaxTiles() != b.getMaxTiles()) return false;
    for (int i = 0; i < a.getMaxTiles(); ++i) {
        const dtMeshTile* ta = a.getTile(i);
        const dtMeshTile* tb = b.getTile(i);
        if (ta->dataSize != tb->dataSize ||
            (ta->dataSize > 0 &&
             std::memcmp(ta->data, tb->data, static_cast<std::size_t>(ta->dataSize)) != 0))
            return false;
    }
    return true;
}

class EarlyBake : public ::testing::Test {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("vh-early-bake-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine engine;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        engine.scenes().setSource(std::make_shared<JsonSceneSource>(dir));
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / (name + ".json")) << text;
    }

    // The mesh a build from the physics world's shapes now gives.
    std::unique_ptr<NavMeshData> builtNow() {
        std::string error;
        return NavMeshData::build(engine.system<PhysicsWorld>().staticSolidGeometry(),
                                  engine.system<NavMeshWorld>().settings, error);
    }
};

TEST_F(EarlyBake, TheLoadTakesTheBakeBegunFromTheFileWhenTheShapesAgree) {
    write("Yard", yard(""));
    ASSERT_TRUE(engine.scenes().loadNow(engine, "Yard"));
    NavMeshWorld& nav = engine.system<NavMeshWorld>();
    EXPECT_EQ(nav.discardedBuildCount(), 0) << "the file's shapes are the built scene's";
    EXPECT_EQ(nav.buildCount(), 1);
    ASSERT_NE(nav.current(), nullptr);
    const auto now = builtNow();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(sameMesh(nav.current()->detourMesh(), now->detourMesh()));
    // Loaded again: the layout is cached, nothing is baked early or late.
    ASSERT_TRUE(engine.scenes().loadNow(engine, "Yard"));
    EXPECT_EQ(nav.buildCount(), 1);
    EXPECT_EQ(nav.discardedBuildCount(), 0);
}

TEST_F(EarlyBake, AColliderMovedAsItWokeIsBakedWhereItStands) {
    write("Moved", yard(R"(, {"type": "ShiftOnAwake", "by": 3})"));
    ASSERT_TRUE(engine.scenes().loadNow(engine, "Moved"));
    NavMeshWorld& nav = engine.system<NavMeshWorld>();
    EXPECT_EQ(nav.discardedBuildCount(), 1);
    EXPECT_EQ(nav.buildCount(), 1);
    EXPECT_EQ(nav.frameBuildCount(), 0);
    ASSERT_NE(nav.current(), nullptr);
    const auto now = builtNow();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(sameMesh(nav.current()->detourMesh(), now->detourMesh()));
}

TEST_F(EarlyBake, ASceneWithoutAgentsLeavesTheNavigationWorldUnmade) {
    write("Bare", R"({"objects": [{"name": "Floor", "components": [
        {"type": "BoxCollider", "size": [10, 1, 10]}]}]})");
    ASSERT_TRUE(engine.scenes().loadNow(engine, "Bare"));
    EXPECT_EQ(engine.findSystem<NavMeshWorld>(), nullptr);
    // Asked for later, it builds as it always has.
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Vec3(0, 1, 0), hit, 2));
    EXPECT_EQ(engine.system<NavMeshWorld>().discardedBuildCount(), 0);
}

}  // namespace
}  // namespace vh
