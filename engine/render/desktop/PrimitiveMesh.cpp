/*
 * Generates the vertices and triangle indices of the built-in shapes. Flat faces come from a
 * subdivided grid, round sides from a profile turned around y, and caps from triangle fans. The
 * helpers append to one MeshData and offset their indices by the vertices already there, so a
 * shape can be put together from several calls. The grid affects only boxes and planes, the detail
 * only round shapes.
 */
#include "engine/render/desktop/PrimitiveMesh.h"

#include <cmath>

namespace vh::desktop {
namespace {

// Low-poly on purpose: a figure is some sixty parts, and vertices cost a software
// rasteriser dearly; the coarse detail is for parts a few pixels across.
struct Detail {
    // Slices go around the y axis and stacks from top to bottom; cylinders and frustums use the
    // slices alone.
    int slices, stacks;
};
constexpr Detail kFine{14, 8}, kCoarse{8, 4};

// The caller must pass right x up along the normal, or the triangles wind the wrong way. Texture v
// is 0 at the top edge, hence 1 at the origin.
void addQuad(MeshData& m, Vec3 origin, Vec3 right, Vec3 up, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({origin, normal, {0, 1}});
    m.vertices.push_back({origin + right, normal, {1, 1}});
    m.vertices.push_back({origin + right + up, normal, {1, 0}});
    m.vertices.push_back({origin + up, normal, {0, 0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A face of nu x nv quads sharing their vertices.
void addGrid(MeshData& m, Vec3 origin, Vec3 right, Vec3 up, Vec3 normal, int nu, int nv) {
    // Indices count from here, so faces added earlier keep theirs.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // One more vertex than cells each way: 4 x 4 cells take 25 vertices and 32 triangles. Both
    // counts must be at least 1, since they are divisors below.
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            const float u = static_cast<float>(i) / nu, v = static_cast<float>(j) / nv;
            m.vertices.push_back({origin + right * u + up * v, normal, {u, 1 - v}});
        }
    const auto row = static_cast<std::uint32_t>(nu + 1);
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            // Lower left corner of the cell; adding row moves one step along up.
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
        }
}

MeshData box(MeshGrid g) {
    MeshData m;
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // right x up = the face's normal, so each face winds counter-clockwise from outside
    addGrid(m, {-0.5f, -0.5f, 0.5f}, x, y, z, g.x, g.y);
    // Faces share no vertices even where they meet, so each keeps its own flat normal and its own
    // 0..1 texture range.
    addGrid(m, {0.5f, -0.5f, -0.5f}, -x, y, -z, g.x, g.y);
    addGrid(m, {0.5f, -0.5f, 0.5f}, -z, y, x, g.z, g.y);
    addGrid(m, {-0.5f, -0.5f, -0.5f}, z, y, -x, g.z, g.y);
    addGrid(m, {-0.5f, 0.5f, 0.5f}, x, -z, y, g.x, g.z);
    addGrid(m, {-0.5f, -0.5f, -0.5f}, x, z, -y, g.x, g.z);
    return m;
}

// A surface of revolution around y: profile points (radius, height, normal in the r/y plane).
struct ProfilePoint {
    // Texture v along the profile, 0 at the top and 1 at the bottom in the shapes built here.
    float radius, height, normalR, normalY, v;
};

// Places one ring of vertices per profile point and joins neighbouring rings with two triangles
// per slice. At a pole the ring has shrunk to a point, so one triangle of each pair has no area.
void revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int slices) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= slices; ++s) {
            // The last vertex of a ring repeats the first one's position but has u = 1 instead of
            // 0; sharing them would squeeze the whole texture backwards into the last slice.
            const float a = 2 * vmath::kPi * static_cast<float>(s) / slices;
            const float c = std::cos(a), sn = std::sin(a);
            m.vertices.push_back({{p.radius * c, p.height, p.radius * sn},
                                  glm::normalize(Vec3(p.normalR * c, p.normalY, p.normalR * sn)),
                                  {static_cast<float>(s) / slices, p.v}});
        }
    const auto ring = static_cast<std::uint32_t>(slices + 1);
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
            const std::uint32_t a = base + i * ring + s, b = a + ring;
            // profile runs from top to bottom, so this winding faces outwards
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
}

// Runs from the pole to the equator for the top and from the equator to the pole for the bottom,
// so the two can be joined in order. Needs at least 2 stacks, as half is a divisor.
std::vector<ProfilePoint> hemisphere(float radius, float centreY, bool top, int stacks) {
    std::vector<ProfilePoint> out;
    const int half = stacks / 2;  // whole stacks to each hemisphere
    for (int i = 0; i <= half; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(half);
        const float phi = top ? (vmath::kPi / 2) * t : vmath::kPi / 2 + (vmath::kPi / 2) * t;
        const float nr = std::sin(phi), ny = std::cos(phi);
        // The normal ignores centreY: moving the centre doesn't turn the surface.
        out.push_back({radius * nr, centreY + radius * ny, nr, ny, 0});
    }
    return out;
}

MeshData sphere(Detail d) {
    MeshData m;
    const int stacks = d.stacks;
    std::vector<ProfilePoint> p;
    for (int i = 0; i <= stacks; ++i) {
        const float phi = vmath::kPi * static_cast<float>(i) / stacks;
        p.push_back({0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi),
                     static_cast<float>(i) / stacks});
    }
    revolve(m, p, d.slices);
    return m;
}

MeshData capsule(Detail d) {
    MeshData m;
    // Both halves keep their equator ring, at y = 0.5 and y = -0.5, and the band revolve puts
    // between them is the straight wall. With 8 stacks that makes 5 + 5 = 10 rings.
    std::vector<ProfilePoint> p = hemisphere(0.5f, 0.5f, true, d.stacks);
    std::vector<ProfilePoint> bottom = hemisphere(0.5f, -0.5f, false, d.stacks);
    p.insert(p.end(), bottom.begin(), bottom.end());
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i].v = static_cast<float>(i) / static_cast<float>(p.size() - 1);
    revolve(m, p, d.slices);
    return m;
}

// A fan with its own vertices, so the cap's vertical normals don't blend with the side's and the
// rim stays a hard edge.
void disc(MeshData& m, float y, float ny, int slices, float radius = 0.5f) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= slices; ++s) {
        const float a = 2 * vmath::kPi * static_cast<float>(s) / slices;
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              {0, ny, 0},
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
        const std::uint32_t a = centre + 1 + s;
        // The rim runs from +x towards +z, which is clockwise seen from above, so the upper cap
        // reverses the order.
        if (ny > 0)
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
}

MeshData cylinder(Detail d) {
    MeshData m;
    revolve(m, {{0.5f, 1, 1, 0, 0}, {0.5f, -1, 1, 0, 1}}, d.slices);
    disc(m, 1, 1, d.slices);
    disc(m, -1, -1, d.slices);
    return m;
}

// Narrower at the top: skirts, lamp shades, horns.
MeshData frustum(Detail d) {
    MeshData m;
    const float top = 0.25f, bottom = 0.5f;
    // Perpendicular to the slanted side: the radius grows by 0.25 over a height of 2, giving about
    // (0.99, 0.12), tilted slightly upwards.
    const Vec2 n = glm::normalize(Vec2(2, bottom - top));
    revolve(m, {{top, 1, n.x, n.y, 0}, {bottom, -1, n.x, n.y, 1}}, d.slices);
    disc(m, 1, 1, d.slices, top);
    disc(m, -1, -1, d.slices, bottom);
    return m;
}

MeshData plane(MeshGrid g) {
    MeshData m;
    addGrid(m, {-5, 0, 5}, {10, 0, 0}, {0, 0, -10}, {0, 1, 0}, g.x, g.z);
    return m;
}

// Cells of about a metre, at most 16 along an axis.
int cellsAlong(float metres) {
    // 5 metres goes 1, 2, 4, 8 and stops at cells of 0.625; 20 metres stops at the limit of 16
    // with cells of 1.25. A size of zero still gets one cell.
    int n = 1;
    while (n < 16 && metres / static_cast<float>(n) > 1.0f) n *= 2;
    return n;
}

MeshData quad() {
    MeshData m;
    addQuad(m, {0.5f, -0.5f, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}

}  // namespace

MeshGrid PrimitiveMesh::gridFor(PrimitiveType type, Vec3 size) {
    if (type == PrimitiveType::Box)
        return {cellsAlong(size.x), cellsAlong(size.y), cellsAlong(size.z)};
    // The plane mesh is 10 units wide, so a scale of 2 is measured as 20 metres.
    if (type == PrimitiveType::Plane) return {cellsAlong(size.x * 10), 1, cellsAlong(size.z * 10)};
    return {};
}

MeshData PrimitiveMesh::build(PrimitiveType type, MeshGrid grid, MeshDetail detail) {
    const Detail d = detail == MeshDetail::Coarse ? kCoarse : kFine;
    switch (type) {
        case PrimitiveType::Box:
            return box(grid);
        case PrimitiveType::Sphere:
            return sphere(d);
        case PrimitiveType::Capsule:
            return capsule(d);
        case PrimitiveType::Cylinder:
            return cylinder(d);
        case PrimitiveType::Plane:
            return plane(grid);
        case PrimitiveType::Quad:
            return quad();
        case PrimitiveType::Frustum:
            return frustum(d);
    }
    // Reached only by a value outside the enumerators above.
    return box(grid);
}

MeshData PrimitiveMesh::boxFace(MeshGrid grid) {
    MeshData m;
    // Same corner and axes as the first face in box(), so a tile takes the same winding and
    // texture direction.
    addGrid(m, {-0.5f, -0.5f, 0.5f}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, grid.x, grid.y);
    return m;
}

// These are the shapes for which build reads the detail; for the others both levels give the same
// mesh.
bool PrimitiveMesh::round(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
           type == PrimitiveType::Cylinder || type == PrimitiveType::Frustum;
}

}  // namespace vh::desktop
