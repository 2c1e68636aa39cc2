/*
 * Loads one font file at five ascending sizes, or ImGui's built-in font when the file is absent,
 * and answers a wanted pixel size with the smallest loaded size that reaches it. load needs a
 * current ImGui context, and the pointers it keeps belong to that context's atlas.
 */
#include "engine/render/desktop/UiFonts.h"

#include <imgui.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace vh::desktop {
namespace {
constexpr float kSizes[] = {16, 24, 36, 54, 80};
// Latin, Latin-1 and the general punctuation (dashes, quotes, ellipsis).
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0};
}  // namespace

void UiFonts::load(const std::string& path) {
    ImGuiIO& io = ImGui::GetIO();
    fonts_.clear();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Log::write("Font " + path + " not found: text uses the built-in font");
        fonts_.push_back(io.Fonts->AddFontDefault());
        dejaVu_ = false;
        return;
    }
    for (float size : kSizes) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        // ImGui keeps the pointer to kRanges until the atlas is built, so the table must outlive
        // this call.
        fonts_.push_back(io.Fonts->AddFontFromFileTTF(path.c_str(), size, &config, kRanges));
    }
    dejaVu_ = true;
}

ImFont* UiFonts::fontFor(float pixelSize) const {
    if (fonts_.empty()) return ImGui::GetFont();
    // Ascending order makes the first hit the nearest: 30 gives the 36 font, while 100 passes them
    // all and takes the 80.
    for (ImFont* f : fonts_)
        if (f && f->FontSize >= pixelSize) return f;
    return fonts_.back();
}

}  // namespace vh::desktop
