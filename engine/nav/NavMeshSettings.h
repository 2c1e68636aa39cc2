#pragma once
// How the navigation mesh is built: the agent it is made for and the voxel grid.
namespace vh {

struct NavMeshSettings {
    float agentRadius = 0.5f;    // walls are kept this far away (units)
    float agentHeight = 2;       // least headroom (units)
    float agentClimb = 0.4f;     // tallest step walked up (units)
    float agentSlope = 45;       // steepest walkable slope (degrees)
    float cellSize = 0.2f;       // horizontal voxel size (units)
    float cellHeight = 0.1f;     // vertical voxel size (units)
    int maxCellsPerAxis = 2000;  // a larger world gets coarser cells rather than a huge grid
    // Baked in tiles of this many cells a side, on several threads, on a grid from
    // the world's origin; 0 bakes one piece. At the game's cell, 10 units: the
    // house's walls stand on those lines, so tile edges run inside walls and
    // through doorways, seldom across a room.
    int tileCells = 50;

    bool operator==(const NavMeshSettings&) const = default;
};

}  // namespace vh
