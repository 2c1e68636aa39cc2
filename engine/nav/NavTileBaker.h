#pragma once
// Bakes one tile of a navigation mesh with Recast: the shapes that reach into
// the tile and its border are rasterized, filtered, eroded by the agent's radius
// and cut into polygons, and the tile's Detour data made from them. A tile reads
// only the shapes and the settings, so tiles can be baked on several threads.
#include <recastnavigation/Recast.h>

#include <string>
#include <vector>

#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/ColliderGeometry.h"

namespace vh {

struct NavTile {
    int x = 0, z = 0;               // the tile's place in the mesh's grid of tiles
    int firstCell[2] = {0, 0};      // x, z of its first cell, counted from the world's origin
    int cells[2] = {0, 0};          // its cells along x and z, borders not counted
    int border = 0;                 // cells baked around it so that its edges see their neighbours
    unsigned char* data = nullptr;  // Detour tile data; null for a tile with nothing walkable
    int size = 0;
    int polygons = 0;
    std::string error;
};

class NavTileBaker {
public:
    // `world` holds the cell sizes and the agent in cells; its box is not read.
    NavTileBaker(const std::vector<ColliderGeometry>& shapes, const NavMeshSettings& settings,
                 const rcConfig& world);

    // False with the tile's error when something failed; a tile with nothing
    // walkable on it is fine and has no data.
    bool bake(NavTile& tile) const;

private:
    struct Bounds {
        Vec3 lo, hi;
    };

    bool rasterize(rcContext& ctx, const rcConfig& cfg, rcHeightfield& solid) const;

    const std::vector<ColliderGeometry>& shapes_;
    const NavMeshSettings& settings_;
    const rcConfig& world_;
    std::vector<Bounds> bounds_;
};

}  // namespace vh
