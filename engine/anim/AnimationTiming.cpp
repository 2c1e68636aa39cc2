#include "engine/anim/AnimationTiming.h"

#include <algorithm>
#include <cmath>

namespace vh::animtiming {

int crossings(double from, double to, double mark, bool loop, bool includeFrom) {
    if (to < from) return 0;
    if (!loop) {
        const bool after = includeFrom ? from <= mark : from < mark;
        return after && mark <= to ? 1 : 0;
    }
    // Marks at mark + k, k >= 0, inside (from, to] (or [from, to]).
    double first = includeFrom ? std::ceil(from - mark) : std::floor(from - mark) + 1;
    first = std::max(first, 0.0);
    const double last = std::floor(to - mark);
    if (last < first) return 0;
    return static_cast<int>(std::min(last - first + 1, 1e6));
}

}  // namespace vh::animtiming
