#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/desktop/MipChain.h"

namespace vh::desktop {
namespace {

TexturePixels picture(int w, int h, std::vector<std::uint32_t> rgba) {
    TexturePixels p;
    p.width = w;
    p.height = h;
    p.rgba = std::move(rgba);
    return p;
}

TEST(MipChain, FourTexelsAverageEachChannelRounded) {
    // Channels apart, so a carry from one into the next would show.
    const TexturePixels half =
        MipChain::halve(picture(2, 2, {0x00ff0001u, 0x00ff0002u, 0xff000002u, 0xff000002u}));
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    // alpha (0+0+255+255)/4 = 127.5 -> 128, blue 255*2/4 -> 128, red 7/4 -> 2.
    EXPECT_EQ(half.at(0, 0), 0x80800002u);
}

TEST(MipChain, ChainsEndAtOneTexelWhateverTheShape) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {128, 128, {{64, 64}, {32, 32}, {16, 16}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {3, 5, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const auto levels = MipChain::below(
            picture(c.w, c.h,
                    std::vector<std::uint32_t>(static_cast<std::size_t>(c.w * c.h), 0xff336699u)));
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.w << "x" << c.h << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second)
                << c.w << "x" << c.h << " level " << i + 1;
            // A plain picture stays the same colour all the way down.
            for (std::uint32_t texel : levels[i].rgba) EXPECT_EQ(texel, 0xff336699u);
        }
    }
}

TEST(MipChain, OddSizesNeverReadPastTheEdge) {
    // 3 x 1: the third column falls outside the one texel's 2 x 2 box; the missing row repeats.
    const TexturePixels half =
        MipChain::halve(picture(3, 1, {0xff000000u, 0xff000000u, 0xff0000ffu}));
    ASSERT_EQ(half.width, 1);
    EXPECT_EQ(half.at(0, 0), 0xff000000u);
    const TexturePixels column = MipChain::halve(picture(1, 2, {0xff0000ffu, 0xff000001u}));
    ASSERT_EQ(column.height, 1);
    EXPECT_EQ(column.at(0, 0), 0xff000080u);  // (255 + 1) / 2
}

}  // namespace
}  // namespace vh::desktop
