/*
 * Holds a label's string and style as plain public fields, with setText as the setter that can be
 * bound by name.
 */
#pragma once
// A text label on a canvas.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vh {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Component {
    VH_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;  // layout units
    Color color{0.2f, 0.2f, 0.2f, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Off by default, so a label does not catch touches meant for what lies beneath it.
    bool raycastTarget = false;

    void setText(std::string value) { text = std::move(value); }
    void describe(Fields& f) override;
};

}  // namespace vh
