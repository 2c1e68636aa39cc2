#pragma once
// What the immediate-mode pass drew this frame, in order, for the window client
// to paint over the scene (and for tests to read).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"

namespace vh {

struct GUIStyle {
    int fontSize = 14;  // pixels
    Color textColor{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct GuiCommand {
    enum class Kind { Texture, Label } kind = Kind::Texture;
    ScreenRect rect;  // pixels, top-left origin
    std::string texture;
    std::string text;
    GUIStyle style;
    Color tint;
};

class GuiDrawList {
public:
    void clear() { commands_.clear(); }
    void add(GuiCommand command) { commands_.push_back(std::move(command)); }
    const std::vector<GuiCommand>& commands() const { return commands_; }
    // The labels' texts in order, and the first label with that text (tests).
    std::vector<std::string> labels() const;
    const GuiCommand* findLabel(const std::string& text) const;
    const GuiCommand* findTexture(const std::string& texture) const;

private:
    std::vector<GuiCommand> commands_;
};

}  // namespace vh
