#pragma once
// What the immediate-mode pass drew this frame, in order, for the window client
// to paint over the scene (and for tests to read).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Text.h"

namespace vh {

class GameObject;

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
    // The object whose drawer drew it: one drawer's frame and labels belong together.
    const GameObject* source = nullptr;
};

class GuiDrawList {
public:
    void clear() {
        commands_.clear();
        source_ = nullptr;
    }
    // The drawer about to draw: what it adds is stamped with its object.
    void setSource(const GameObject* source) { source_ = source; }
    void add(GuiCommand command) {
        command.source = source_;
        commands_.push_back(std::move(command));
    }
    const std::vector<GuiCommand>& commands() const { return commands_; }
    // The labels' texts in order, and the first label with that text (tests).
    std::vector<std::string> labels() const;
    const GuiCommand* findLabel(const std::string& text) const;
    const GuiCommand* findTexture(const std::string& texture) const;

private:
    std::vector<GuiCommand> commands_;
    const GameObject* source_ = nullptr;
};

}  // namespace vh
