#pragma once
// When a moving normalized time passes a mark (an event, an exit time).

namespace vh::animtiming {

// How often `mark` is passed when time moves from `from` to `to`. A looping clip
// passes it once per cycle (mark, mark + 1, ...); `includeFrom` counts a mark
// sitting exactly at `from` (the first update of a state that just started).
int crossings(double from, double to, double mark, bool loop, bool includeFrom);

}  // namespace vh::animtiming
