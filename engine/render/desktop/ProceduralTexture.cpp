/*
 * Paints square textures from code, chosen by name. A painter is a function from a position in the
 * picture to a colour; generate picks one, runs it once per texel and packs the results into
 * 32-bit values. Names are tried against the painter table, then as a numbered level, then as a
 * plain colour, and what is left gets a checkerboard in a hue derived from the name. The painters
 * keep no state and take their irregularity from seeded hash noise, so their pictures repeat
 * exactly.
 */
#include "engine/render/desktop/ProceduralTexture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/desktop/NamedColors.h"

namespace vh::desktop {
namespace {

struct Rgb {
    // Channels may leave 0..1 while being mixed and scaled; pack clamps them at the end.
    float r, g, b, a = 1;
};

Rgb mix(Rgb x, Rgb y, float t) {
    // Without the clamp, a t outside 0..1 would run past the two colours.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

// Alpha is left alone, so darkening a shape doesn't make it more transparent.
Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Red goes in the lowest byte and alpha in the highest. Clamping first keeps a channel above 1
// from running into its neighbour: 1.15 is stored as 255, and 0.5 as 128.
std::uint32_t pack(Rgb c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// Cheap repeatable value noise in 0..1, tileable over the texture.
float hashNoise(int x, int y, unsigned seed) {
    // Unsigned arithmetic, because the products are meant to wrap around, which would be undefined
    // for signed integers.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Blends the hashed values at the four corners of the lattice cell that holds the point. More
// cells give finer noise.
float smoothNoise(float x, float y, int cells, unsigned seed) {
    const float fx = x * cells, fy = y * cells;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0, ty = fy - y0;
    auto corner = [&](int cx, int cy) {
        // Wraps the lattice so opposite edges match: with 8 cells, corner 8 reads corner 0. The
        // added cells cover negative input, as -1 % 8 is -1 in C++.
        return hashNoise(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed);
    };
    // Eases the blend so its slope is zero at the corners and the lattice lines don't show as
    // creases; 0.25 becomes about 0.156.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Three octaves, each twice as fine and weaker than the last. The weights add up to 1, so the sum
// stays in 0..1, and separate seeds keep the layers from lining up.
float fractal(float u, float v, unsigned seed) {
    return 0.5f * smoothNoise(u, v, 4, seed) + 0.3f * smoothNoise(u, v, 8, seed + 1) +
           0.2f * smoothNoise(u, v, 16, seed + 2);
}

using Painter = std::function<Rgb(float u, float v)>;  // u, v in 0..1 from the top left

Rgb bricks(float u, float v) {
    const int rows = 8;
    const float row = v * rows;
    const int r = static_cast<int>(row);
    // Odd rows shift by half a brick. In row 1, u = 0.125 gives 0.5 + 0.5 = 1.0, the start of a
    // brick and so a mortar joint.
    const float across = u * 4 + (r % 2 ? 0.5f : 0.0f);
    const float inRow = row - r, inBrick = across - std::floor(across);
    const bool mortar = inRow < 0.08f || inBrick < 0.04f;
    if (mortar) return {0.78f, 0.76f, 0.72f};
    // Hashed from the brick's own column and row, so one shade covers the whole brick; the fractal
    // below then adds fine variation within it.
    const float n = hashNoise(static_cast<int>(std::floor(across)), r, 11);
    return scale(Rgb{0.66f, 0.30f, 0.22f}, 0.85f + 0.3f * n - 0.1f * fractal(u, v, 3));
}

Rgb wood(float u, float v) {
    // Ten waves across the picture, pushed sideways by up to three more through the noise, which
    // bends the straight lines into grain.
    const float grain = std::sin((u * 10 + fractal(u, v, 5) * 3) * 6.2831f) * 0.5f + 0.5f;
    const int plank = static_cast<int>(v * 4);
    const float seam = v * 4 - plank;
    // The grain weighs 0.7 and a shade per plank 0.3, so together they stay within the two browns.
    Rgb c = mix(Rgb{0.55f, 0.36f, 0.20f}, Rgb{0.70f, 0.50f, 0.30f},
                grain * 0.7f + hashNoise(plank, 0, 9) * 0.3f);
    return seam < 0.03f ? scale(c, 0.55f) : c;
}

Rgb tiles(float u, float v) {
    // Position within one of 4 x 4 tiles; the first twentieth on the left and top is the joint.
    const float fu = u * 4 - std::floor(u * 4), fv = v * 4 - std::floor(v * 4);
    if (fu < 0.05f || fv < 0.05f) return {0.55f, 0.55f, 0.55f};
    return scale(Rgb{0.90f, 0.90f, 0.86f}, 0.95f + 0.05f * fractal(u, v, 21));
}

Rgb checker(float u, float v) {
    // The column and row numbers add up to an odd value on the light squares: (0.3, 0.1) gives 2 +
    // 0, a dark one. generate also uses this pattern and tells the squares apart by red above 0.5.
    const bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2;
    return odd ? Rgb{0.85f, 0.85f, 0.85f} : Rgb{0.35f, 0.35f, 0.35f};
}

Rgb noiseOf(Rgb a, Rgb b, unsigned seed, float u, float v) {
    return mix(a, b, fractal(u, v, seed));
}

Rgb stripes(float u, float /*v*/) {
    return static_cast<int>(u * 8) % 2 ? Rgb{0.95f, 0.95f, 0.95f} : Rgb{0.80f, 0.20f, 0.20f};
}

Rgb wallpaper(float u, float v) {
    // Distance from the middle of one of 6 x 6 cells. There are two stripes to a cell, so each dot
    // sits across the line where they meet.
    const float d = std::hypot(u * 6 - std::floor(u * 6) - 0.5f, v * 6 - std::floor(v * 6) - 0.5f);
    const bool stripe = static_cast<int>(u * 12) % 2;
    Rgb base = stripe ? Rgb{0.80f, 0.74f, 0.62f} : Rgb{0.75f, 0.68f, 0.56f};
    return d < 0.15f ? Rgb{0.55f, 0.40f, 0.35f} : base;
}

Rgb circle(float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    // Fades over 1/64 of the picture's width: 0.49 from the centre gives an alpha of 0.64.
    const float edge = std::clamp((0.5f - d) * 64.0f, 0.0f, 1.0f);  // antialiased rim
    return {1, 1, 1, edge};
}

Rgb ring(float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    const float outer = std::clamp((0.5f - d) * 64.0f, 0.0f, 1.0f);
    // Rises from 0 at a radius of 0.38; multiplied by the outer fade it leaves only the band
    // between 0.38 and 0.5.
    const float inner = std::clamp((d - 0.38f) * 64.0f, 0.0f, 1.0f);
    return {1, 1, 1, outer * inner};
}

Rgb roundedRect(float u, float v) {
    const float r = 0.2f;
    // Distance to an inner rectangle reaching 0.3 from the centre, zero inside it. Points within r
    // of that rectangle are filled: the picture's corner is 0.28 away and stays clear, while the
    // middle of an edge is exactly 0.2 away.
    const float dx = std::max(std::abs(u - 0.5f) - (0.5f - r), 0.0f);
    const float dy = std::max(std::abs(v - 0.5f) - (0.5f - r), 0.0f);
    const float d = std::hypot(dx, dy);
    return {1, 1, 1, std::clamp((r - d) * 64.0f, 0.0f, 1.0f)};
}

Rgb gradient(float /*u*/, float v) { return mix(Rgb{1, 1, 1}, Rgb{0.45f, 0.45f, 0.45f}, v); }

// The house at night, for the splash and menu backgrounds.
Rgb splash(float u, float v) {
    Rgb sky = mix(Rgb{0.05f, 0.04f, 0.12f}, Rgb{0.25f, 0.12f, 0.20f}, v);
    // Painted into the sky before the house is tested, so the house would cover it where they
    // overlap.
    if (std::hypot(u - 0.78f, v - 0.22f) < 0.08f) sky = Rgb{0.95f, 0.92f, 0.75f};
    const bool body = u > 0.25f && u < 0.75f && v > 0.55f;
    // Widens downwards from a point at v = 0.30 to 0.275 each side at v = 0.55, a little beyond
    // the walls at 0.25.
    const bool roof = v > 0.30f && v <= 0.55f && std::abs(u - 0.5f) < (v - 0.30f) * 1.1f;
    if (body || roof) {
        const bool window = body && v > 0.65f && v < 0.78f &&
                            ((u > 0.32f && u < 0.42f) || (u > 0.58f && u < 0.68f));
        // thumbnail recognises the windows by this colour, so a change here has to keep passing
        // its test.
        return window ? Rgb{0.95f, 0.78f, 0.30f} : Rgb{0.10f, 0.08f, 0.10f};
    }
    return v > 0.92f ? Rgb{0.06f, 0.10f, 0.06f} : sky;
}

// A light face with a soft top highlight and a darker rim: tints well as any colour.
Rgb button(float u, float v) {
    const Rgb shape = roundedRect(u, v);
    const float rim = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    Rgb face = mix(Rgb{1, 1, 1}, Rgb{0.82f, 0.82f, 0.82f}, v);
    if (rim < 0.06f) face = scale(face, 0.7f);
    // Only the alpha comes from the rounded shape; the rim is measured from the square picture's
    // edges.
    face.a = shape.a;
    return face;
}

Rgb panel(float u, float v) {
    Rgb face = mix(Rgb{0.96f, 0.96f, 0.96f}, Rgb{0.88f, 0.88f, 0.88f}, v);
    face.a = roundedRect(u, v).a;
    return face;
}

Rgb coin(float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    Rgb c = d < 0.36f ? Rgb{0.98f, 0.80f, 0.25f} : Rgb{0.85f, 0.62f, 0.12f};
    // Opaque until just inside a radius of 0.48, which leaves a narrow clear margin. The bar below
    // passes c.a on, so it must come after this line.
    c.a = std::clamp((0.48f - d) * 64.0f, 0.0f, 1.0f);
    if (std::abs(u - 0.5f) < 0.05f && std::abs(v - 0.5f) < 0.2f) c = Rgb{0.80f, 0.58f, 0.10f, c.a};
    return c;
}

// Inside a five-pointed star (centred, point up)?
bool inStar(float u, float v) {
    // The centre lies slightly below the middle, at v = 0.52, and y is flipped so that up is
    // positive.
    const float x = u - 0.5f, y = 0.52f - v;
    const float r = std::hypot(x, y);
    // x comes first, unlike the usual order, which puts angle 0 at the top point.
    const float a = std::atan2(x, y);  // 0 straight up
    const float sector = 2 * vmath::kPi / 5;
    // k is 0 along a point of the star and 1 halfway to the next. The ten added sectors keep
    // fmod's argument positive, as atan2 can return down to -pi. The radius limit therefore falls
    // from 0.48 at a tip to 0.216 in a notch.
    const float k =
        std::abs(std::fmod(a + sector * 10 + sector / 2, sector) - sector / 2) / (sector / 2);
    return r < 0.48f * (1 - 0.55f * k);
}

Rgb star(float u, float v) { return {1, 0.85f, 0.2f, inStar(u, v) ? 1.0f : 0.0f}; }

Rgb halfStar(float u, float v) {
    // Tested first so that the grey half is cut to the star's outline too.
    if (!inStar(u, v)) return {0, 0, 0, 0};
    return u < 0.5f ? Rgb{1, 0.85f, 0.2f} : Rgb{0.45f, 0.45f, 0.45f};
}

Rgb lock(float u, float v) {
    const bool body = u > 0.22f && u < 0.78f && v > 0.45f && v < 0.9f;
    const float d = std::hypot(u - 0.5f, v - 0.45f);
    // A ring cut off at v = 0.45, the top of the body, which leaves the upper half as the bow.
    const bool shackle = v < 0.45f && d > 0.16f && d < 0.25f;
    const bool hole = std::hypot(u - 0.5f, v - 0.63f) < 0.05f ||
                      (std::abs(u - 0.5f) < 0.02f && v > 0.63f && v < 0.76f);
    if (body) return hole ? Rgb{0.25f, 0.2f, 0.1f} : Rgb{0.92f, 0.72f, 0.25f};
    return shackle ? Rgb{0.75f, 0.75f, 0.78f} : Rgb{0, 0, 0, 0};
}

Rgb priceTag(float u, float v) {
    Rgb c = mix(Rgb{0.98f, 0.5f, 0.2f}, Rgb{0.9f, 0.35f, 0.15f}, v);
    // Tapers the left end: at u = 0.1 only the middle 0.25 each way is kept, and from u = 0.2 the
    // full height. The hole near the tip is cleared by the same alpha.
    const bool cut = u < 0.2f && std::abs(v - 0.5f) > u * 2.5f;
    c.a = cut || std::hypot(u - 0.15f, v - 0.5f) < 0.05f ? 0.0f : 1.0f;
    return c;
}

// A level's picture: the house by night, lit in a colour of its own.
Rgb thumbnail(float u, float v, float hue) {
    Rgb c = splash(u, v);
    // Picks out splash's windows: their blue is 0.30, while the pale disc in the sky has 0.75 and
    // fails the test. A higher hue raises the green and lowers the blue.
    if (c.r > 0.9f && c.g > 0.7f && c.b < 0.5f)
        c = Rgb{0.95f, 0.5f + 0.4f * hue, 0.3f + 0.6f * (1 - hue)};
    return c;
}

// The on-screen joystick's pad: a faint disc with a brighter rim.
Rgb joystickPad(float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    return {0.85f, 0.85f, 0.9f, d > 0.48f ? 0.0f : d > 0.42f ? 0.8f : 0.25f};
}

// The minimap's frame: a dark border, clear inside so the map camera shows through.
Rgb mapFrame(float u, float v) {
    const bool border = u < 0.05f || u > 0.95f || v < 0.05f || v > 0.95f;
    return {0.1f, 0.1f, 0.12f, border ? 0.9f : 0.0f};
}

// The fight button: a white fist on a red disc with a dark rim.
Rgb fight(float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    const float disc = std::clamp((0.5f - d) * 64.0f, 0.0f, 1.0f);
    // The disc's alpha goes into every colour assigned below, so the fist, thumb and crease share
    // its soft outline.
    Rgb c = d > 0.43f ? Rgb{0.35f, 0.05f, 0.05f, disc} : Rgb{0.85f, 0.15f, 0.12f, disc};
    // Four knuckles over a rounded palm, a thumb across the front.
    bool fist = false;
    // Knuckle centres run from u = 0.34 to 0.655 in steps of 0.105; the radius of 0.07 makes
    // neighbours overlap.
    for (int i = 0; i < 4; ++i)
        fist = fist || std::hypot(u - (0.34f + 0.105f * i), v - 0.36f) < 0.07f;
    // The same inner rectangle method as roundedRect, here with a corner radius of 0.06.
    const float px = std::max(std::abs(u - 0.5f) - 0.16f, 0.0f),
                py = std::max(std::abs(v - 0.5f) - 0.1f, 0.0f);
    fist = fist || (std::hypot(px, py) < 0.06f && v > 0.36f);
    const bool thumb = std::abs(v - 0.49f) < 0.045f && u > 0.3f && u < 0.56f;
    const bool crease = std::abs(v - 0.43f) < 0.008f && u > 0.28f && u < 0.72f;
    // Later layers overwrite earlier ones: fist, then thumb, then the crease, which is drawn only
    // where the fist is.
    if (fist) c = Rgb{0.98f, 0.95f, 0.9f, disc};
    if (thumb) c = Rgb{0.9f, 0.85f, 0.8f, disc};
    if (crease && fist) c = Rgb{0.6f, 0.5f, 0.45f, disc};
    return c;
}

// Blood splashed round the edges of the screen: the caught flash. White-red, so
// the image's colour sets the shade.
Rgb blood(float u, float v) {
    const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
    const float splash = fractal(u, v, 77) * 0.28f + smoothNoise(u, v, 24, 78) * 0.08f;
    // At the very edge alpha is at least 0.06 * 14 = 0.84. The noise adds at most 0.36, so beyond
    // 0.42 from the nearest edge this part is fully clear.
    const float a = std::clamp((splash + 0.06f - edge) * 14.0f, 0.0f, 1.0f);
    // A few drops running down from the top.
    const int column = static_cast<int>(u * 16);
    // Hashed per column, so a drop has one length from top to bottom, between 0.15 and 0.5 of the
    // height.
    const float run = 0.15f + 0.35f * hashNoise(column, 3, 79);
    // Only columns whose second hash exceeds 0.6 get a drop, a narrow line about the column's
    // middle.
    const bool drip =
        hashNoise(column, 4, 80) > 0.6f && std::abs(u * 16 - column - 0.5f) < 0.12f && v < run;
    return {1.0f, 0.55f, 0.5f, std::max(a, drip ? 0.9f : 0.0f)};
}

// The table is built on the first call and lives until the program ends, so the returned pointer
// stays valid. Names must be lower case, because generate lowers its input before comparing.
const std::pair<const char*, Painter>* painters(std::size_t& count) {
    static const std::pair<const char*, Painter> table[] = {
        {"bricks", bricks},
        {"wood", wood},
        {"tiles", tiles},
        {"checker", checker},
        {"grass",
         [](float u, float v) {
             return noiseOf({0.18f, 0.45f, 0.15f}, {0.35f, 0.62f, 0.22f}, 31, u, v);
         }},
        {"stone",
         [](float u, float v) {
             return noiseOf({0.40f, 0.40f, 0.42f}, {0.65f, 0.65f, 0.66f}, 41, u, v);
         }},
        {"concrete",
         [](float u, float v) {
             return noiseOf({0.58f, 0.58f, 0.56f}, {0.70f, 0.70f, 0.68f}, 43, u, v);
         }},
        {"dirt",
         [](float u, float v) {
             return noiseOf({0.35f, 0.25f, 0.15f}, {0.52f, 0.38f, 0.24f}, 51, u, v);
         }},
        {"sand",
         [](float u, float v) {
             return noiseOf({0.80f, 0.72f, 0.50f}, {0.90f, 0.83f, 0.62f}, 53, u, v);
         }},
        {"water",
         [](float u, float v) {
             return noiseOf({0.10f, 0.30f, 0.60f}, {0.25f, 0.50f, 0.80f}, 61, u, v);
         }},
        {"carpet",
         [](float u, float v) {
             return noiseOf({0.45f, 0.10f, 0.12f}, {0.60f, 0.18f, 0.18f}, 71, u, v);
         }},
        {"metal",
         [](float u, float v) {
             // Squeezing v to a twentieth makes the noise change slowly down the picture and
             // quickly across it, which gives long streaks.
             return mix({0.55f, 0.57f, 0.60f}, {0.80f, 0.82f, 0.85f},
                        smoothNoise(u, v * 0.05f, 16, 81));
         }},
        {"noise",
         [](float u, float v) {
             return noiseOf({0, 0, 0}, {1, 1, 1}, 91, u, v);
         }},
        {"stripes", stripes},
        {"wallpaper", wallpaper},
        {"gradient", gradient},
        {"circle", circle},
        {"ring", ring},
        {"rounded", roundedRect},
        {"splash", splash},
        {"fight", fight},
        {"blood", blood},
        {"loading_background", [](float u, float v) { return scale(splash(u, v), 0.8f); }},
        {"loading",
         [](float, float v) {
             return mix(Rgb{1, 1, 1}, Rgb{0.8f, 0.8f, 0.8f}, v);
         }},
        {"button", button},
        {"panel", panel},
        {"coin", coin},
        {"dailycoin", coin},
        // A day already taken: the same coin, dimmed.
        {"dailycoin_claimed", [](float u, float v) { return scale(coin(u, v), 0.45f); }},
        {"star", star},
        {"halfstar", halfStar},
        {"lock", lock},
        {"pricetag", priceTag},
        {"look_standard", [](float u, float v) { return thumbnail(u, v, 0.2f); }},
        {"look_alternate", [](float u, float v) { return thumbnail(u, v, 0.8f); }},
        {"joystick", joystickPad},
        {"map", mapFrame},
        {"minimap", mapFrame},
    };
    count = std::size(table);
    return table;
}

// Turns a hash of the name into a fully saturated hue and lightens it by 0.35 towards white. A
// remainder of 90 gives hue 1.5, so sector 1 with x = 0.5: (0.5, 1, 0), lightened to (0.675, 1,
// 0.35).
Rgb hueOf(std::string_view name) {
    const std::size_t h = std::hash<std::string_view>{}(name);
    const float hue = static_cast<float>(h % 360) / 60.0f;
    const float x = 1 - std::abs(std::fmod(hue, 2.0f) - 1);
    const int sector = static_cast<int>(hue);
    const Rgb table[] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    return mix(table[std::clamp(sector, 0, 5)], Rgb{1, 1, 1}, 0.35f);
}

}  // namespace

TexturePixels ProceduralTexture::generate(std::string_view name) {
    TexturePixels out;
    out.width = out.height = kSize;
    out.rgba.resize(static_cast<std::size_t>(kSize) * kSize);
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });

    // Stays empty until a name matches, and each later step runs only if it still is.
    Painter painter;
    std::size_t count = 0;
    const auto* table = painters(count);
    for (std::size_t i = 0; i < count; ++i)
        if (lower == table[i].first) painter = table[i].second;
    // Needs at least one digit and nothing but digits after "level", so "level" or "level2b" falls
    // through to the steps below.
    if (!painter && lower.rfind("level", 0) == 0 && lower.size() > 5 &&
        std::all_of(lower.begin() + 5, lower.end(),
                    [](unsigned char ch) { return std::isdigit(ch); })) {
        // Only the last digit counts: "level12" gives 2 / 9, about 0.22, the same picture as
        // "level2".
        const float hue = static_cast<float>(std::atoi(lower.c_str() + 5) % 10) / 9.0f;
        painter = [hue](float u, float v) { return thumbnail(u, v, hue); };
    }
    if (!painter) {
        // Gets the name as written, since namedColor does its own lowering and also drops spaces.
        if (auto c = namedColor(name)) {
            const Rgb flat{c->r, c->g, c->b, c->a};
            painter = [flat](float, float) { return flat; };
        } else {
            const Rgb hue = hueOf(name);
            // Tells the caller that the name matched nothing and the picture is a substitute.
            out.known = false;
            painter = [hue](float u, float v) {
                return scale(hue, checker(u, v).r > 0.5f ? 1.0f : 0.7f);
            };
        }
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples the middle of the texel, so u and v stay strictly between 0 and 1 and a cell
            // index such as int(v * 8) can't reach 8.
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            out.rgba[static_cast<std::size_t>(y) * kSize + x] = pack(painter(u, v));
        }
    return out;
}

// Lists the painter table in its own order; numbered levels and plain colours also work in
// generate but aren't included.
std::vector<std::string> ProceduralTexture::names() {
    std::size_t count = 0;
    const auto* table = painters(count);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count; ++i) out.emplace_back(table[i].first);
    return out;
}

}  // namespace vh::desktop
