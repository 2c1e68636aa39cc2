/*
 * Turns lines into camera-facing triangles. Visible lines are collected with their layers,
 * filtered by a camera's mask, and each segment of the rest becomes a flat quad. The ribbons
 * depend on the eye position, so each camera needs its own build, while the collected lines can be
 * shared.
 */
#include "engine/render/desktop/LineBuilder.h"

#include <algorithm>
#include <cmath>

namespace vh::desktop {
namespace {

glm::vec4 lerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void addRibbon(const LineRenderer& line, const Vec3& eye, std::vector<LineVertex>& out) {
    std::vector<Vec3> pts = line.worldPositions();
    // Repeating the first point closes the loop; two points would only retrace the same segment.
    if (line.loop && pts.size() > 2) pts.push_back(pts.front());
    if (pts.size() < 2) return;
    const auto segments = static_cast<float>(pts.size() - 1);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec3 a = pts[i], b = pts[i + 1];
        const Vec3 dir = b - a;
        // Repeated points have no direction to build a side from. The segment is dropped, but
        // still counts towards the width and colour steps.
        if (glm::length(dir) < 1e-6f) continue;
        // At right angles to both the segment and the view. Looking straight along the segment
        // this vanishes, so world up stands in, and a vertical segment then falls back to the x
        // axis.
        Vec3 side = glm::cross(dir, eye - (a + b) * 0.5f);
        if (glm::length(side) < 1e-6f) side = glm::cross(dir, Vec3(0, 1, 0));
        if (glm::length(side) < 1e-6f) side = Vec3(1, 0, 0);
        side = glm::normalize(side);
        const float ta = static_cast<float>(i) / segments,
                    tb = static_cast<float>(i + 1) / segments;
        // Half widths, by point number and not by length. Three points with widths 0.2 to 0.1 give
        // 0.1, 0.075 and 0.05.
        const float wa = vmath::lerp(line.startWidth, line.endWidth, ta) * 0.5f;
        const float wb = vmath::lerp(line.startWidth, line.endWidth, tb) * 0.5f;
        const glm::vec4 ca = lerpColor(line.startColor, line.endColor, ta);
        const glm::vec4 cb = lerpColor(line.startColor, line.endColor, tb);
        const LineVertex v0{a - side * wa, ca}, v1{a + side * wa, ca}, v2{b + side * wb, cb},
            v3{b - side * wb, cb};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

}  // namespace

void LineBuilder::find(const GameObject& object,
                       std::vector<std::pair<const LineRenderer*, int>>& out) {
    for (const auto& component : object.components())
        if (auto* line = dynamic_cast<const LineRenderer*>(component.get());
            line && line->isVisible())
            out.emplace_back(line, std::clamp(object.layer, 0, 31));
}

std::vector<LineVertex> LineBuilder::build(const Engine& engine, const Vec3& eye, int cullingMask) {
    std::vector<std::pair<const LineRenderer*, int>> lines;
    for (const auto& object : engine.objects())
        if (!object->destroyPending() && object->activeInHierarchy()) find(*object, lines);
    return build(lines, eye, cullingMask);
}

std::vector<LineVertex> LineBuilder::build(
    const std::vector<std::pair<const LineRenderer*, int>>& lines, const Vec3& eye,
    int cullingMask) {
    std::vector<LineVertex> out;
    const auto mask = static_cast<unsigned>(cullingMask);
    for (const auto& [line, layer] : lines)
        if (mask & (1u << static_cast<unsigned>(layer))) addRibbon(*line, eye, out);
    return out;
}

}  // namespace vh::desktop
