#pragma once
// How a character looks, as data: its kind of figure, build, colours, hair and
// clothes. The renderer draws the figure (FigurePose) in place of the object's own
// mesh renderers, moving its limbs with the object's animator and its speed.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/FigureMotion.h"

namespace vh {

enum class FigureKind { Child, Adult, Vossa, Dog, Spider, Demon };
enum class HairStyle { Short, Ponytail, Curly, Cap, Bun, Hood, Bald };
enum class Outfit { Hoodie, Dungarees, Striped, Raincoat, Suit, Uniform, Dress, Plain };

// The look as plain data, what FigurePose builds from.
struct FigureLook {
    FigureKind figure = FigureKind::Child;
    float height = 1.4f;  // metres, feet to crown
    float build = 1;      // width against the figure's usual
    Color skin{0.95f, 0.78f, 0.64f, 1};
    Color hair{0.3f, 0.2f, 0.12f, 1};
    Color top{0.2f, 0.45f, 0.8f, 1};
    Color bottom{0.2f, 0.22f, 0.3f, 1};
    Color shoes{0.15f, 0.12f, 0.1f, 1};
    Color accent{0.95f, 0.95f, 0.9f, 1};  // stripes, tie, cap badge, shawl
    HairStyle hairStyle = HairStyle::Short;
    Outfit outfit = Outfit::Hoodie;
    bool glasses = false;
    bool lantern = false;  // carried in the left hand, lit
    bool glowingEyes = false;
    float hunch = 0;   // forward bend of the upper spine (degrees)
    std::string pose;  // a held pose ("Fallen", "Crouch"); empty: animated
};

class CharacterLook : public Component {
    VH_COMPONENT(CharacterLook)
public:
    FigureLook look;

    void describe(Fields& f) override;
    void LateUpdate() override;

    // What the limbs do this frame, read from the animator and the distance moved.
    const FigureMotion& motion() const { return motion_; }
    // For tests and tools: the motion of a figure moved by hand.
    void setMotion(const FigureMotion& m) { motion_ = m; }

private:
    FigureAction actionFromAnimators(float& progress);
    FigureMotion motion_;
    Vec3 lastPosition_{0};
    bool moved_ = false;
};

}  // namespace vh
