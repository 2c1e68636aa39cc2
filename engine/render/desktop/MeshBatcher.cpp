/*
 * Gathers what the engine shows into batches of instances that share mesh, grid, texture, layer
 * and transparency, and collects lines, carried lamps and occluders on the way. gather() rebuilds
 * this each frame; sorting by distance may follow, and a camera then picks batches by its mask.
 * batches_ and batchLayer_ run in parallel, so whatever reorders one must reorder the other. Only
 * the record of how long objects have stayed put lasts from one frame to the next.
 */
#include "engine/render/desktop/MeshBatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtx/norm.hpp>
#include <map>
#include <tuple>
#include <utility>

#include "engine/render/CharacterLook.h"
#include "engine/render/FigurePose.h"
#include "engine/render/desktop/LineBuilder.h"

namespace vh::desktop {

namespace {

MeshInstance instanceOf(const glm::mat4& model, Color c, float emission, float still = 0,
                        bool figure = false) {
    MeshInstance inst;
    inst.model = model;
    const glm::mat3 linear(inst.model);
    // A flattened object (a zero scale) has no inverse: its own axes light it well enough.
    const bool invertible = std::abs(glm::determinant(linear)) > 1e-12f;
    // Under uneven scaling, normals turned by the model matrix would tilt off their surface; the
    // inverse transpose keeps them at right angles to it.
    const glm::mat3 normal = invertible ? glm::transpose(glm::inverse(linear)) : linear;
    for (int i = 0; i < 3; ++i) inst.normalColumns[i] = glm::vec4(normal[i], 0);
    inst.color = glm::vec4(c.r, c.g, c.b, c.a);
    inst.extra = glm::vec4(emission, 0, figure ? 1.0f : 0.0f, still);
    return inst;
}

// Both sides of an occluder at least this long (metres): walls, floors, doors, wardrobes.
constexpr float kOccluderSide = 1.0f;

// The unit box's +z face turned onto each of its six faces, with the box's cells along
// the face's own x and y.
struct FaceTurn {
    glm::mat4 turn;
    int u, v;  // the box axes along the face's x and y
};

// Built once and shared. The turns are pure rotations, with no mirroring, so the triangles keep
// their winding.
const std::array<FaceTurn, 6>& faceTurns() {
    static const std::array<FaceTurn, 6> turns = {{
        {glm::mat4(1), 0, 1},
        {glm::rotate(glm::mat4(1), vmath::kPi, glm::vec3(0, 1, 0)), 0, 1},
        {glm::rotate(glm::mat4(1), vmath::kPi / 2, glm::vec3(0, 1, 0)), 2, 1},
        {glm::rotate(glm::mat4(1), -vmath::kPi / 2, glm::vec3(0, 1, 0)), 2, 1},
        {glm::rotate(glm::mat4(1), -vmath::kPi / 2, glm::vec3(1, 0, 0)), 0, 2},
        {glm::rotate(glm::mat4(1), vmath::kPi / 2, glm::vec3(1, 0, 0)), 0, 2},
    }};
    return turns;
}

int cellsOn(MeshGrid g, int axis) { return axis == 0 ? g.x : (axis == 1 ? g.y : g.z); }

const CharacterLook* lookOf(const GameObject& object) {
    const auto* look = object.GetComponent<CharacterLook>();
    return look && look->isActiveAndEnabled() ? look : nullptr;
}

}  // namespace

// Tells whether the object has kept its matrix for kStillFrames frames. A new entry starts at that
// count; any change of the matrix sets it to 0, and it must be earned again.
bool MeshBatcher::stayed(const GameObject& object, const glm::mat4& model) {
    // What is there from the start counts as still until it moves.
    Stay& s = stays_.try_emplace(&object, Stay{model, kStillFrames, 0}).first->second;
    // Counts once a frame, so a second renderer on the same object gets the same answer without
    // adding to the count.
    if (s.seen != frame_) {
        s.frames = s.model == model ? s.frames + 1 : 0;
        s.model = model;
        s.seen = frame_;
    }
    return s.frames >= kStillFrames;
}

void MeshBatcher::gather(const Engine& engine) {
    // Goes up before any object is looked at, as stayed() compares against it and the clean-up
    // below drops entries that missed this number.
    ++frame_;
    batches_.clear();
    batchLayer_.clear();
    carriedLamps_.clear();
    lines_.clear();
    rendererCount_ = 0;
    figureCount_ = 0;
    occluders_.clear();
    // (transparent, layer, mesh, face, grid, texture) -> batch; the map keeps opaque batches first.
    std::map<std::tuple<bool, int, int, bool, MeshGrid, std::string>, std::size_t> index;
    auto batchFor = [&](bool transparent, int layer, PrimitiveType mesh, const std::string& texture,
                        MeshGrid grid = {}, bool face = false) -> MeshBatch& {
        auto key = std::make_tuple(transparent, layer, static_cast<int>(mesh), face, grid, texture);
        // The map holds positions, not pointers, because batches_ may move its elements as it
        // grows. For the same reason a returned reference is good only until the next call.
        auto [it, added] = index.try_emplace(key, batches_.size());
        if (added) {
            MeshBatch b;
            b.mesh = mesh;
            b.grid = grid;
            b.face = face;
            b.texture = texture;
            b.transparent = transparent;
            batches_.push_back(std::move(b));
            batchLayer_.push_back(layer);
        }
        return batches_[it->second];
    };
    for (const auto& object : engine.objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        LineBuilder::find(*object, lines_);
        if (const CharacterLook* look = lookOf(*object)) {
            // The figure stands on the bottom of the unit capsule it replaces.
            const Transform& t = object->transform();
            // The foot point goes through the whole transform, scale included, but the figure
            // itself takes only the rotation, so a scaled object does not stretch it.
            const glm::mat4 place = glm::translate(glm::mat4(1), t.TransformPoint(Vec3(0, -1, 0))) *
                                    glm::mat4_cast(t.rotation());
            const Figure figure = FigurePose::build(look->look, look->motion());
            const int layer = std::clamp(object->layer, 0, 31);
            for (const FigurePart& p : figure.parts)
                batchFor(false, layer, p.mesh, "")
                    .instances.push_back(instanceOf(place * p.local, p.color, p.emission, 0, true));
            if (figure.lampAt) carriedLamps_.push_back(Vec3(place * glm::vec4(*figure.lampAt, 1)));
            ++figureCount_;
            // The object's own mesh renderers are skipped, as the figure stands in for them. Its
            // lines were already found above.
            continue;
        }
        for (const auto& component : object->components()) {
            auto* r = dynamic_cast<const MeshRenderer*>(component.get());
            if (!r || !r->isVisible()) continue;
            const Color c = r->drawColor();
            // Fully see-through renderers are neither drawn nor counted, and are not followed by
            // stayed().
            if (c.a <= 0) continue;
            const bool transparent = c.a < 1;
            const int layer = std::clamp(object->layer, 0, 31);
            const glm::mat4 model = object->transform().localToWorld();
            const float still = stayed(*object, model) ? 1.0f : 0.0f;
            // The lengths of the matrix columns are the object's size along its own axes, whatever
            // its rotation.
            const Vec3 size(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2])));
            const MeshGrid grid = PrimitiveMesh::gridFor(r->mesh, size);
            ++rendererCount_;
            // Other shapes, and boxes with the default grid, go in whole as one instance. They
            // also leave here before the occluder step, so only boxes cut into faces can hide
            // things.
            if (r->mesh != PrimitiveType::Box || grid == MeshGrid{}) {
                batchFor(transparent, layer, r->mesh, r->drawTexture(), grid)
                    .instances.push_back(instanceOf(model, c, r->emission, still));
                continue;
            }
            for (const FaceTurn& f : faceTurns()) {
                const int nu = cellsOn(grid, f.u), nv = cellsOn(grid, f.v);
                // A face is cut into tiles of about kTileCells cells a side, at least one. The
                // cells of each tile come from a whole division, so tiles of one face share a grid
                // and a batch.
                const int tu = std::max(nu / kTileCells, 1), tv = std::max(nv / kTileCells, 1);
                MeshBatch& batch = batchFor(transparent, layer, r->mesh, r->drawTexture(),
                                            {nu / tu, nv / tv, 1}, true);
                const glm::mat4 face = model * f.turn;
                for (int j = 0; j < tv; ++j)
                    for (int i = 0; i < tu; ++i) {
                        // The centre of a tile on the unit face: with tu of 4, x takes -0.375,
                        // -0.125, 0.125 and 0.375, and the scale of 1/4 makes the tiles meet edge
                        // to edge.
                        const glm::vec3 at(
                            -0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(tu),
                            -0.5f + (static_cast<float>(j) + 0.5f) / static_cast<float>(tv), 0);
                        const glm::mat4 tile = glm::scale(
                            glm::translate(face, at), glm::vec3(1.0f / static_cast<float>(tu),
                                                                1.0f / static_cast<float>(tv), 1));
                        batch.instances.push_back(instanceOf(tile, c, r->emission, still));
                    }
            }
            if (transparent) continue;
            // The rectangle across the thinnest axis.
            int thin = 0;
            for (int a = 1; a < 3; ++a)
                if (size[a] < size[thin]) thin = a;
            // The two axes other than the thin one. A wall of 4 x 3 x 0.2 m has thin 2, so u is 0
            // and v is 1; both sides pass the limit, and the half sides are 2 and 1.5 m, laid
            // through the middle of the box.
            const int u = (thin + 1) % 3, v = (thin + 2) % 3;
            if (size[u] >= kOccluderSide && size[v] >= kOccluderSide)
                occluders_.push_back({glm::vec3(model[3]), glm::vec3(model[u]) * 0.5f,
                                      glm::vec3(model[v]) * 0.5f, layer});
        }
    }
    // Objects not met this frame lose their entry, so the table does not grow with those long
    // gone. One that was hidden counts as still again when it returns.
    std::erase_if(stays_, [&](const auto& entry) { return entry.second.seen != frame_; });
    // Opaque first, then transparent, keeping the map's grouping.
    std::vector<std::size_t> order;
    order.reserve(index.size());
    for (auto& [key, i] : index) order.push_back(i);
    std::vector<MeshBatch> sorted;
    std::vector<int> layers;
    for (std::size_t i : order) {
        // Each position occurs once in the map, so no batch is moved twice.
        sorted.push_back(std::move(batches_[i]));
        layers.push_back(batchLayer_[i]);
    }
    batches_ = std::move(sorted);
    batchLayer_ = std::move(layers);
}

void MeshBatcher::sortFrontToBack(const Vec3& eye) {
    auto distance = [&](const MeshInstance& i) {
        // Squared distance gives the same order and spares the root.
        return glm::length2(glm::vec3(i.model[3]) - eye);
    };
    std::vector<std::pair<float, std::size_t>> nearest;
    for (std::size_t b = 0; b < batches_.size(); ++b) {
        auto& inst = batches_[b].instances;
        // Transparent instances keep their order, and an empty batch has no nearest instance to be
        // ranked by.
        if (batches_[b].transparent || inst.empty()) continue;
        // Each distance once, then the instances moved into their order.
        order_.clear();
        for (std::size_t i = 0; i < inst.size(); ++i) order_.emplace_back(distance(inst[i]), i);
        // Pairs compare by distance, then by position, so equal distances keep their earlier
        // order.
        std::sort(order_.begin(), order_.end());
        sorted_.clear();
        for (const auto& entry : order_) sorted_.push_back(inst[entry.second]);
        // The swap leaves the old storage in sorted_, ready for the next batch.
        inst.swap(sorted_);
        // After the sort the front instance is the nearest one, and its distance ranks the whole
        // batch.
        nearest.emplace_back(distance(inst.front()), b);
    }
    // Opaque batches come first in the list; reorder them among themselves.
    std::sort(nearest.begin(), nearest.end());
    std::vector<MeshBatch> batches;
    std::vector<int> layers;
    batches.reserve(batches_.size());
    for (const auto& [d, b] : nearest) {
        batches.push_back(std::move(batches_[b]));
        layers.push_back(batchLayer_[b]);
    }
    for (std::size_t b = 0; b < batches_.size(); ++b)
        if (batches_[b].transparent || batches_[b].instances.empty()) {
            batches.push_back(std::move(batches_[b]));
            layers.push_back(batchLayer_[b]);
        }
    batches_ = std::move(batches);
    batchLayer_ = std::move(layers);
}

// Keeps the order of the list. The pointers lead into batches_, so they hold only until the next
// gather() or sortFrontToBack().
std::vector<const MeshBatch*> MeshBatcher::batchesFor(int cullingMask) const {
    std::vector<const MeshBatch*> out;
    // As unsigned, a mask of -1 has all 32 bits set and takes every layer, 31 included.
    const auto mask = static_cast<unsigned>(cullingMask);
    for (std::size_t i = 0; i < batches_.size(); ++i)
        if (mask & (1u << static_cast<unsigned>(batchLayer_[i]))) out.push_back(&batches_[i]);
    return out;
}

}  // namespace vh::desktop
