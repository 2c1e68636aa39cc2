/*
 * Averages recent frame times and prints them, with a frame's counts, in a small window. The times
 * go into a ring that is filled whether or not the window is shown. Drawing only reads the ring
 * and the figures it is handed.
 */
#include "engine/render/desktop/DebugOverlay.h"

#include <imgui.h>

#include "engine/core/Engine.h"

namespace vh::desktop {

void DebugOverlay::recordFrame(double seconds) {
    frames_[next_] = seconds;
    // Wraps after the last slot, so the 61st frame overwrites the first.
    next_ = (next_ + 1) % frames_.size();
    if (count_ < frames_.size()) ++count_;
}

double DebugOverlay::averageFrameSeconds() const {
    if (count_ == 0) return 0;
    double sum = 0;
    // Until the ring is full, the used slots are 0 to count_ - 1. After that all are used, and a
    // sum does not depend on where the oldest sits.
    for (std::size_t i = 0; i < count_; ++i) sum += frames_[i];
    return sum / static_cast<double>(count_);
}

void DebugOverlay::draw(const Engine& engine, const FrameStats& s) const {
    if (!visible_) return;
    ImGui::SetNextWindowPos({10, 10});
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("##frame-stats", nullptr, flags)) {
        const double ms = averageFrameSeconds() * 1000.0;
        // An average of 20 ms reads as 50 fps; with nothing recorded it shows 0 instead of
        // dividing by zero.
        ImGui::Text("frame %.2f ms (%.0f fps)", ms, ms > 0 ? 1000.0 / ms : 0.0);
        ImGui::Text("draw calls %d  batches %d  cameras %d%s  instances drawn %d", s.drawCalls,
                    s.batches, s.cameras, s.mainViewKept ? " (main view kept)" : "",
                    s.instancesDrawn);
        ImGui::Text("renderers %d  figures %d  lamps %d  objects %d", s.renderers, s.figures,
                    s.lamps, s.objects);
        ImGui::Text("triangles %d  ui draw commands %d  line vertices %d", s.triangles,
                    s.uiCommands, s.lineVertices);
        const std::string& scene = const_cast<Engine&>(engine).scenes().activeSceneName();
        ImGui::Text("scene %s", scene.empty() ? "(none)" : scene.c_str());
    }
    // ImGui wants End even when Begin returned false.
    ImGui::End();
}

}  // namespace vh::desktop
