// Recast's memory while a tile bakes comes from reused blocks: what is live
// must never be handed out again, whatever order it is freed in, and memory
// from outside a bake must still go back to the system.
#include <gtest/gtest.h>
#include <recastnavigation/RecastAlloc.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/nav/NavBakeArena.h"

namespace vh {
namespace {

struct Buffer {
    unsigned char* data;
    std::size_t size;
    unsigned char fill;
};

Buffer take(std::size_t size, unsigned char fill) {
    auto* data = static_cast<unsigned char*>(rcAlloc(size, RC_ALLOC_TEMP));
    std::memset(data, fill, size);
    return {data, size, fill};
}

bool intact(const Buffer& b) {
    for (std::size_t i = 0; i < b.size; ++i)
        if (b.data[i] != b.fill) return false;
    return true;
}

TEST(BakeArena, LiveMemoryIsNeverHandedOutTwice) {
    for (int bake = 0; bake < 2; ++bake) {  // the second reuses the first's blocks
        const NavBakeArena::Scope scope;
        std::vector<Buffer> live;
        unsigned char fill = 1;
        // Sizes around the block size, an empty one, and the newest freed at
        // once (given back) between allocations.
        for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{17}, std::size_t{4096},
                                 std::size_t{3} << 20, std::size_t{100}, (std::size_t{1} << 20) - 8,
                                 std::size_t{33}}) {
            live.push_back(take(size, fill++));
            const Buffer dropped = take(64, 0xee);
            rcFree(dropped.data);
        }
        // Freed out of order, a buffer's room waits for the bake's end.
        rcFree(live[2].data);
        live.erase(live.begin() + 2);
        const Buffer older = take(300, fill++);
        live.push_back(take(300, fill++));
        rcFree(older.data);
        live.push_back(take(4000, fill++));
        for (const Buffer& b : live) EXPECT_TRUE(intact(b)) << "buffer of " << b.size;
        for (const Buffer& b : live) rcFree(b.data);
    }
}

TEST(BakeArena, MemoryFromOutsideABakeStaysTheSystems) {
    const Buffer kept = take(256, 0x5a);
    const Buffer freedInside = take(256, 0x6b);
    {
        const NavBakeArena::Scope scope;
        rcFree(freedInside.data);  // a wrong free would abort here
        for (int i = 0; i < 64; ++i) take(4096, 0xff);
    }
    EXPECT_TRUE(intact(kept));
    rcFree(take(512, 0x7c).data);  // the system's again outside a bake
    rcFree(kept.data);
}

}  // namespace
}  // namespace vh
