#pragma once
// Immediate-mode drawing for OnGUI (see GuiDrawer.h), in screen pixels with
// the origin at the top-left corner. Calls are recorded into the frame's draw list.
#include <string>

#include "engine/ui/GuiDrawList.h"

namespace vh {

struct GUI {
    static void DrawTexture(const ScreenRect& rect, const std::string& texture);
    static void Label(const ScreenRect& rect, const std::string& text);
    static void Label(const ScreenRect& rect, const std::string& text, const GUIStyle& style);
    static Color color;  // tint of the textures drawn after it is set; reset each pass
};

}  // namespace vh
