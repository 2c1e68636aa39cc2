/*
 * Builds a figure as a flat list of coloured primitives, each with its own matrix, from a look and
 * a motion. FigurePose::build picks the dog, the spider or the humanoid; the humanoid first has
 * stanceFor turn the motion into joint angles, then hangs frame from frame, hips to spine to chest
 * to arms and head, so a change to one frame carries everything below it in the chain. Nothing is
 * kept between calls: the walk cycle, the breathing and the progress of an action all arrive in
 * the FigureMotion.
 */
#include "engine/render/FigurePose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace vh {
namespace {

constexpr float kPi = 3.14159265f;
float rad(float degrees) { return degrees * kPi / 180.0f; }
// Eases from 0 at a to 1 at b with no jerk at either end, and holds outside that range:
// smooth(2.2, 3.5, 2.85) is 0.5. The two bounds must differ, as their difference is the divisor.
float smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Like the turns below, this applies in the frame's own axes, so an offset follows whatever
// rotation the frame already has.
glm::mat4 move(const glm::mat4& m, float x, float y, float z) {
    return glm::translate(m, glm::vec3(x, y, z));
}
// Positive pitch swings a hanging limb forward (+z).
glm::mat4 pitch(const glm::mat4& m, float degrees) {
    // The angle is negated because a positive turn about +x would carry a limb along -y towards
    // -z.
    return glm::rotate(m, rad(-degrees), glm::vec3(1, 0, 0));
}
glm::mat4 yaw(const glm::mat4& m, float degrees) {
    return glm::rotate(m, rad(degrees), glm::vec3(0, 1, 0));
}
// Positive roll lifts a limb hanging on the +x side outwards.
glm::mat4 roll(const glm::mat4& m, float degrees) {
    return glm::rotate(m, rad(degrees), glm::vec3(0, 0, 1));
}

Color shade(Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, c.a}; }

// Angles in degrees. The defaults are an arm at rest; an action that sets only some of them keeps
// the others, as Pick and Work do with shoulderRoll.
struct Limbs {
    float shoulderPitch = 0, shoulderRoll = 8, elbow = 10;
};

// Angles of the body for a motion, before the figure is drawn.
struct Stance {
    // Degrees, except for bob, which is a height offset in the figure's units, and breathe, a
    // factor on the chest's size.
    float bob = 0, lean = 0, twist = 0, headPitch = 0, headYaw = 0, breathe = 1, tilt = 0;
    float thigh[2] = {0, 0}, knee[2] = {0, 0};
    Limbs arm[2];      // 0 left, 1 right
    float crouch = 0;  // 0 standing, 1 squatting
    float fall = 0;    // 0 upright, 1 lying on the back
};

// Appends parts to a Figure it does not own, so the look and the figure must outlive it. The
// helpers scale last, on a copy of the frame, so a part's size never stretches the frames hung
// from it.
class Builder {
public:
    Builder(const FigureLook& look, Figure& out) : look_(look), out_(out) {}

    void part(PrimitiveType mesh, const glm::mat4& m, Color c, float emission = 0) {
        out_.parts.push_back({mesh, m, c, emission});
    }
    // A limb from the frame's origin down its -y for `length`, `width` thick.
    void limb(const glm::mat4& m, float length, float width, Color c,
              PrimitiveType mesh = PrimitiveType::Capsule) {
        // The y scale counts from the middle of the mesh to its end, hence half the length, while
        // x and z take the full width.
        const float capsuleHalf = length / 2;
        part(mesh, glm::scale(move(m, 0, -length / 2, 0), glm::vec3(width, capsuleHalf, width)), c);
    }
    void ball(const glm::mat4& m, float x, float y, float z, glm::vec3 size, Color c,
              float emission = 0) {
        part(PrimitiveType::Sphere, glm::scale(move(m, x, y, z), size), c, emission);
    }
    void box(const glm::mat4& m, float x, float y, float z, glm::vec3 size, Color c,
             float emission = 0) {
        part(PrimitiveType::Box, glm::scale(move(m, x, y, z), size), c, emission);
    }

    const FigureLook& look_;
    Figure& out_;
};

// Decides the forearm colour only; the upper arm takes the top's colour in every outfit, so these
// two read as short sleeves.
bool longSleeves(Outfit o) { return o != Outfit::Plain && o != Outfit::Dungarees; }

Stance stanceFor(const FigureLook& look, const FigureMotion& m) {
    Stance s;
    // Below 0.08 m/s the legs rest, so small drifts do not make them twitch; from 0.9 the walk is
    // full. The run blend covers the same 2.2 to 3.5 m/s as strideLength, so the legs swing wider
    // as the stride grows. The thighs reach 28 degrees walking and 42 running.
    const float walk = smooth(0.08f, 0.9f, m.speed);
    const float run = smooth(2.2f, 3.5f, m.speed);
    const float swing = (28 + 14 * run) * walk;
    const float sinP = std::sin(m.phase), cosP = std::cos(m.phase);
    const bool vossa = look.figure == FigureKind::Vossa;
    s.thigh[1] = swing * sinP;
    s.thigh[0] = -swing * sinP;
    // The knee bends while its leg swings forward; Vossa's left knee stays stiff (her limp).
    const float kneeSwing = (40 + 45 * run) * walk;
    // The right thigh moves as sin(phase), so it is going forward while the cosine is positive,
    // and the left leg half a cycle later. The 4 degrees keep a standing knee from locking
    // straight.
    s.knee[1] = 4 + kneeSwing * std::max(0.0f, cosP);
    s.knee[0] = 4 + kneeSwing * std::max(0.0f, -cosP) * (vossa ? 0.45f : 1.0f);
    // The hips sink as the legs spread, so the planted foot stays on the floor.
    const float legLen = (look.figure == FigureKind::Child ? 0.44f : 0.48f) * look.height;
    // A leg at angle a reaches down only cos(a) of its length. For a child of 1.4 m the leg is
    // 0.616, and at 28 degrees the hips sink about 0.065. The leg shares here repeat those in
    // humanoid, so change both together.
    s.bob = -legLen * (1 - std::cos(rad(swing * std::abs(sinP)))) * 0.9f;
    s.lean = 3 * walk + 9 * run;
    if (vossa) s.tilt = 3 * walk * sinP;
    const float armSwing = (18 + 22 * run) * walk;
    // Each arm swings with the opposite leg: the left arm shares its sign with the right thigh.
    s.arm[0].shoulderPitch = armSwing * sinP;
    s.arm[1].shoulderPitch = -armSwing * sinP;
    s.arm[0].elbow = s.arm[1].elbow = 12 + 60 * run;
    // Idle: breathing and a slow look round.
    s.breathe = 1 + 0.01f * std::sin(m.time * 2.2f);
    // The look round fades out as the walk fades in, so a moving figure keeps its head to the
    // front.
    s.headYaw = 18 * (1 - walk) * std::sin(m.time * 0.45f);

    const float p = m.progress;
    // Actions replace arm angles but add to the lean, and leave thigh and knee alone, so a moving
    // figure keeps walking through them.
    switch (m.action) {
        case FigureAction::Idle:
            break;
        case FigureAction::Swing: {
            // Rises to 1 at 0.35 of the action and falls back to 0 at its end, a quick wind-up and
            // a slower blow. The arm goes from 40 to 160 degrees and back. The comparison in the
            // twist counts as 0 or 1 and keeps the counter-turn out of the wind-up; at the end the
            // twist is -20.
            const float up = p < 0.35f ? p / 0.35f : 1 - (p - 0.35f) / 0.65f;
            s.arm[1].shoulderPitch = 40 + 120 * up;
            s.arm[1].shoulderRoll = 20;
            s.arm[1].elbow = 30 * up;
            s.twist = 25 * up - 20 * (1 - up) * (p > 0.35f);
            s.lean += 10 * (1 - up);
            break;
        }
        case FigureAction::Hit:
            // The half sine is 0 at both ends, so the recoil starts from the walking lean and
            // returns to it.
            s.lean -= 18 * std::sin(p * kPi);
            s.headPitch = -20 * std::sin(p * kPi);
            for (Limbs& a : s.arm) a.shoulderPitch = 35, a.shoulderRoll = 25, a.elbow = 50;
            break;
        case FigureAction::Fall:
            // Half down at progress 0.3 and complete at 0.6, then held for the rest of the action.
            s.fall = smooth(0, 0.6f, p);
            break;
        case FigureAction::Push:
            s.lean += 14;
            for (Limbs& a : s.arm)
                a.shoulderPitch = 80, a.shoulderRoll = 4, a.elbow = 20 - 15 * std::sin(p * kPi);
            break;
        case FigureAction::Carry:
            // Shoulder and elbow add up to 110 degrees from hanging, so the forearms point forward
            // and slightly up from the chest.
            for (Limbs& a : s.arm) a.shoulderPitch = 25, a.shoulderRoll = 4, a.elbow = 85;
            break;
        case FigureAction::Pick: {
            // Down and up again in one action, deepest at progress 0.5.
            const float down = std::sin(std::clamp(p, 0.0f, 1.0f) * kPi);
            s.lean += 55 * down;
            s.crouch = 0.35f * down;
            for (Limbs& a : s.arm) a.shoulderPitch = 20 + 50 * down, a.elbow = 15;
            break;
        }
        case FigureAction::Point:
            s.arm[1].shoulderPitch = 85;
            s.arm[1].elbow = 0;
            s.headPitch = 5;
            break;
        case FigureAction::Work:
            s.headPitch = 20;
            // Driven by time and not by progress, so the hands keep the same pace however long the
            // clip is.
            for (Limbs& a : s.arm) a.shoulderPitch = 40, a.elbow = 60 + 15 * std::sin(m.time * 9);
            break;
        case FigureAction::Crouch:
            // Set at once, without easing from progress; humanoid turns it into bent legs and
            // lowered hips.
            s.crouch = 1;
            s.lean += 30;
            for (Limbs& a : s.arm) a.shoulderPitch = 30, a.elbow = 60;
            break;
        case FigureAction::Reach:
            s.lean += 18;
            for (Limbs& a : s.arm) a.shoulderPitch = 75, a.shoulderRoll = 6, a.elbow = 10;
            break;
        case FigureAction::Angry:
            for (Limbs& a : s.arm) a.shoulderPitch = -10, a.shoulderRoll = 40, a.elbow = 100;
            break;
    }
    // Vossa hunts with her arms out; her lantern arm stays low.
    if (vossa && m.action == FigureAction::Idle && m.speed > 1.9f) {
        s.lean += 14;
        s.arm[1].shoulderPitch = 70 + 6 * std::sin(m.phase);
        s.arm[1].elbow = 15;
    }
    // Comes last so that it overrides the left arm of every action, and the lantern stays in front
    // of the body.
    if (look.lantern) {
        s.arm[0].shoulderPitch = 25 + 4 * std::sin(m.phase);
        s.arm[0].shoulderRoll = 10;
        s.arm[0].elbow = 55;
    }
    return s;
}

// One figure from head to feet: its parts read best in the order they hang together.
void humanoid(Builder& b, const FigureLook& look,
              const FigureMotion& motion) {  // NOLINT(readability-function-size)
    // The lengths below are shares of H or of each other, so the figure scales as a whole. The
    // floors on height and build stop zero or negative data from collapsing or mirroring it.
    const float H = std::max(look.height, 0.3f);
    const bool child = look.figure == FigureKind::Child;
    const bool vossa = look.figure == FigureKind::Vossa;
    const float w = std::max(look.build, 0.3f);
    // These shares make up the height: a child's foot 0.04, leg 0.44, spine and chest 0.285, neck
    // 0.03 and head 0.17 come to 0.965 of H. Changing one changes how tall the figure stands.
    const float headD = (child ? 0.17f : 0.13f) * H;
    const float legLen = (child ? 0.44f : 0.48f) * H;
    const float thighLen = legLen * 0.5f, shinLen = legLen * 0.5f;
    const float footH = 0.04f * H;
    const float torso = (child ? 0.30f : 0.31f) * H;
    const float neck = 0.03f * H;
    const float upperArm = (vossa ? 0.2f : 0.17f) * H, foreArm = (vossa ? 0.19f : 0.155f) * H;
    const float shoulderHalf = (child ? 0.115f : 0.12f) * H * w * (vossa ? 0.85f : 1.0f);
    const float hipHalf = 0.055f * H * w;
    const float legW = (child ? 0.095f : 0.08f) * H * w;
    const float armW = (child ? 0.072f : 0.062f) * H * w;
    const Stance s = stanceFor(look, motion);
    const Outfit outfit = look.outfit;
    const bool dress = outfit == Outfit::Dress;
    const Color sleeve = longSleeves(outfit) ? look.top : look.skin;

    // Lying down turns the figure about its heels onto its back.
    glm::mat4 root = glm::mat4(1);
    // The turn is about the origin on the floor, so the lift, up to 0.12 of H, grows with it to
    // keep half the body's thickness from sinking into the floor. It comes before the turn and
    // therefore stays vertical.
    if (s.fall > 0) root = pitch(move(root, 0, 0.12f * H * s.fall, -0.0f), -88 * s.fall);
    const float crouchDrop = s.crouch * legLen * 0.45f;
    // Foot plus leg is the height at which a straight leg ends at the ankle. Bob is zero or
    // negative, and a full crouch takes off another 45% of the leg. Legs and spine both hang from
    // this frame, so they sink and tilt together.
    glm::mat4 hips = move(root, 0, footH + legLen + s.bob - crouchDrop, 0);
    hips = roll(hips, s.tilt);

    // Legs.
    for (int side = 0; side < 2; ++side) {
        const float x = (side == 1 ? 1.0f : -1.0f) * hipHalf;
        const float thighAngle = s.thigh[side] + 75 * s.crouch;
        const float kneeAngle = s.knee[side] + 120 * s.crouch;
        glm::mat4 thigh = pitch(move(hips, x, 0, 0), thighAngle);
        const Color legColor = look.bottom;
        // A dress hides the legs, so they are not drawn, but their frames are still worked out to
        // place the shoes and the foot points. Elsewhere the thigh runs a little past the knee to
        // cover the joint.
        if (!dress) b.limb(thigh, thighLen + legW * 0.3f, legW * 1.05f, legColor);
        glm::mat4 shin = pitch(move(thigh, 0, -thighLen, 0), -kneeAngle);
        if (!dress) b.limb(shin, shinLen, legW * 0.9f, legColor);
        // Undoes the two turns above it and keeps the sole level with the hips: with the thigh at
        // 20 and the knee at 30, the shin is at -10 and the foot turns back by 10.
        glm::mat4 foot = pitch(move(shin, 0, -shinLen, 0), kneeAngle - thighAngle);
        b.box(foot, 0, -footH * 0.5f, legW * 0.5f,
              glm::vec3(legW * 1.1f, footH * 1.2f, legW * 2.4f), look.shoes);
        // The fourth column of a matrix is its frame's origin, here the ankle. The hand, lamp and
        // head points are read the same way.
        const glm::vec3 at = glm::vec3(foot[3]);
        (side == 1 ? b.out_.rightFoot : b.out_.leftFoot) = at;
    }

    // Pelvis and body.
    b.ball(hips, 0, 0.02f * H, 0,
           glm::vec3((hipHalf * 2 + legW) * 1.05f, 0.1f * H, shoulderHalf * 2 * 0.55f),
           dress ? look.top : look.bottom);
    // The hunch and the twist are shared between two joints so the back curves instead of folding:
    // a hunch of 20 gives the spine 7 and the chest, which adds to it, 13 more.
    glm::mat4 spine = yaw(pitch(hips, s.lean + look.hunch * 0.35f), s.twist * 0.5f);
    glm::mat4 chest =
        yaw(pitch(move(spine, 0, torso * 0.45f, 0), look.hunch * 0.65f), s.twist * 0.5f);
    // Breathing widens the torso and the clothing sized from it. The shoulders below use the
    // steady shoulderHalf, so the hands do not drift with each breath.
    const float chestW = shoulderHalf * 2 * s.breathe, chestD = shoulderHalf * 1.15f * s.breathe;
    // The lower capsule moves with the spine and the upper with the chest; they overlap around the
    // joint, so bending opens no gap.
    b.part(PrimitiveType::Capsule,
           glm::scale(move(spine, 0, torso * 0.2f, 0),
                      glm::vec3(chestW * 0.9f, torso * 0.32f, chestD)),
           outfit == Outfit::Dungarees ? look.bottom : look.top);
    b.part(PrimitiveType::Capsule,
           glm::scale(move(chest, 0, torso * 0.2f, 0),
                      glm::vec3(chestW * 1.05f, torso * 0.3f, chestD * 1.05f)),
           outfit == Outfit::Dungarees ? look.accent : look.top);

    // Each outfit only adds trim over the two torso capsules. Offsets near half of chestD put a
    // piece on the front surface.
    switch (outfit) {
        case Outfit::Hoodie:
            b.box(spine, 0, torso * 0.24f, chestD * 0.45f,
                  glm::vec3(chestW * 0.55f, torso * 0.14f, 0.03f * H), shade(look.top, 0.75f));
            b.ball(chest, 0, torso * 0.45f, -chestD * 0.45f,
                   glm::vec3(chestW * 0.6f, torso * 0.3f, chestD * 0.6f), shade(look.top, 0.85f));
            break;
        case Outfit::Dungarees:
            b.box(chest, 0, torso * 0.05f, chestD * 0.45f,
                  glm::vec3(chestW * 0.6f, torso * 0.35f, 0.02f * H), look.bottom);
            // Off centre the round chest is shallower, so one box about as deep as the body shows
            // as a strap both in front and behind.
            for (float x : {-1.0f, 1.0f})
                b.box(chest, x * chestW * 0.28f, torso * 0.3f, 0,
                      glm::vec3(0.025f * H, torso * 0.35f, chestD * 1.02f), look.bottom);
            break;
        case Outfit::Striped:
            // The lowest stripe sits on the spine at 0.3 of the torso, the others on the chest at
            // 0.18 and 0.34, so each bends with the part it circles.
            for (int i = 0; i < 3; ++i)
                b.part(PrimitiveType::Cylinder,
                       glm::scale(move(i < 1 ? spine : chest, 0,
                                       i < 1 ? torso * 0.3f : torso * (0.02f + 0.16f * i), 0),
                                  glm::vec3(chestW * 1.02f, 0.012f * H, chestD * 1.04f)),
                       look.accent);
            break;
        case Outfit::Raincoat: {
            // Hung from the hips and not the spine, so the skirt stays over the legs when the body
            // leans.
            glm::mat4 skirt = move(hips, 0, 0.02f * H, 0);
            b.part(PrimitiveType::Frustum,
                   glm::scale(move(skirt, 0, -0.09f * H, 0),
                              glm::vec3(chestW * 1.15f, 0.09f * H, chestD * 1.3f)),
                   look.top);
            for (int i = 0; i < 3; ++i)
                b.ball(chest, 0, torso * (0.32f - 0.14f * i), chestD * 0.5f, glm::vec3(0.025f * H),
                       look.accent);
            break;
        }
        case Outfit::Suit:
            b.box(chest, 0, torso * 0.22f, chestD * 0.49f,
                  glm::vec3(chestW * 0.3f, torso * 0.3f, 0.01f * H), look.accent);
            // Slightly further forward and thicker than the shirt panel, so the tie is not buried
            // in it.
            b.box(chest, 0, torso * 0.15f, chestD * 0.5f,
                  glm::vec3(0.035f * H, torso * 0.4f, 0.015f * H), Color{0.6f, 0.1f, 0.12f, 1});
            break;
        case Outfit::Uniform:
            b.part(PrimitiveType::Cylinder,
                   glm::scale(move(spine, 0, 0.02f * H, 0),
                              glm::vec3(chestW * 0.97f, 0.02f * H, chestD * 1.02f)),
                   look.accent);
            b.box(chest, -chestW * 0.25f, torso * 0.3f, chestD * 0.5f,
                  glm::vec3(0.04f * H, 0.05f * H, 0.01f * H), Color{0.9f, 0.8f, 0.3f, 1});
            break;
        case Outfit::Dress: {
            // A long dress flaring from the waist to the floor.
            const float drop = footH + legLen + s.bob - crouchDrop;
            // The centre lies at -drop/2 + 0.04H with a half height of drop/2 + 0.04H, so the hem
            // falls at -drop, the floor, and the top 0.08H above the hips. Drop repeats the hip
            // height used for the hips frame and must follow it.
            b.part(PrimitiveType::Frustum,
                   glm::scale(move(hips, 0, -drop * 0.5f + 0.04f * H, 0.01f * H),
                              glm::vec3(chestW * 1.75f, drop * 0.5f + 0.04f * H, chestW * 1.6f)),
                   look.top);
            // The shawl over the shoulders.
            b.ball(chest, 0, torso * 0.34f, -0.01f * H,
                   glm::vec3(chestW * 1.25f, torso * 0.22f, chestD * 1.3f), look.accent);
            break;
        }
        case Outfit::Plain:
            break;
    }

    // Arms.
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 1 ? 1.0f : -1.0f;
        const Limbs& a = s.arm[side];
        glm::mat4 shoulder = move(chest, sign * (shoulderHalf + armW * 0.2f), torso * 0.36f, 0);
        // The sign mirrors the roll, so one positive shoulderRoll lifts either arm away from the
        // body.
        glm::mat4 upper = roll(pitch(shoulder, a.shoulderPitch), sign * a.shoulderRoll);
        b.limb(upper, upperArm, armW * 1.05f, look.top);
        glm::mat4 fore = pitch(move(upper, 0, -upperArm, 0), a.elbow);
        b.limb(fore, foreArm, armW * 0.9f, sleeve);
        glm::mat4 hand = move(fore, 0, -foreArm, 0);
        b.ball(hand, 0, -0.02f * H, 0, glm::vec3(armW * 1.2f), look.skin);
        if (side == 0 && look.lantern) {
            // Takes the hand's position but none of its rotation, so the lantern hangs straight
            // down however the arm is held.
            glm::mat4 l = glm::translate(glm::mat4(1), glm::vec3(hand[3]));
            b.box(l, 0, -0.04f * H, 0, glm::vec3(0.02f * H, 0.04f * H, 0.02f * H),
                  Color{0.15f, 0.13f, 0.1f, 1});
            b.part(
                PrimitiveType::Cylinder,
                glm::scale(move(l, 0, -0.12f * H, 0), glm::vec3(0.07f * H, 0.045f * H, 0.07f * H)),
                Color{1.0f, 0.72f, 0.35f, 1}, 2.5f);
            b.part(
                PrimitiveType::Frustum,
                glm::scale(move(l, 0, -0.06f * H, 0), glm::vec3(0.09f * H, 0.015f * H, 0.09f * H)),
                Color{0.12f, 0.1f, 0.08f, 1});
            b.box(l, 0, -0.175f * H, 0, glm::vec3(0.085f * H, 0.012f * H, 0.085f * H),
                  Color{0.12f, 0.1f, 0.08f, 1});
            // The same offset as the glowing cylinder; move both together, or the lamp point
            // leaves the glass.
            b.out_.lampAt = glm::vec3(move(l, 0, -0.12f * H, 0)[3]);
        }
    }

    // Neck and head.
    glm::mat4 neckBase = move(chest, 0, torso * 0.5f, 0);
    // A limb is drawn downwards, so half a turn sends the neck up. The extra length runs into the
    // head and hides the seam.
    b.limb(pitch(neckBase, 180), neck + headD * 0.2f, armW * 1.1f, look.skin);
    // The head gives back half of the hunch it inherits from the chest.
    glm::mat4 head =
        yaw(pitch(move(neckBase, 0, neck + headD * 0.5f, 0), s.headPitch - look.hunch * 0.5f),
            s.headYaw);
    const float faceLong = vossa ? 1.28f : 1.0f;
    b.ball(head, 0, 0, 0, glm::vec3(headD * 0.92f, headD * faceLong, headD), look.skin);
    b.out_.headAt = glm::vec3(head[3]);
    const float eyeY = headD * 0.04f, eyeX = headD * 0.19f, eyeZ = headD * 0.42f;
    const Color eye =
        look.glowingEyes ? Color{1.0f, 0.62f, 0.12f, 1} : Color{0.08f, 0.07f, 0.07f, 1};
    for (float x : {-1.0f, 1.0f}) {
        b.ball(head, x * eyeX, eyeY, eyeZ, glm::vec3(headD * (look.glowingEyes ? 0.17f : 0.16f)),
               eye, look.glowingEyes ? 4.0f : 0.0f);
        // The cylinder stands along y; a quarter turn about x faces the thin lens forward.
        if (look.glasses)
            b.part(PrimitiveType::Cylinder,
                   glm::scale(glm::rotate(move(head, x * eyeX, eyeY, eyeZ + 0.012f * H), rad(90),
                                          glm::vec3(1, 0, 0)),
                              glm::vec3(headD * 0.3f, 0.004f * H, headD * 0.3f)),
                   Color{0.1f, 0.1f, 0.12f, 1});
    }
    if (!child)
        b.box(head, 0, -headD * 0.05f, headD * 0.5f,
              glm::vec3(headD * 0.1f, headD * 0.2f, headD * 0.12f), shade(look.skin, 0.93f));
    // Hair.
    const glm::vec3 crown(headD * 1.02f, headD * 0.7f * faceLong, headD * 1.05f);
    switch (look.hairStyle) {
        case HairStyle::Bald:
            break;
        case HairStyle::Short:
            b.ball(head, 0, headD * 0.18f, -headD * 0.05f, crown, look.hair);
            break;
        case HairStyle::Ponytail:
            b.ball(head, 0, headD * 0.18f, -headD * 0.05f, crown, look.hair);
            b.limb(pitch(move(head, 0, headD * 0.2f, -headD * 0.5f), 15), headD * 0.8f,
                   headD * 0.25f, look.hair);
            break;
        case HairStyle::Curly:
            for (int i = 0; i < 9; ++i) {
                // Nine balls, 40 degrees apart, with the odd ones raised so the outline looks
                // uneven.
                const float a = i * kPi * 2 / 9;
                b.ball(head, std::cos(a) * headD * 0.38f, headD * 0.25f + 0.03f * H * (i % 2),
                       std::sin(a) * headD * 0.36f - headD * 0.08f, glm::vec3(headD * 0.42f),
                       look.hair);
            }
            break;
        case HairStyle::Cap:
            b.ball(head, 0, headD * 0.1f, -headD * 0.08f, crown * 0.98f, look.hair);
            b.ball(head, 0, headD * 0.28f, 0, glm::vec3(headD * 1.02f, headD * 0.5f, headD * 1.05f),
                   look.accent);
            b.box(head, 0, headD * 0.28f, headD * 0.55f,
                  glm::vec3(headD * 0.8f, 0.012f * H, headD * 0.5f), shade(look.accent, 0.8f));
            break;
        case HairStyle::Bun:
            b.ball(head, 0, headD * 0.2f * faceLong, -headD * 0.06f, crown, look.hair);
            b.ball(head, 0, headD * 0.55f * faceLong, -headD * 0.35f, glm::vec3(headD * 0.45f),
                   look.hair);
            break;
        case HairStyle::Hood:
            // Larger than the head but set back: its front reaches 0.54 - 0.14 = 0.40 of headD,
            // while the face reaches 0.5 and shows through.
            b.ball(head, 0, headD * 0.1f, -headD * 0.14f,
                   glm::vec3(headD * 1.18f, headD * 1.18f * faceLong, headD * 1.08f),
                   shade(look.top, 0.8f));
            break;
    }
    // The demon's horns and wings.
    if (look.figure == FigureKind::Demon) {
        // Here x is both the side and the sign of the turns, which mirrors each pair. Horns follow
        // the head, wings the chest.
        for (float x : {-1.0f, 1.0f}) {
            b.part(PrimitiveType::Frustum,
                   glm::scale(roll(move(head, x * headD * 0.3f, headD * 0.5f, 0), -x * 25),
                              glm::vec3(headD * 0.18f, headD * 0.25f, headD * 0.18f)),
                   Color{0.15f, 0.1f, 0.08f, 1});
            b.box(yaw(roll(move(chest, x * chestW * 0.6f, torso * 0.3f, -chestD * 0.7f), x * 30),
                      x * 20),
                  0, 0, 0, glm::vec3(0.55f * H * 0.5f, 0.3f * H, 0.01f * H),
                  Color{0.25f, 0.05f, 0.06f, 1});
        }
    }
}

// Reads speed, phase and time but not the action, so a dog only stands, walks or runs. The coat
// takes the top colour, ears and tail the hair colour, paws the shoe colour.
void dog(Builder& b, const FigureLook& look, const FigureMotion& m) {
    const float H = std::max(look.height, 0.2f);  // shoulder height
    const float walk = smooth(0.08f, 0.9f, m.speed);
    const float swing = (30 + 15 * smooth(2.2f, 3.5f, m.speed)) * walk;
    const float legLen = H * 0.75f, bodyLen = H * 1.3f, legW = H * 0.14f;
    // The body's middle is 0.87 of H up and the paws hang 0.83 below it, which leaves about half a
    // paw's height above the floor.
    glm::mat4 body = move(glm::mat4(1), 0, legLen + H * 0.12f, 0);
    b.part(PrimitiveType::Capsule,
           glm::scale(glm::rotate(body, rad(90), glm::vec3(1, 0, 0)),
                      glm::vec3(H * 0.36f * look.build, bodyLen * 0.5f, H * 0.4f)),
           look.top);
    // The loops go front left, front right, back left, back right, so diagonal legs share a phase
    // and the dog trots.
    const float legPhase[4] = {0, kPi, kPi, 0};
    int i = 0;
    for (float z : {bodyLen * 0.35f, -bodyLen * 0.35f})
        for (float x : {-1.0f, 1.0f}) {
            glm::mat4 leg =
                pitch(move(body, x * H * 0.12f, 0, z), swing * std::sin(m.phase + legPhase[i++]));
            b.limb(leg, legLen + H * 0.1f, legW, look.top);
            b.ball(leg, 0, -legLen - H * 0.08f, legW * 0.3f,
                   glm::vec3(legW * 1.2f, legW * 0.6f, legW * 1.6f), look.shoes);
        }
    glm::mat4 head = move(body, 0, H * 0.28f, bodyLen * 0.55f);
    b.ball(head, 0, 0, 0, glm::vec3(H * 0.36f), look.top);
    b.box(head, 0, -H * 0.06f, H * 0.22f, glm::vec3(H * 0.18f, H * 0.15f, H * 0.26f),
          shade(look.top, 0.85f));
    b.ball(head, 0, -H * 0.02f, H * 0.36f, glm::vec3(H * 0.07f), Color{0.05f, 0.05f, 0.05f, 1});
    for (float x : {-1.0f, 1.0f}) {
        b.ball(head, x * H * 0.09f, H * 0.06f, H * 0.15f, glm::vec3(H * 0.06f),
               Color{0.05f, 0.04f, 0.03f, 1});
        b.box(roll(move(head, x * H * 0.14f, H * 0.12f, -H * 0.02f), -x * 20), 0, H * 0.05f, 0,
              glm::vec3(H * 0.08f, H * 0.18f, H * 0.04f), look.hair);
    }
    // At -140 degrees from hanging the tail points up and back. It wags on time, so it moves when
    // the dog stands still too.
    glm::mat4 tail =
        pitch(move(body, 0, H * 0.1f, -bodyLen * 0.55f), -140 + 15 * std::sin(m.time * 8));
    b.limb(yaw(tail, 20 * std::sin(m.time * 10)), H * 0.45f, H * 0.07f, look.hair);
    b.out_.headAt = glm::vec3(head[3]);
}

void spider(Builder& b, const FigureLook& look, const FigureMotion& m) {
    const float H = std::max(look.height, 0.1f);  // body height off the floor
    const float walk = smooth(0.05f, 0.6f, m.speed);
    glm::mat4 body = move(glm::mat4(1), 0, H, 0);
    b.ball(body, 0, 0, 0, glm::vec3(H * 0.7f, H * 0.55f, H * 0.8f), look.top);
    b.ball(body, 0, H * 0.1f, -H * 0.85f, glm::vec3(H * 1.1f, H * 0.9f, H * 1.25f),
           shade(look.top, 0.8f));
    for (float x : {-1.0f, 1.0f})
        b.ball(body, x * H * 0.12f, H * 0.12f, H * 0.38f, glm::vec3(H * 0.1f),
               Color{0.9f, 0.1f, 0.05f, 1}, 2);
    for (int i = 0; i < 8; ++i) {
        const float side = i < 4 ? -1.0f : 1.0f;
        const int k = i % 4;
        // Legs swing up to 18 degrees, two cycles for each turn of the walk phase. Neighbours on a
        // side are a quarter cycle apart, and the second side runs a quarter ahead of the first,
        // so the legs never all move together.
        const float gait = std::sin(m.phase * 2 + (k + (i < 4 ? 0 : 1)) * kPi / 2) * 18 * walk;
        glm::mat4 hip = yaw(move(body, side * H * 0.25f, 0, H * (0.25f - 0.18f * k)),
                            side * (60 - 28 * k) + gait);
        glm::mat4 upper = roll(hip, side * 70);
        b.limb(upper, H * 1.0f, H * 0.09f, look.hair);
        glm::mat4 lower = roll(move(upper, 0, -H * 1.0f, 0), -side * 115);
        b.limb(lower, H * 1.15f, H * 0.07f, look.hair);
    }
    // Only the head point is set here, as for the dog; the feet and the lamp keep what Figure
    // starts with.
    b.out_.headAt = glm::vec3(body[3]);
}

}  // namespace

Figure FigurePose::build(const FigureLook& look, const FigureMotion& motion) {
    Figure out;
    // Room enough to avoid regrowing: the fullest humanoid has forty-odd parts.
    out.parts.reserve(64);
    Builder b(look, out);
    switch (look.figure) {
        case FigureKind::Dog:
            dog(b, look, motion);
            break;
        case FigureKind::Spider:
            spider(b, look, motion);
            break;
        // Child, Adult, Vossa and Demon share one body; humanoid handles their differences itself.
        default:
            humanoid(b, look, motion);
            break;
    }
    return out;
}

}  // namespace vh
