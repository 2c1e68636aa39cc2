#pragma once
// Render state of one engine: the screen size cameras compute their aspect from,
// and the shared materials. The desktop client sets the screen size from its window.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialLibrary.h"

namespace vh {

class Camera;

class RenderSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Render;
    explicit RenderSystem(Engine& engine) : engine_(engine) {}

    Vec2 screenSize() const { return screenSize_; }
    // Sizes below one pixel are raised to one.
    void setScreenSize(float width, float height);

    MaterialLibrary& materials() { return materials_; }

    // Every camera of the scenes, on or off, in the order they were made: searched
    // again only when objects or components come or go, since the renderer and the
    // audio listener both ask every frame.
    const std::vector<Camera*>& cameraComponents();

private:
    Engine& engine_;
    std::vector<Camera*> cameras_;
    std::uint64_t camerasVersion_ = ~std::uint64_t{0};
    Vec2 screenSize_{1280, 720};  // pixels
    MaterialLibrary materials_;
};

}  // namespace vh
