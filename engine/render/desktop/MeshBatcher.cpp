#include "engine/render/desktop/MeshBatcher.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vh::desktop {

void MeshBatcher::gather(const Engine& engine) {
    batches_.clear();
    batchLayer_.clear();
    rendererCount_ = 0;
    // (transparent, layer, mesh, texture) -> batch; the map keeps opaque batches first.
    std::map<std::tuple<bool, int, int, std::string>, std::size_t> index;
    for (const auto& object : engine.objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            auto* r = dynamic_cast<const MeshRenderer*>(component.get());
            if (!r || !r->isVisible()) continue;
            const Color c = r->drawColor();
            if (c.a <= 0) continue;
            const bool transparent = c.a < 1;
            const int layer = std::clamp(object->layer, 0, 31);
            auto key = std::make_tuple(transparent, layer, static_cast<int>(r->mesh), r->drawTexture());
            auto [it, added] = index.try_emplace(key, batches_.size());
            if (added) {
                MeshBatch b;
                b.mesh = r->mesh;
                b.texture = std::get<3>(key);
                b.transparent = transparent;
                batches_.push_back(std::move(b));
                batchLayer_.push_back(layer);
            }
            MeshInstance inst;
            inst.model = object->transform().localToWorld();
            const glm::mat3 linear(inst.model);
            // A flattened object (a zero scale) has no inverse: its own axes light it well enough.
            const bool invertible = std::abs(glm::determinant(linear)) > 1e-12f;
            const glm::mat3 normal = invertible ? glm::transpose(glm::inverse(linear)) : linear;
            for (int i = 0; i < 3; ++i) inst.normalColumns[i] = glm::vec4(normal[i], 0);
            inst.color = glm::vec4(c.r, c.g, c.b, c.a);
            batches_[it->second].instances.push_back(inst);
            ++rendererCount_;
        }
    }
    // Opaque first, then transparent, keeping the map's grouping.
    std::vector<std::size_t> order;
    for (auto& [key, i] : index) order.push_back(i);
    std::vector<MeshBatch> sorted;
    std::vector<int> layers;
    for (std::size_t i : order) {
        sorted.push_back(std::move(batches_[i]));
        layers.push_back(batchLayer_[i]);
    }
    batches_ = std::move(sorted);
    batchLayer_ = std::move(layers);
}

std::vector<const MeshBatch*> MeshBatcher::batchesFor(int cullingMask) const {
    std::vector<const MeshBatch*> out;
    const auto mask = static_cast<unsigned>(cullingMask);
    for (std::size_t i = 0; i < batches_.size(); ++i)
        if (mask & (1u << static_cast<unsigned>(batchLayer_[i]))) out.push_back(&batches_[i]);
    return out;
}

}  // namespace vh::desktop
