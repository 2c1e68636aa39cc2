/*
 * Each call packs its arguments and the current tint into a command and appends it to the draw
 * list of the current engine's UiSystem; nothing is painted here.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace vh {

// Shared by all drawers and copied into textures and labels alike, so changing it leaves commands
// already recorded as they were.
Color GUI::color{1, 1, 1, 1};

void GUI::DrawTexture(const ScreenRect& rect, const std::string& texture) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.rect = rect;
    c.texture = texture;
    c.tint = color;
    Engine::current().system<UiSystem>().guiDrawList().add(std::move(c));
}

void GUI::Label(const ScreenRect& rect, const std::string& text) { Label(rect, text, GUIStyle{}); }

void GUI::Label(const ScreenRect& rect, const std::string& text, const GUIStyle& style) {
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.rect = rect;
    c.text = text;
    c.style = style;
    c.tint = color;
    Engine::current().system<UiSystem>().guiDrawList().add(std::move(c));
}

}  // namespace vh
