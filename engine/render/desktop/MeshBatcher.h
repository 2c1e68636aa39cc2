#pragma once
// Sorts the visible MeshRenderers of a frame into batches that share a mesh, a
// texture, a grid of cells and a blend mode, so the renderer issues one instanced draw per batch
// however many objects a level holds. An object with a CharacterLook is drawn as
// its posed figure instead of its own renderers.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/desktop/PrimitiveMesh.h"

namespace vh::desktop {

// Per-instance vertex data, laid out as the mesh shader reads it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 normalColumns[3];  // the normal matrix (columns; w unused)
    glm::vec4 color;
    glm::vec4 extra{0};  // x: emission (glows unlit)
};

struct MeshBatch {
    PrimitiveType mesh = PrimitiveType::Box;
    MeshGrid grid;             // cells of a large box or plane (PrimitiveMesh::gridFor)
    std::string texture;       // empty: plain colour
    bool transparent = false;  // colour alpha below 1: blended after the opaque batches
    std::vector<MeshInstance> instances;
};

class MeshBatcher {
public:
    // Gathers every visible MeshRenderer of the engine; transparent batches come last.
    void gather(const Engine& engine);
    // Only the renderers whose layer is in the mask (a camera's culling mask).
    std::vector<const MeshBatch*> batchesFor(int cullingMask) const;
    // Orders each opaque batch's instances, and the opaque batches, nearest `eye` first.
    void sortFrontToBack(const Vec3& eye);
    const std::vector<MeshBatch>& batches() const { return batches_; }
    int rendererCount() const { return rendererCount_; }
    int figureCount() const { return figureCount_; }
    // Lights the figures carry (Vossa's lantern), in world space.
    const std::vector<Vec3>& carriedLamps() const { return carriedLamps_; }

private:
    std::vector<MeshBatch> batches_;
    std::vector<int> batchLayer_;
    int rendererCount_ = 0;
    int figureCount_ = 0;
    std::vector<Vec3> carriedLamps_;
};

}  // namespace vh::desktop
