/*
 * Lists a label's fields for reflection and makes setText callable by name.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflection.h"
#include "engine/ui/ColorField.h"

namespace vh {

void Text::describe(Fields& f) {
    f.field("text", text);
    f.field("fontSize", fontSize);
    colorField(f, "color", color);
    // The names stand in the same order as the TextAnchor enumerators; keep the two in step.
    f.field("alignment", alignment,
            {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
             "LowerLeft", "LowerCenter", "LowerRight"});
    f.field("raycastTarget", raycastTarget);
}

VH_REGISTER_COMPONENT(Text) { c.method("setText", &Text::setText); }

}  // namespace vh
