/*
 * Fills an engine with a fixed scene for screenshots and hands back what a test needs to press
 * Play and count the presses. The level comes first, made of cameras, a light and primitives, then
 * a canvas whose widgets hang under its transform. Small helpers create an object, add its
 * component and set its values, so the builder reads as a list of what is in view. The placement
 * uses no random numbers.
 */
#include "DemoScene.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace vh::desktop::test {
namespace {

// The position is set in world space and the scale locally. The object has no parent here, so both
// describe its final place and size.
GameObject& primitive(Engine& e, const char* name, PrimitiveType type, Vec3 pos, Vec3 scale,
                      Color c, const char* texture = "") {
    GameObject& g = e.createObject(name);
    g.transform().setPosition(pos);
    g.transform().setLocalScale(scale);
    auto& r = g.AddComponent<MeshRenderer>();
    r.mesh = type;
    r.color = c;
    r.texture = texture;
    return g;
}

// Both anchors sit on one point of the parent, so sizeDelta is the widget's own size and does not
// stretch with the parent. The position is an offset from that point: the title, anchored at {0.5,
// 1}, lies 70 units from the middle of that edge.
GameObject& widget(Engine& e, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                   Vec2 size) {
    GameObject& g = e.createObject(name, &parent);
    auto& r = g.AddComponent<UIRect>();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return g;
}

// The anchors span the whole parent and sizeDelta adds nothing, so the text area follows the
// parent's size and the words stay centred on it. The parent needs a rect of its own, as the
// buttons made by widget() have.
Text& label(Engine& e, Transform& parent, const char* text, int size, Color c) {
    GameObject& g = e.createObject("Label", &parent);
    auto& r = g.AddComponent<UIRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    auto& t = g.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = c;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

}  // namespace

// The returned pointer to the Play object belongs to the engine's scene, so use it while that
// object is alive.
DemoScene buildDemoScene(Engine& e) {
    DemoScene out;
    GameObject& cam = e.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().setPosition({0, 9, -22});
    cam.transform().LookAt(Vec3(0, 0, 4));
    cam.AddComponent<Camera>().backgroundColor = {0.45f, 0.62f, 0.85f, 1};

    GameObject& map = e.createObject("Minimap Camera");
    map.transform().setPosition({0, 40, 4});
    // Turned 90 degrees about x, the camera looks straight down on the floor, whose centre is also
    // at z = 4.
    map.transform().setEulerAngles({90, 0, 0});
    auto& mapCam = map.AddComponent<Camera>();
    mapCam.depth = 1;
    mapCam.orthographic = true;
    mapCam.orthographicSize = 18;
    // The rect is in shares of the screen and ends at 0.98 both ways, leaving a margin of 2 %. As
    // it covers just a part, CameraStack draws this camera over the main one.
    mapCam.rect = {0.78f, 0.70f, 0.2f, 0.28f};
    mapCam.backgroundColor = {0.1f, 0.1f, 0.1f, 1};

    GameObject& sun = e.createObject("Sun");
    sun.transform().setEulerAngles({50, 30, 0});
    sun.AddComponent<Light>().intensity = 1;

    primitive(e, "Floor", PrimitiveType::Plane, {0, 0, 4}, {4, 1, 4}, {1, 1, 1, 1}, "tiles");
    primitive(e, "Wall", PrimitiveType::Box, {0, 2, 20}, {40, 4, 1}, {1, 1, 1, 1}, "bricks");
    primitive(e, "Ball", PrimitiveType::Sphere, {-6, 1.5f, -6}, {3, 3, 3}, {0.9f, 0.3f, 0.2f, 1});
    primitive(e, "Pillar", PrimitiveType::Cylinder, {6, 2, -6}, {1.5f, 2, 1.5f},
              {0.8f, 0.8f, 0.3f, 1}, "wood");
    primitive(e, "Figure", PrimitiveType::Capsule, {0, 1, -8}, {1, 1, 1}, {0.3f, 0.5f, 0.9f, 1});
    // Lays out 40 columns and 25 rows, the integer division giving the row. Crate 85 is in column
    // 5 of row 2, at x = -14.5 and z = 1.4. The last row is at z = 16.8, short of the wall at 20,
    // and half the crate's height of 0.5 as y puts its underside on the floor.
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>(i % 40) - 19.5f, z = static_cast<float>(i / 40) * 0.7f;
        // Red steps through 7 values and blue through 5, so the pairs repeat after 35 crates.
        const Color c{0.3f + 0.7f * static_cast<float>(i % 7) / 7, 0.4f,
                      0.3f + 0.7f * static_cast<float>(i % 5) / 5, 1};
        primitive(e, "Crate", PrimitiveType::Box, {x, 0.25f, z}, {0.5f, 0.5f, 0.5f}, c);
    }
    GameObject& path = e.createObject("Path");
    auto& line = path.AddComponent<LineRenderer>();
    // Held 0.1 above the floor, since a ribbon in the same plane would flicker with it in the
    // depth test.
    line.positions = {{-10, 0.1f, -10}, {-4, 0.1f, -4}, {4, 0.1f, -10}, {10, 0.1f, -4}};
    line.setWidth(0.4f);
    line.setColor({1, 0.9f, 0.1f, 1});

    GameObject& canvas = e.createObject("Canvas");
    canvas.layer = 5;
    canvas.AddComponent<Canvas>();
    Transform& root = canvas.transform();

    GameObject& title = widget(e, "Title", root, {0.5f, 1}, {0, -70}, {800, 90});
    auto& titleText = title.AddComponent<Text>();
    titleText.text = "Vossa House";
    titleText.fontSize = 64;
    titleText.color = {1, 1, 1, 1};
    titleText.alignment = TextAnchor::MiddleCenter;

    GameObject& play = widget(e, "Play", root, {0.5f, 0.5f}, {0, 0}, {300, 90});
    play.AddComponent<Image>().color = {0.20f, 0.65f, 0.30f, 1};
    auto& button = play.AddComponent<Button>();
    label(e, play.transform(), "Play", 40, {1, 1, 1, 1});
    // Static because the listener and the returned pointer both outlive this call. There is one
    // counter for the whole process: building another scene sets it back to 0 for the earlier one
    // too.
    static int clicks = 0;
    clicks = 0;
    button.addListener([] { ++clicks; });
    out.play = &play;
    out.playClicks = &clicks;

    GameObject& locked = widget(e, "Locked", root, {0.5f, 0.5f}, {0, -120}, {300, 70});
    locked.AddComponent<Image>().color = {0.85f, 0.45f, 0.15f, 1};
    locked.AddComponent<Button>().interactable = false;
    label(e, locked.transform(), "Level 2 (locked)", 26, {1, 1, 1, 1});

    GameObject& ring = widget(e, "Countdown", root, {1, 0}, {-120, 120}, {140, 140});
    auto& ringImage = ring.AddComponent<Image>();
    ringImage.sprite = "ring";
    ringImage.color = {1, 0.8f, 0.2f, 1};
    ringImage.type = Image::Type::Filled;
    // Goes round the ring, so 0.7 shows 252 of its 360 degrees.
    ringImage.fillMethod = Image::FillMethod::Radial360;
    ringImage.setFillAmount(0.7f);

    GameObject& bar = widget(e, "Loading", root, {0.5f, 0}, {0, 60}, {600, 24});
    auto& barImage = bar.AddComponent<Image>();
    barImage.color = {0.9f, 0.2f, 0.2f, 1};
    barImage.type = Image::Type::Filled;
    barImage.setFillAmount(0.4f);

    GameObject& volume = widget(e, "Volume", root, {0.5f, 0}, {0, 110}, {400, 30});
    volume.AddComponent<Slider>().setValue(0.6f);

    GameObject& stick = widget(e, "Joystick", root, {0, 0}, {160, 160}, {240, 240});
    stick.AddComponent<Joystick>();
    return out;
}

}  // namespace vh::desktop::test
