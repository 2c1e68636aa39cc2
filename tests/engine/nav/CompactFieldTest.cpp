// A tile's compact heightfield and its distance field are built by our own
// passes: they must hold exactly what Recast's filters, compact build, erosion
// and distance field put there, on fields with floors, steps, storeys, holes,
// areas of several kinds and columns up to the top of the heightfield.
#include <gtest/gtest.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/NavCompactSpans.h"
#include "engine/nav/NavDistanceField.h"

namespace vh {
namespace {

// The shape of one random heightfield and the agent limits it is filtered with. Width and height
// count cells along x and z; walkableHeight, walkableClimb and tallest count cells upwards, and
// radius counts cells across the floor.
struct FieldCase {
    const char* what;
    int width, height;
    int walkableHeight, walkableClimb, radius;
    int storeys;     // boxes stacked over the ground, reaching this many times walkableHeight up
    int tallest;     // spans and gaps reach up to this cell of height
    bool holes;      // some columns without any span
    int extraAreas;  // area kinds besides the walkable one and none
};

const FieldCase kCases[] = {
    {"a floor of terraces", 40, 30, 10, 4, 2, 0, 40, true, 0},
    {"storeys of boxes", 36, 36, 6, 2, 1, 4, 120, true, 2},
    {"steps a climb apart", 24, 48, 8, 3, 3, 2, 60, false, 1},
    {"tall columns near the top", 20, 20, 12, 6, 2, 3, RC_SPAN_MAX_HEIGHT, true, 1},
    {"a long strip, no erosion", 64, 6, 4, 2, 0, 1, 30, false, 0},
};

// A heightfield of random spans, the same for a seed.
struct Field {
    // Built with false, the context keeps Recast's logging and timers off.
    rcContext ctx{false};
    // Both fields belong to this struct. The solid one is filled by the constructor, the compact
    // one stays empty until a test builds it.
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();

    // Everything random comes from one generator in a fixed order, so two fields made from the
    // same case and seed are identical. An added or moved draw changes all that follow it, but for
    // both alike.
    Field(const FieldCase& c, unsigned seed) {
        const float bmin[3] = {0, 0, 0}, bmax[3] = {c.width * 0.3f, 100, c.height * 0.3f};
        rcCreateHeightfield(&ctx, *hf, c.width, c.height, bmin, bmax, 0.3f, 0.2f);
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution(lo, hi)(rng);
        };
        const auto area = [&] {
            // Kind 0 is no area, 1 to 3 are walkable, and 4 upwards become areas 1, 2 and so on.
            // With two extra areas the kinds run from 0 to 5, so half the draws are walkable.
            const int kind = pick(0, 3 + c.extraAreas);
            return static_cast<unsigned char>(kind == 0   ? RC_NULL_AREA
                                              : kind <= 3 ? RC_WALKABLE_AREA
                                                          : kind - 3);
        };
        // The ground: terraces of random heights over patches.
        const int patch = pick(2, 6);
        // The extra row and column hold the patches cut off at the edge: 40 cells in patches of 6
        // give 40 / 6 + 1 = 7 columns, and x = 39 falls in column 6.
        std::vector<int> terrace((c.width / patch + 1) * (c.height / patch + 1));
        // Heights spread over three climbs, so neighbouring terraces may be a step apart or too
        // far to climb.
        for (int& t : terrace) t = pick(0, c.walkableClimb * 3);
        for (int z = 0; z < c.height; ++z)
            for (int x = 0; x < c.width; ++x) {
                if (c.holes && pick(0, 30) == 0) continue;
                const int top =
                    terrace[(z / patch) * (c.width / patch + 1) + x / patch] + pick(0, 1);
                // The ground span starts at 0 and is at least one cell high. The last argument is
                // Recast's merge threshold: where spans overlap and their tops are within it, the
                // larger area id wins.
                rcAddSpan(&ctx, *hf, x, z, 0, static_cast<unsigned short>(top + 1), area(),
                          c.walkableClimb);
            }
        // Boxes over it, some floating, some with thin gaps under them.
        const int boxes = c.storeys * c.width * c.height / 40;
        // There is one box per 40 cells for each storey: 36 by 36 cells with 4 storeys get 5184 /
        // 40 = 129 boxes, and a case with 0 storeys gets none.
        for (int b = 0; b < boxes; ++b) {
            const int x0 = pick(0, c.width - 1), z0 = pick(0, c.height - 1);
            const int x1 = std::min(c.width - 1, x0 + pick(0, 8)),
                      z1 = std::min(c.height - 1, z0 + pick(0, 8));
            const int reach = std::min(c.tallest - 1, c.storeys * c.walkableHeight + 20);
            int bottom = pick(0, reach);
            // One box in ten is put in the upper half of the range. For the tall columns reach is
            // only 3 * 12 + 20 = 56, so without this nothing would come near RC_SPAN_MAX_HEIGHT.
            if (pick(0, 9) == 0) bottom = pick(c.tallest / 2, c.tallest - 1);
            // The bottom is at most tallest - 1, so the span keeps at least one cell of height
            // even when its top is cut off.
            const int top = std::min(c.tallest, bottom + pick(1, 6));
            const unsigned char a = area();
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x)
                    rcAddSpan(&ctx, *hf, x, z, static_cast<unsigned short>(bottom),
                              static_cast<unsigned short>(top), a, c.walkableClimb);
        }
    }
    ~Field() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
    }
    // A copy would free the same two heightfields a second time.
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;
};

// Compares every value exactly, floats included. Differing cells and spans are counted rather than
// reported one by one, so a bad field gives one failure for each kind of difference.
void expectSameCompact(const rcCompactHeightfield& a, const rcCompactHeightfield& b,
                       const std::string& where) {
    // This has to stop the comparison, since the loop over spans indexes both fields by a's count.
    ASSERT_EQ(a.spanCount, b.spanCount) << where;
    EXPECT_EQ(a.width, b.width) << where;
    EXPECT_EQ(a.height, b.height) << where;
    EXPECT_EQ(a.walkableHeight, b.walkableHeight) << where;
    EXPECT_EQ(a.walkableClimb, b.walkableClimb) << where;
    EXPECT_EQ(a.borderSize, b.borderSize) << where;
    EXPECT_EQ(a.maxRegions, b.maxRegions) << where;
    EXPECT_EQ(a.maxDistance, b.maxDistance) << where;
    EXPECT_EQ(a.cs, b.cs) << where;
    EXPECT_EQ(a.ch, b.ch) << where;
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(a.bmin[k], b.bmin[k]) << where;
        EXPECT_EQ(a.bmax[k], b.bmax[k]) << where;
    }
    int cellsDiffering = 0, spansDiffering = 0, areasDiffering = 0, distDiffering = 0;
    for (int c = 0; c < a.width * a.height; ++c)
        cellsDiffering +=
            a.cells[c].index != b.cells[c].index || a.cells[c].count != b.cells[c].count;
    for (int i = 0; i < a.spanCount; ++i) {
        const rcCompactSpan &s = a.spans[i], &t = b.spans[i];
        // The con value packs the links to the neighbours in four directions, so this compares
        // connections as well as floor and clearance.
        spansDiffering += s.y != t.y || s.h != t.h || s.con != t.con || s.reg != t.reg;
        areasDiffering += a.areas[i] != b.areas[i];
        // A distance array on one side only counts every span as differing; with none on either
        // side, as before the distance field is built, nothing is counted.
        distDiffering +=
            (a.dist == nullptr) != (b.dist == nullptr) || (a.dist && a.dist[i] != b.dist[i]);
    }
    EXPECT_EQ(cellsDiffering, 0) << where;
    EXPECT_EQ(spansDiffering, 0) << where;
    EXPECT_EQ(areasDiffering, 0) << where;
    EXPECT_EQ(distDiffering, 0) << where;
}

TEST(CompactField, FilteredCompactFieldIsRecastsOwn) {
    for (const FieldCase& c : kCases)
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const std::string where = std::string(c.what) + ", seed " + std::to_string(seed);
            Field ours(c, seed), theirs(c, seed);
            // Our build gets the raw heightfield, so it has to do the work of the three filters
            // below as well as the compact build.
            ASSERT_TRUE(
                NavCompactSpans::build(*ours.hf, c.walkableHeight, c.walkableClimb, *ours.chf))
                << where;
            // The order matters: this filter can make spans walkable again, while the two after it
            // only take walkability away.
            rcFilterLowHangingWalkableObstacles(&theirs.ctx, c.walkableClimb, *theirs.hf);
            rcFilterLedgeSpans(&theirs.ctx, c.walkableHeight, c.walkableClimb, *theirs.hf);
            rcFilterWalkableLowHeightSpans(&theirs.ctx, c.walkableHeight, *theirs.hf);
            ASSERT_TRUE(rcBuildCompactHeightfield(&theirs.ctx, c.walkableHeight, c.walkableClimb,
                                                  *theirs.hf, *theirs.chf))
                << where;
            expectSameCompact(*ours.chf, *theirs.chf, where);
            // Two empty fields would compare equal and prove nothing.
            EXPECT_GT(ours.chf->spanCount, 0) << where;

            // Both eroded and measured on Recast's compact field.
            Field again(c, seed);
            // A third field goes through Recast's own filters and compact build, so that a
            // difference found below comes from NavDistanceField alone and not from our compact
            // pass.
            rcFilterLowHangingWalkableObstacles(&again.ctx, c.walkableClimb, *again.hf);
            rcFilterLedgeSpans(&again.ctx, c.walkableHeight, c.walkableClimb, *again.hf);
            rcFilterWalkableLowHeightSpans(&again.ctx, c.walkableHeight, *again.hf);
            rcBuildCompactHeightfield(&again.ctx, c.walkableHeight, c.walkableClimb, *again.hf,
                                      *again.chf);
            // One call does both the erosion and the distances, matched against Recast's two calls
            // below. Recast must erode first, because its distances are measured from the borders
            // between areas, which erosion moves.
            ASSERT_TRUE(NavDistanceField::build(c.radius, *again.chf)) << where;
            rcErodeWalkableArea(&theirs.ctx, c.radius, *theirs.chf);
            rcBuildDistanceField(&theirs.ctx, *theirs.chf);
            expectSameCompact(*again.chf, *theirs.chf, where + ", eroded");
        }
}

}  // namespace
}  // namespace vh
