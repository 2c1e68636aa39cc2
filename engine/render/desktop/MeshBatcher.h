#pragma once
// Sorts the visible MeshRenderers of a frame into batches that share a mesh, a
// texture and a blend mode, so the renderer issues one instanced draw per batch
// however many objects a level holds.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace vh::desktop {

// Per-instance vertex data, laid out as the mesh shader reads it.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 normalColumns[3];  // the normal matrix (columns; w unused)
    glm::vec4 color;
};

struct MeshBatch {
    PrimitiveType mesh = PrimitiveType::Box;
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
    const std::vector<MeshBatch>& batches() const { return batches_; }
    int rendererCount() const { return rendererCount_; }

private:
    std::vector<MeshBatch> batches_;
    std::vector<int> batchLayer_;
    int rendererCount_ = 0;
};

}  // namespace vh::desktop
