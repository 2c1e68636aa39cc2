#pragma once
// Builds a figure from primitives on a bone chain (hips, spine, chest, neck, head;
// shoulders, upper arms, forearms, hands; thighs, shins, feet) posed by a motion.
// Parts are in the figure's space: metres, feet on y = 0, facing +z.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/CharacterLook.h"
#include "engine/render/MeshRenderer.h"

namespace vh {

struct FigurePart {
    PrimitiveType mesh = PrimitiveType::Box;
    glm::mat4 local{1};
    Color color;
    float emission = 0;  // glows by itself (eyes, the lantern)
};

struct Figure {
    std::vector<FigurePart> parts;
    std::optional<Vec3> lampAt;  // the lantern's flame, where a light belongs
    Vec3 headAt{0};              // head centre
    Vec3 leftFoot{0}, rightFoot{0};
};

class FigurePose {
public:
    static Figure build(const FigureLook& look, const FigureMotion& motion);
};

}  // namespace vh
