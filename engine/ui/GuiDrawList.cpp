/*
 * Reads the recorded commands back by scanning them in drawing order, so the earliest match wins.
 */
#include "engine/ui/GuiDrawList.h"

namespace vh {

std::vector<std::string> GuiDrawList::labels() const {
    std::vector<std::string> out;
    for (const GuiCommand& c : commands_)
        if (c.kind == GuiCommand::Kind::Label) out.push_back(c.text);
    return out;
}

// The pointer leads into the list's own storage, so it must not be kept past the next add or
// clear. Null means no match.
const GuiCommand* GuiDrawList::findLabel(const std::string& text) const {
    for (const GuiCommand& c : commands_)
        if (c.kind == GuiCommand::Kind::Label && c.text == text) return &c;
    return nullptr;
}

const GuiCommand* GuiDrawList::findTexture(const std::string& texture) const {
    for (const GuiCommand& c : commands_)
        if (c.kind == GuiCommand::Kind::Texture && c.texture == texture) return &c;
    return nullptr;
}

}  // namespace vh
