#pragma once
// DejaVu Sans in the ImGui font atlas at a few sizes; text of any size is drawn
// with the nearest size at or above it, scaled, so it stays sharp.
#include <string>
#include <vector>

struct ImFont;

namespace vh::desktop {

class UiFonts {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Adds the fonts to the current ImGui context's atlas (before the renderer
    // backend builds it). Without the file ImGui's own font serves, with one log line.
    void load(const std::string& path = kDefaultPath);
    ImFont* fontFor(float pixelSize) const;
    bool usingDejaVu() const { return dejaVu_; }

private:
    std::vector<ImFont*> fonts_;  // by size, ascending
    bool dejaVu_ = false;
};

}  // namespace vh::desktop
