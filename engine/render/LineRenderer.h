#pragma once
// A line strip through a list of points, in world space or the object's own.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace vh {

class LineRenderer : public Renderer {
    VH_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;  // units
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    bool useWorldSpace = true;  // else positions are local to the transform
    bool loop = false;          // joins the last point back to the first

    void describe(Fields& f) override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);  // new points start at the origin
    // An index outside 0..positionCount-1 logs once and changes nothing.
    void SetPosition(int index, const Vec3& p);
    Vec3 GetPosition(int index) const;  // zero outside the range
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(const Color& c) { startColor = endColor = c; }

    // The points in world space, as drawn.
    std::vector<Vec3> worldPositions() const;

private:
    bool reportedIndex_ = false;
};

}  // namespace vh
