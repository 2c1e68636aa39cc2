#pragma once
// The F3 overlay: frame time, draw calls and object counts in a corner.
#include <array>

#include "engine/render/desktop/FrameStats.h"

namespace vh {
class Engine;
}

namespace vh::desktop {

class DebugOverlay {
public:
    void toggle() { visible_ = !visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool visible() const { return visible_; }

    // Every frame, shown or not, so the average is ready when it opens.
    void recordFrame(double seconds);
    double averageFrameSeconds() const;
    // Inside an ImGui frame.
    void draw(const Engine& engine, const FrameStats& stats) const;

private:
    std::array<double, 60> frames_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    bool visible_ = false;
};

}  // namespace vh::desktop
