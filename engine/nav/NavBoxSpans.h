#pragma once
// An unturned box goes straight into a Recast heightfield as the spans
// rasterizing its six faces would give, face by face in the order the triangles
// of a box are listed (-x, +x, bottom, top, -z, +z): the same columns, heights
// and areas, without clipping triangles to every cell.
#include <recastnavigation/Recast.h>

#include <vector>

#include "engine/physics/ColliderGeometry.h"

namespace vh {

class NavBoxSpans {
public:
    NavBoxSpans(rcContext& ctx, rcHeightfield& hf, int mergeClimb)
        : ctx_(ctx), hf_(hf), merge_(mergeClimb) {}

    bool add(const ColliderGeometry& g);

private:
    struct Range {  // a span's bottom and top in cells of height
        unsigned short min = 0, max = 0;
    };

    bool quantize(float smin, float smax, Range& out) const;
    bool span(int x, int z, const Range& r, unsigned char area);
    // The cells along `axis` (0 x, 2 z) that [lo, hi] covers with some width, as
    // clipping a polygon to them leaves one; `each` gets the cell index.
    template <class F>
    bool cells(int axis, float lo, float hi, F&& each) const;
    bool flat(const Vec3& lo, const Vec3& hi, float y, unsigned char area);
    bool side(int axis, float at, const Vec3& lo, const Vec3& hi, float b, float t);

    rcContext& ctx_;
    rcHeightfield& hf_;
    int merge_;
    std::vector<int> columns_;  // a flat face's cells along x
};

}  // namespace vh
