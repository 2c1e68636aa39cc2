/*
 * Keeps a line's points and hands them out in world space. setPositionCount sizes the list first,
 * since SetPosition only overwrites points that exist; worldPositions then converts them if they
 * are local.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/ColorField.h"

namespace vh {

VH_REGISTER_COMPONENT(LineRenderer) {
    // setMaterial belongs to Renderer, so its member pointer is cast to one on LineRenderer, the
    // class registered here.
    c.method("SetMaterial",
             static_cast<void (LineRenderer::*)(const std::string&)>(&Renderer::setMaterial));
    c.method("setPositionCount", &LineRenderer::setPositionCount);
}

void LineRenderer::describe(Fields& f) {
    Renderer::describe(f);
    f.field("positions", positions);
    f.field("startWidth", startWidth);
    f.field("endWidth", endWidth);
    colorField(f, "startColor", startColor);
    colorField(f, "endColor", endColor);
    f.field("useWorldSpace", useWorldSpace);
    f.field("loop", loop);
}

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the list; without the clamp it would become a huge unsigned size.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0));
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index < 0 || index >= positionCount()) {
        if (!reportedIndex_)
            Log::write("LineRenderer on " + gameObject().name + ": SetPosition index " +
                       std::to_string(index) + " is outside 0.." +
                       std::to_string(positionCount() - 1) + "; ignored");
        // Set once per component and not cleared here, so a bad index repeated every frame does
        // not fill the log.
        reportedIndex_ = true;
        return;
    }
    positions[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[index] : Vec3(0);
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}

}  // namespace vh
