/*
 * Judges pictures by counting pixels, so that a test needs no stored reference image. One check
 * sorts the colours of a single picture, the other compares two pictures of the same size. Both
 * return the verdict and put the reason into a string.
 */
#include "PictureChecks.h"

#include <cstdlib>
#include <map>

namespace vh::desktop::test {

// Looks at every second pixel both ways, about a quarter of the picture. `why` is written on
// failure and left as it was on success.
bool looksDrawn(const Picture& p, std::string& why) {
    if (p.width <= 0 || p.height <= 0) {
        why = "empty picture";
        return false;
    }
    std::map<std::uint32_t, long> colours;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            const std::uint8_t* px = p.pixel(x, y);
            // Keeps the top 5 bits of each channel, so slight shading does not count as a new
            // colour. (255, 128, 0) becomes 31, 16, 0.
            const std::uint32_t key = (px[0] >> 3) << 10 | (px[1] >> 3) << 5 | (px[2] >> 3);
            ++colours[key];
        }
    long most = 0, total = 0;
    for (auto& [k, n] : colours) {
        most = std::max(most, n);
        total += n;
    }
    if (colours.size() < 16) {
        why = "only " + std::to_string(colours.size()) + " colours";
        return false;
    }
    if (most > total * 9 / 10) {
        why = "one colour covers " + std::to_string(most * 100 / total) + "% of the picture";
        return false;
    }
    return true;
}

// Once the sizes match, `why` gets the counts whether the check passes or not.
bool differenceInside(const Picture& with, const Picture& without, const ScreenRect& r,
                      float margin, std::string& why) {
    if (with.width != without.width || with.height != without.height) {
        why = "pictures of different sizes";
        return false;
    }
    const ScreenRect grown{r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
    long inside = 0, outside = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            const std::uint8_t* a = with.pixel(x, y);
            const std::uint8_t* b = without.pixel(x, y);
            const int d = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
            // Small differences, up to 12 summed over the three channels, are taken as noise.
            if (d <= 12) continue;
            if (grown.contains({x + 0.5f, y + 0.5f}))
                ++inside;
            else
                ++outside;
        }
    const double area = static_cast<double>(r.width) * r.height;
    why = std::to_string(inside) + " changed pixels inside, " + std::to_string(outside) +
          " outside the rect (" + std::to_string(static_cast<int>(r.x)) + ", " +
          std::to_string(static_cast<int>(r.y)) + ", " + std::to_string(static_cast<int>(r.width)) +
          " x " + std::to_string(static_cast<int>(r.height)) + ")";
    // Half of the rect itself, without the margin, must have changed. Strays may be one in 50 of
    // the changed pixels, rounded down: 20 of 1000, and none below 50.
    return area > 0 && inside >= area * 0.5 && outside <= (inside + outside) / 50;
}

}  // namespace vh::desktop::test
