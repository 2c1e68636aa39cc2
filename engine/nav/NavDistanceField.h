#pragma once
// A compact heightfield eroded by the agent's radius and given its distance
// field, as Recast's erosion and distance field give them, value for value.
// Each span's four neighbours are looked up once and kept for the two distance
// passes of each and the blur, which Recast would decode again every time.
#include <recastnavigation/Recast.h>

namespace vh {

class NavDistanceField {
public:
    // Spans nearer than `radius` cells to an edge are made unwalkable, then the
    // field's distances and their largest are set. False when memory ran out.
    static bool build(int radius, rcCompactHeightfield& chf);
};

}  // namespace vh
