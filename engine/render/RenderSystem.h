#pragma once
// Render state of one engine: the screen size cameras compute their aspect from,
// and the shared materials. The desktop client sets the screen size from its window.
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialLibrary.h"

namespace vh {

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Engine&) {}

    Vec2 screenSize() const { return screenSize_; }
    // Sizes below one pixel are raised to one.
    void setScreenSize(float width, float height);

    MaterialLibrary& materials() { return materials_; }

private:
    Vec2 screenSize_{1280, 720};  // pixels
    MaterialLibrary materials_;
};

}  // namespace vh
