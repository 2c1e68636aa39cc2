/*
 * Gives the scene tests a component whose settings cover the field kinds a scene file can hold,
 * and whose methods record how they were called. Loading fills the fields through describe,
 * fireCalls sends the loaded bindings out, and the targets keep the arguments for the test to
 * read.
 */
#pragma once
// A component with a field of every serialized kind and a few bindable methods.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace vh::test {

class SceneDataProbe : public Component {
    VH_COMPONENT(SceneDataProbe)
public:
    // Files may give a mode by name or by number, so the order must match the name list in
    // describe: Hide is 2 in both.
    enum class Mode { Walk, Run, Hide };

    int count = 1;
    float speed = 2.5f;
    bool flag = false;
    std::string label = "x";
    Vec2 size{1, 2};
    Vec3 offset{0};
    Quat turn{1, 0, 0, 0};
    Mode mode = Mode::Walk;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<bool> bools;
    std::vector<std::string> names;
    std::vector<Vec3> points;
    Ref<GameObject> target;
    Ref<SceneDataProbe> peer;
    Ref<Text> text;
    std::vector<Ref<GameObject>> list;
    std::vector<Binding> calls;

    // What the bound methods saw.
    int hits = 0;
    // Overwritten by each hitWith call, so it holds the latest call's argument, while hits adds up
    // over hit, hitWith and pointAt.
    int lastInt = 0;
    std::string lastString;
    Ref<GameObject> lastObject;

    void hit() { ++hits; }
    void hitWith(int n, std::string s) {
        ++hits;
        lastInt = n;
        lastString = std::move(s);
    }
    void pointAt(GameObject* o) {
        ++hits;
        lastObject = o;
    }
    void fireCalls();

    // The keys here are the ones used in the JSON. The recorded hits and last values are left out,
    // so they are no part of a saved scene.
    void describe(Fields& f) override {
        f.field("count", count);
        f.field("speed", speed);
        f.field("flag", flag);
        f.field("label", label);
        f.field("size", size);
        f.field("offset", offset);
        f.field("turn", turn);
        f.field("mode", mode, {"Walk", "Run", "Hide"});
        f.field("ints", ints);
        f.field("floats", floats);
        f.field("bools", bools);
        f.field("names", names);
        f.field("points", points);
        f.field("target", target);
        f.field("peer", peer);
        f.field("text", text);
        f.field("list", list);
        f.field("calls", calls);
    }
};

}  // namespace vh::test
