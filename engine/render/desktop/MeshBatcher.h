#pragma once
// Sorts the visible MeshRenderers of a frame into batches that share a mesh, a
// texture, a grid of cells and a blend mode, so the renderer issues one instanced draw per batch
// however many objects a level holds. An object with a CharacterLook is drawn as
// its posed figure instead of its own renderers. A box large enough to be cut into
// cells is split into tiles of its faces (PrimitiveMesh::boxFace), so a camera draws
// only the tiles in its view and facing it; large opaque boxes are also kept as
// occluders, what a camera behind a wall need not draw.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/desktop/PrimitiveMesh.h"

namespace vh::desktop {

// Per-instance vertex data, laid out as the mesh shader reads it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 normalColumns[3];  // the normal matrix (columns; w unused)
    glm::vec4 color;
    glm::vec4 extra{0};  // x: emission (glows unlit); z: 1 on a figure; w: 1 when its object has
                         // stood still a while
};

struct MeshBatch {
    PrimitiveType mesh = PrimitiveType::Box;
    MeshGrid grid;      // cells of a large box or plane (PrimitiveMesh::gridFor), or of a face tile
    bool face = false;  // tiles of box faces: the unit box's +z face, placed by each instance
    std::string texture;       // empty: plain colour
    bool transparent = false;  // colour alpha below 1: blended after the opaque batches
    std::vector<MeshInstance> instances;
};

// A rectangle inside a large opaque box (across its thinnest axis): what lies wholly
// behind it, seen from a camera, is hidden.
struct Occluder {
    glm::vec3 centre, halfU, halfV;  // the rectangle: centre ± halfU ± halfV
    int layer = 0;
};

class MeshBatcher {
public:
    // Faces of large boxes are cut into tiles of at most this many cells a side.
    static constexpr int kTileCells = 4;
    // Frames a moved object keeps its place before it counts as still again (a door that has
    // closed).
    static constexpr int kStillFrames = 8;

    // Gathers every visible MeshRenderer of the engine; transparent batches come last.
    void gather(const Engine& engine);
    // Only the renderers whose layer is in the mask (a camera's culling mask).
    std::vector<const MeshBatch*> batchesFor(int cullingMask) const;
    // Orders each opaque batch's instances, and the opaque batches, nearest `eye` first.
    void sortFrontToBack(const Vec3& eye);
    const std::vector<MeshBatch>& batches() const { return batches_; }
    const std::vector<Occluder>& occluders() const { return occluders_; }
    int rendererCount() const { return rendererCount_; }
    int figureCount() const { return figureCount_; }
    // Lights the figures carry (Vossa's lantern), in world space.
    const std::vector<Vec3>& carriedLamps() const { return carriedLamps_; }
    // The visible LineRenderers, each with its object's layer.
    const std::vector<std::pair<const LineRenderer*, int>>& lines() const { return lines_; }

private:
    std::vector<MeshBatch> batches_;
    std::vector<int> batchLayer_;
    int rendererCount_ = 0;
    int figureCount_ = 0;
    std::vector<Vec3> carriedLamps_;
    std::vector<std::pair<const LineRenderer*, int>> lines_;
    std::vector<Occluder> occluders_;
    // Where each object was and for how many frames it has stayed (figures never stay:
    // they breathe).
    struct Stay {
        glm::mat4 model{0};
        int frames = 0;
        long seen = 0;
    };
    std::unordered_map<const GameObject*, Stay> stays_;
    std::vector<std::pair<float, std::size_t>> order_;  // sortFrontToBack's scratch
    std::vector<MeshInstance> sorted_;
    long frame_ = 0;
    bool stayed(const GameObject& object, const glm::mat4& model);
};

}  // namespace vh::desktop
