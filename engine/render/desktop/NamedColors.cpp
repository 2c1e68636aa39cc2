/*
 * Turns a colour written as text into a Color. A leading '#' commits the text to the hex parser;
 * other text is normalised and compared with a fixed table. Both paths return nullopt for what
 * they can't read, so the caller chooses the fallback.
 */
#include "engine/render/desktop/NamedColors.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vh::desktop {
namespace {

struct Entry {
    const char* name;
    Color color;
};

// Names must be lower case without spaces, because the lookup normalises its input that way before
// comparing.
constexpr Entry kColors[] = {
    {"white", {1, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"red", {0.86f, 0.16f, 0.16f, 1}},
    {"green", {0.22f, 0.70f, 0.28f, 1}},
    {"blue", {0.20f, 0.40f, 0.86f, 1}},
    {"yellow", {0.98f, 0.84f, 0.20f, 1}},
    {"orange", {0.98f, 0.55f, 0.12f, 1}},
    {"purple", {0.55f, 0.30f, 0.75f, 1}},
    {"pink", {0.97f, 0.55f, 0.70f, 1}},
    {"brown", {0.50f, 0.32f, 0.18f, 1}},
    {"cyan", {0.20f, 0.80f, 0.90f, 1}},
    {"magenta", {0.85f, 0.25f, 0.80f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"lightgray", {0.78f, 0.78f, 0.78f, 1}},
    {"darkgray", {0.25f, 0.25f, 0.25f, 1}},
    {"gold", {0.95f, 0.75f, 0.20f, 1}},
    {"clear", {0, 0, 0, 0}},
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Color> parseHex(std::string_view s) {
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" is 8 * 16 + 0 = 128, stored as about 0.502.
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace

std::optional<Color> namedColor(std::string_view name) {
    if (!name.empty() && name[0] == '#') return parseHex(name.substr(1));
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "Dark Gray" becomes "darkgray"; hex text returned earlier and may hold no spaces.
    lower.erase(std::remove(lower.begin(), lower.end(), ' '), lower.end());
    for (const Entry& e : kColors)
        if (lower == e.name) return e.color;
    return std::nullopt;
}

}  // namespace vh::desktop
