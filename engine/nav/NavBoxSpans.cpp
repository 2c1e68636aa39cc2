#include "engine/nav/NavBoxSpans.h"

#include <algorithm>
#include <cmath>

namespace vh {

bool NavBoxSpans::add(const ColliderGeometry& g) {
    const Vec3 lo = g.position - g.halfExtents, hi = g.position + g.halfExtents;
    const float b = lo.y - hf_.bmin[1], t = hi.y - hf_.bmin[1];
    return side(0, lo.x, lo, hi, b, t) && side(0, hi.x, lo, hi, b, t) && flat(lo, hi, b, 0) &&
           flat(lo, hi, t, RC_WALKABLE_AREA) && side(2, lo.z, lo, hi, b, t) &&
           side(2, hi.z, lo, hi, b, t);
}

// Recast's quantization of a polygon's height range in a column; false when
// the range lies outside the heightfield.
bool NavBoxSpans::quantize(float smin, float smax, Range& out) const {
    const float by = hf_.bmax[1] - hf_.bmin[1];
    if (smax < 0.0f || smin > by) return false;
    smin = std::max(smin, 0.0f);
    smax = std::min(smax, by);
    const float ich = 1.0f / hf_.ch;
    const int ismin = std::clamp(static_cast<int>(std::floor(smin * ich)), 0, RC_SPAN_MAX_HEIGHT);
    const int ismax =
        std::clamp(static_cast<int>(std::ceil(smax * ich)), ismin + 1, RC_SPAN_MAX_HEIGHT);
    out = {static_cast<unsigned short>(ismin), static_cast<unsigned short>(ismax)};
    return true;
}

bool NavBoxSpans::span(int x, int z, const Range& r, unsigned char area) {
    return rcAddSpan(&ctx_, hf_, x, z, r.min, r.max, area, merge_);
}

template <class F>
bool NavBoxSpans::cells(int axis, float lo, float hi, F&& each) const {
    const int count = axis == 0 ? hf_.width : hf_.height;
    const float ics = 1.0f / hf_.cs;
    int first = static_cast<int>((lo - hf_.bmin[axis]) * ics),
        last = static_cast<int>((hi - hf_.bmin[axis]) * ics);
    if (last < 0 || first >= count) return true;
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    for (int c = first; c <= last; ++c) {
        const float start = hf_.bmin[axis] + static_cast<float>(c) * hf_.cs;
        if (hi > start && lo < start + hf_.cs && !each(c)) return false;
    }
    return true;
}

// A face of constant height (the bottom or the top).
bool NavBoxSpans::flat(const Vec3& lo, const Vec3& hi, float y, unsigned char area) {
    Range r;
    if (!quantize(y, y, r)) return true;
    // The face's columns are the same in every row.
    columns_.clear();
    cells(0, lo.x, hi.x, [&](int x) {
        columns_.push_back(x);
        return true;
    });
    return cells(2, lo.z, hi.z, [&](int z) {
        for (const int x : columns_)
            if (!span(x, z, r, area)) return false;
        return true;
    });
}

// An upright face at `at` across `axis`: the one column or row it lies in.
bool NavBoxSpans::side(int axis, float at, const Vec3& lo, const Vec3& hi, float b, float t) {
    const int count = axis == 0 ? hf_.width : hf_.height;
    // A face outside the heightfield's box is left out, as Recast leaves out a
    // triangle there; truncated as Recast does, one just inside counts in the
    // first column.
    if (at < hf_.bmin[axis] || at > hf_.bmax[axis]) return true;
    const int line = static_cast<int>((at - hf_.bmin[axis]) * (1.0f / hf_.cs));
    Range r;
    if (line >= count || !quantize(b, t, r)) return true;
    if (axis == 0) return cells(2, lo.z, hi.z, [&](int z) { return span(line, z, r, 0); });
    return cells(0, lo.x, hi.x, [&](int x) { return span(x, line, r, 0); });
}

}  // namespace vh
