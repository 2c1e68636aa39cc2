#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/CharacterLook.h"
#include "engine/render/FigurePose.h"

using namespace vh;

namespace {

FigureLook childLook() {
    FigureLook l;
    l.figure = FigureKind::Child;
    l.height = 1.4f;
    return l;
}

float topOf(const Figure& f) {
    float top = 0;
    for (const FigurePart& p : f.parts) top = std::max(top, p.local[3].y);
    return top;
}

// Feet keep to the floor: at full stride the feet are half a walk cycle apart, so
// the ground covered per cycle and the legs' reach agree.
TEST(FigurePose, AWalkingStrideMatchesTheGroundCoveredAndFeetStayNearTheFloor) {
    const FigureLook look = childLook();
    for (float speed : {1.4f, 4.0f}) {
        FigureMotion m;
        m.speed = speed;
        m.phase = 3.14159265f / 2;
        const Figure f = FigurePose::build(look, m);
        const float apart = std::abs(f.rightFoot.z - f.leftFoot.z);
        EXPECT_NEAR(apart, strideLength(speed, look.height) / 2,
                    0.3f * strideLength(speed, look.height) / 2)
            << "speed " << speed;
        EXPECT_LT(std::min(f.leftFoot.y, f.rightFoot.y), 0.07f) << "speed " << speed;
        EXPECT_GT(f.rightFoot.z, f.leftFoot.z);  // the right leg leads at this phase
    }
    FigureMotion still;
    const Figure idle = FigurePose::build(look, still);
    EXPECT_NEAR(idle.leftFoot.z, idle.rightFoot.z, 1e-3f);
}

TEST(FigurePose, HeightsPosesAndVossasLanternAndEyes) {
    const FigureLook child = childLook();
    FigureLook vossa;
    vossa.figure = FigureKind::Vossa;
    vossa.height = 1.95f;
    vossa.hunch = 25;
    vossa.outfit = Outfit::Dress;
    vossa.lantern = vossa.glowingEyes = true;
    const FigureMotion still;
    const Figure c = FigurePose::build(child, still);
    const Figure v = FigurePose::build(vossa, still);
    EXPECT_NEAR(topOf(c), 1.3f, 0.15f);
    EXPECT_GT(topOf(v), 1.6f);
    EXPECT_LT(topOf(v), 1.95f);  // hunched below her full height
    ASSERT_TRUE(v.lampAt.has_value());
    EXPECT_GT(v.lampAt->y, 0.3f);
    EXPECT_FALSE(c.lampAt.has_value());
    int glowing = 0;
    for (const FigurePart& p : v.parts) glowing += p.emission > 0;
    EXPECT_GE(glowing, 3);  // two eyes and the flame

    FigureMotion crouch;
    crouch.action = FigureAction::Crouch;
    EXPECT_LT(FigurePose::build(child, crouch).headAt.y, c.headAt.y * 0.8f);
    FigureMotion fall;
    fall.action = FigureAction::Fall;
    fall.progress = 1;
    EXPECT_LT(FigurePose::build(child, fall).headAt.y, 0.4f);
}

// Every style builds a finite figure, and the player's four looks differ in shape.
TEST(FigurePose, EveryStyleBuildsAndDifferentLooksDifferInShape) {
    FigureMotion m;
    m.speed = 2;
    m.phase = 1;
    for (int kind = 0; kind <= static_cast<int>(FigureKind::Demon); ++kind)
        for (int hair = 0; hair <= static_cast<int>(HairStyle::Bald); ++hair)
            for (int outfit = 0; outfit <= static_cast<int>(Outfit::Plain); ++outfit) {
                FigureLook l = childLook();
                l.figure = static_cast<FigureKind>(kind);
                l.hairStyle = static_cast<HairStyle>(hair);
                l.outfit = static_cast<Outfit>(outfit);
                const Figure f = FigurePose::build(l, m);
                ASSERT_GT(f.parts.size(), 8u);
                for (const FigurePart& p : f.parts)
                    for (int i = 0; i < 4; ++i)
                        for (int j = 0; j < 4; ++j) ASSERT_TRUE(std::isfinite(p.local[i][j]));
            }
    FigureLook a = childLook(), b = childLook();
    a.hairStyle = HairStyle::Ponytail;
    b.hairStyle = HairStyle::Curly;
    b.outfit = Outfit::Striped;
    EXPECT_NE(FigurePose::build(a, m).parts.size(), FigurePose::build(b, m).parts.size());
}

// The walk cycle advances with the ground covered, not with time.
TEST(CharacterLook, TheWalkPhaseFollowsTheDistanceMoved) {
    Engine e;
    GameObject& g = e.createObject("walker");
    auto& look = g.AddComponent<CharacterLook>();
    e.frame(1.0f / 60);
    const float stride = strideLength(1.2f, look.look.height);
    const int frames = 60;
    for (int i = 1; i <= frames; ++i) {
        g.transform().setPosition(Vec3(0, 0, stride * static_cast<float>(i) / frames / 2));
        e.frame(1.0f / 60);
    }
    // Half a cycle of ground (about 0.6 m in a second) is half a turn of the cycle.
    EXPECT_NEAR(look.motion().phase, 3.14159265f, 0.35f);
    EXPECT_GT(look.motion().speed, 0.3f);
    const float phase = look.motion().phase;
    for (int i = 0; i < 30; ++i) e.frame(1.0f / 60);  // standing still
    EXPECT_FLOAT_EQ(look.motion().phase, phase);
    EXPECT_LT(look.motion().speed, 0.05f);
}

}  // namespace
