#pragma once
// Vertex data of the primitive meshes, in the object's local space:
//   Box       1 x 1 x 1, centred
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along y (caps included), as the capsule collider
//   Cylinder  diameter 1, height 2 along y
//   Plane     10 x 10 on x/z facing +y
//   Quad      1 x 1 on x/y facing -z (towards a camera in front of it)
//   Frustum   height 2 along y, diameter 1 at the bottom and 0.5 at the top
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace vh::desktop {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise from outside
};

// Cells along each local axis of a box or a plane: lamps light the vertices, so a
// large face is cut into cells about a lamp's smooth falloff can follow.
struct MeshGrid {
    int x = 1, y = 1, z = 1;
    bool operator==(const MeshGrid&) const = default;
    auto operator<=>(const MeshGrid&) const = default;
};

// Round meshes come in two levels of detail: the coarse one for what is small on screen.
enum class MeshDetail { Fine, Coarse };

class PrimitiveMesh {
public:
    static MeshData build(PrimitiveType type, MeshGrid grid = {},
                          MeshDetail detail = MeshDetail::Fine);
    // The +z face of the unit box (1 x 1 at z = 0.5, facing +z) cut into grid.x x grid.y
    // cells: large boxes are drawn as tiles of their faces, so the hidden ones are left out.
    static MeshData boxFace(MeshGrid grid);
    static bool round(PrimitiveType type);
    // The cells for a box or plane of this world size (powers of two, so few meshes).
    static MeshGrid gridFor(PrimitiveType type, Vec3 worldSize);
};

}  // namespace vh::desktop
