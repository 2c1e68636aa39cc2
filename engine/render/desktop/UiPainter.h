#pragma once
// Paints the canvas widgets (UiSystem::widgets(), in their draw order), the
// on-screen joysticks and the immediate-mode pass into an ImGui draw list, in
// screen pixels. The widgets' own state decides the look: buttons show hover,
// press and a greyed face when not interactable.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/desktop/FrameStats.h"
#include "engine/render/desktop/TextureCache.h"
#include "engine/render/desktop/UiFonts.h"
#include "engine/render/desktop/WidgetLook.h"
#include "engine/ui/Button.h"
#include "engine/ui/GuiDrawList.h"
#include "engine/ui/UiSystem.h"

struct ImDrawList;

namespace vh::desktop {

struct PointerState {
    Vec2 position{-1, -1};  // pixels; off screen when unknown
    bool down = false;
    Ref<Button> pressed;  // the button the held press began on
};

class UiPainter {
public:
    UiPainter(TextureCache& textures, const UiFonts& fonts) : textures_(textures), fonts_(fonts) {}

    void paint(Engine& engine, ImDrawList& list, const PointerState& pointer);
    // Draw commands that draw something (an empty trailing one does not count).
    static int commandCount(const ImDrawList& list);

    // Text in `rect`, wrapped to its width and placed by the anchor.
    void drawText(ImDrawList& list, const ScreenRect& rect, const std::string& text,
                  float pixelSize, const Color& color, TextAnchor anchor, bool wrap = true) const;

private:
    void drawImage(ImDrawList& list, const UiWidget& w, const Color& tint) const;
    void drawSlider(ImDrawList& list, const UiWidget& w) const;
    void drawJoystick(ImDrawList& list, const UiWidget& w, float scale) const;
    void drawGuiCommand(ImDrawList& list, const GuiCommand& command) const;
    ButtonState buttonState(const Engine& engine, const Button& button,
                            const PointerState& pointer) const;
    void texturedRect(ImDrawList& list, const ScreenRect& r, const std::string& sprite,
                      const Color& tint, float u0 = 0, float v0 = 0, float u1 = 1,
                      float v1 = 1) const;

    TextureCache& textures_;
    const UiFonts& fonts_;
    GameObject* hovered_ = nullptr;
};

}  // namespace vh::desktop
