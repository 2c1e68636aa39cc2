/*
 * Exercises the way from scene JSON to live objects and back. Text goes through
 * SceneFiles::parseScene into a document, SceneBuilder checks it and builds it into an Engine, and
 * SceneWriter turns the engine's objects into JSON again. One large scene serves the tests of
 * field values, of writing and of waking, while a table of small broken scenes pins down the error
 * reported for each. Tests that build objects make their own Engine, so no scene state passes from
 * one to the next.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene_data/JsonFile.h"
#include "engine/scene_data/SceneBuilder.h"
#include "engine/scene_data/SceneFiles.h"
#include "engine/scene_data/SceneWriter.h"

namespace vh::test {
namespace {

// Root's references point at Child and Other, which come later in the text, and Other's peer
// points back at Root, so references can be resolved only once the objects are known. Reference
// fields appear in several forms: a plain path, "path:Component", an object with "object" and
// "component" keys, and null inside an array. The mode is given by name on Root and by number on
// Child.
const char* kFullScene = R"({"objects": [
  {"name": "Root", "tag": "Player", "layer": 10, "active": true,
   "transform": {"position": [1, 2, 3], "rotation": {"euler": [0, 90, 0]}, "scale": [2, 2, 2]},
   "components": [
     {"type": "SceneDataProbe", "count": 7, "speed": 0.5, "flag": true, "label": "hello",
      "size": [3, 4], "offset": [1, 0, -1], "turn": [0, 0, 0, 1], "mode": "Hide",
      "ints": [1, 2], "floats": [0.25], "bools": [true, false], "names": ["a", "b"],
      "points": [[0, 1, 0]], "target": "Root/Child", "peer": "Root/Child",
      "text": "Root/Child:Text", "list": ["Root", null, "Other"],
      "calls": [{"target": "Root/Child", "call": "SceneDataProbe.hitWith", "args": [4, "four"]},
                {"target": "Other", "call": "SceneDataProbe.pointAt", "args": ["Root/Child"]}]}],
   "children": [
     {"name": "Child", "active": false,
      "components": [{"type": "Text", "text": "child"}, {"type": "SceneDataProbe", "enabled": false, "mode": 1}]}]},
  {"name": "Other", "components": [{"type": "SceneDataProbe", "peer": {"object": "Root", "component": "SceneDataProbe"}}]}
]})";

// Parses, checks and builds a scene, and returns its root objects in file order. The document is
// released when this returns while the tests go on using the objects, so built objects must not
// depend on it. The engine must outlive the returned pointers.
std::vector<GameObject*> build(Engine& engine, const char* text) {
    LoadError error;
    auto doc = SceneFiles::parseScene(text, "test.json", error);
    EXPECT_TRUE(doc) << error.message();
    // EXPECT_TRUE records a failure and carries on, and the ASSERT macros need a function
    // returning void, so a null document has to be handled here. Callers that index the result
    // assert its size first.
    if (!doc) return {};
    SceneBuilder builder(*doc);
    EXPECT_TRUE(builder.check(error)) << error.message();
    return builder.build(engine);
}

TEST(SceneLoader, ReadsEveryFieldKind) {
    Engine engine;
    auto roots = build(engine, kFullScene);
    ASSERT_EQ(roots.size(), 2u);
    GameObject& root = *roots[0];
    EXPECT_EQ(root.tag, "Player");
    EXPECT_EQ(root.layer, 10);
    // The angle is given as Euler degrees and may pick up rounding on its way through the
    // rotation, hence the tolerance; the position is stored as read and compares exactly.
    EXPECT_NEAR(root.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root.transform().localPosition(), Vec3(1, 2, 3));
    GameObject& child = root.transform().GetChild(0)->gameObject();
    EXPECT_EQ(child.name, "Child");
    EXPECT_FALSE(child.activeSelf());

    auto* p = root.GetComponent<SceneDataProbe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 0.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->size, Vec2(3, 4));
    EXPECT_EQ(p->mode, SceneDataProbe::Mode::Hide);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(p->ints, (std::vector<int>{1, 2}));
    EXPECT_EQ(p->bools, (std::vector<bool>{true, false}));
    EXPECT_EQ(p->names, (std::vector<std::string>{"a", "b"}));
    // target and peer hold the same text, "Root/Child". The type of the field decides what it
    // becomes: the object itself here, its SceneDataProbe for peer.
    EXPECT_EQ(p->target.get(), &child);
    EXPECT_EQ(p->peer.get(),
              child.GetComponent<SceneDataProbe>());  // a plain path picks the component
    EXPECT_EQ(p->text.get(), child.GetComponent<Text>());
    ASSERT_EQ(p->list.size(), 3u);
    EXPECT_EQ(p->list[0].get(), &root);
    // A null entry keeps its place in the array, so "Other" stays at index 2.
    EXPECT_EQ(p->list[1].get(), nullptr);
    EXPECT_EQ(p->list[2].get(), roots[1]);
    // This reference uses the form with separate "object" and "component" keys and must find the
    // very instance that Root holds.
    EXPECT_EQ(roots[1]->GetComponent<SceneDataProbe>()->peer.get(), p);

    auto* childProbe = child.GetComponent<SceneDataProbe>();
    EXPECT_FALSE(childProbe->enabled());
    EXPECT_EQ(childProbe->mode, SceneDataProbe::Mode::Run);  // enum by number

    // Bindings call the right methods with their arguments.
    p->fireCalls();
    // Root's first binding is hitWith(4, "four") on Child, the second pointAt on Other, so Child
    // counts one hit. Child's probe is disabled and its object inactive, yet the binding still
    // reaches it.
    EXPECT_EQ(childProbe->hits, 1);
    EXPECT_EQ(childProbe->lastInt, 4);
    EXPECT_EQ(childProbe->lastString, "four");
    // The argument "Root/Child" is text in the file but pointAt takes a GameObject pointer, so the
    // path must have been resolved to the object.
    EXPECT_EQ(roots[1]->GetComponent<SceneDataProbe>()->lastObject.get(), &child);
}

// Compares two written scenes rather than a written one with kFullScene, because writing adds
// defaults and settles on one form for references and enums. If anything were lost or changed on
// reading, the second writing would differ from the first.
TEST(SceneLoader, WrittenSceneReadsBackTheSame) {
    nlohmann::json first, second;
    {
        Engine engine;
        build(engine, kFullScene);
        first = SceneWriter::writeScene(engine);
    }
    {
        Engine engine;
        // The string made by dump() lives until the end of this statement, which covers the whole
        // call; keeping the pointer any longer would leave it dangling.
        build(engine, first.dump().c_str());
        second = SceneWriter::writeScene(engine);
    }
    EXPECT_EQ(first, second) << first.dump(1) << "\n---\n" << second.dump(1);
    // Defaults are written too, so a saved scene says everything.
    EXPECT_EQ(first["objects"][1]["components"][0]["label"], "x");
}

TEST(SceneLoader, ComponentsWakeOnlyOnceTheWholeSceneExists) {
    Engine engine;
    auto roots = build(engine, kFullScene);
    ASSERT_EQ(roots.size(), 2u);
    // Building already enables components, but starting waits for a frame, so one has to run
    // before started() is checked.
    engine.frame(1 / 60.f);
    // The inactive child's components have not woken; the others started.
    EXPECT_TRUE(roots[0]->GetComponent<SceneDataProbe>()->started());
    EXPECT_FALSE(roots[0]->transform().GetChild(0)->gameObject().GetComponent<Text>()->started());
}

// One broken scene and the error expected for it. The path must match exactly, while the reason
// need only occur somewhere in the reported one, so messages can gain detail without breaking a
// case. The label also becomes the test's name.
struct BadFile {
    const char* what;
    const char* text;
    const char* path;
    const char* reason;
};

class BadSceneFile : public ::testing::TestWithParam<BadFile> {};

// No Engine is involved: parsing alone must refuse the text. That covers unknown fields, wrong
// types, dangling references and bad bindings as well as broken JSON, so a bad file is caught
// before any object exists.
TEST_P(BadSceneFile, IsReportedWithPathAndReasonAndBuildsNothing) {
    const BadFile& c = GetParam();
    LoadError error;
    auto doc = SceneFiles::parseScene(c.text, "bad.json", error);
    EXPECT_FALSE(doc);
    EXPECT_EQ(error.file, "bad.json");
    EXPECT_EQ(error.path, c.path) << error.message();
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.message();
    // rfind with start position 0 can match only at the very beginning, so this checks that the
    // message starts with the file name.
    EXPECT_EQ(error.message().rfind("bad.json", 0), 0u);
}

// Wraps the given fields in a scene with a single object A holding one probe, by joining adjacent
// string literals. PROBE(R"("count": 1.5)") gives a component with "count": 1.5, so its path is
// objects[0].components[0].count. As A is the only object, references to "A/Ghost" or "B" find
// nothing.
#define PROBE(fields) \
    R"({"objects": [{"name": "A", "components": [{"type": "SceneDataProbe", )" fields "}]}]}"
// Text that is not valid JSON has no place in the object tree, so its path is empty. Range cases
// sit just past the limit where they can: layer 32 with 0 to 31 allowed, and mode 3 with three
// names numbered 0 to 2. 3000000000 is a whole number but above the int maximum of 2147483647. A
// plain nlohmann parse would accept a duplicate key and keep one value, so that case needs a check
// of the loader's own.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneFile,
    ::testing::Values(
        BadFile{"syntax", R"({"objects": [{"name": "A",]})", "", "syntax error"},
        BadFile{"not utf-8", "{\"objects\": [{\"name\": \"\xff\"}]}", "", "parse error"},
        BadFile{"duplicate key", R"({"objects": [{"name": "A", "name": "B"}]})", "objects[0].name",
                "given twice"},
        BadFile{"unknown top key", R"({"objects": [], "extra": 1})", "extra", "unknown key"},
        BadFile{"no objects", R"({})", "objects", "needs an \"objects\" array"},
        BadFile{"unknown object key", R"({"objects": [{"name": "A", "nmae": "B"}]})",
                "objects[0].nmae", "unknown key"},
        BadFile{"no name", R"({"objects": [{"tag": "B"}]})", "objects[0]", "needs a \"name\""},
        BadFile{"bad layer", R"({"objects": [{"name": "A", "layer": 32}]})", "objects[0].layer",
                "0 to 31"},
        BadFile{"bad rotation",
                R"({"objects": [{"name": "A", "transform": {"rotation": [0, 0, 0, 0]}}]})",
                "objects[0].transform.rotation", "cannot be zero"},
        BadFile{"unknown component",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "objects[0].components[0].type", "unknown component class \"Nope\""},
        BadFile{"unknown field", PROBE(R"("cuont": 1)"), "objects[0].components[0].cuont",
                "unknown field"},
        BadFile{"wrong type", PROBE(R"("count": "7")"), "objects[0].components[0].count",
                "expected an integer"},
        BadFile{"fraction for int", PROBE(R"("count": 1.5)"), "objects[0].components[0].count",
                "expected an integer"},
        BadFile{"int out of range", PROBE(R"("count": 3000000000)"),
                "objects[0].components[0].count", "int range"},
        BadFile{"bool as number", PROBE(R"("flag": 1)"), "objects[0].components[0].flag",
                "true or false"},
        BadFile{"short vector", PROBE(R"("offset": [1, 2])"), "objects[0].components[0].offset",
                "3 numbers"},
        BadFile{"enum name", PROBE(R"("mode": "Fly")"), "objects[0].components[0].mode",
                "not one of Walk, Run, Hide"},
        BadFile{"enum range", PROBE(R"("mode": 3)"), "objects[0].components[0].mode",
                "out of range"},
        BadFile{"array element", PROBE(R"("ints": [1, "2"])"), "objects[0].components[0].ints[1]",
                "expected an integer"},
        BadFile{"reference to nothing", PROBE(R"("target": "A/Ghost")"),
                "objects[0].components[0].target", "no object \"A/Ghost\""},
        BadFile{"reference of wrong kind", PROBE(R"("text": "A")"), "objects[0].components[0].text",
                "A has no Text"},
        BadFile{"component on an object ref", PROBE(R"("target": "A:SceneDataProbe")"),
                "objects[0].components[0].target", "expected an object"},
        BadFile{"ref array element", PROBE(R"("list": ["A", "B"])"),
                "objects[0].components[0].list[1]", "no object"},
        BadFile{"unknown binding method",
                PROBE(R"("calls": [{"target": "A", "call": "SceneDataProbe.jump"}])"),
                "objects[0].components[0].calls[0].call", "no bindable method \"jump\""},
        BadFile{"binding class", PROBE(R"("calls": [{"target": "A", "call": "Nope.hit"}])"),
                "objects[0].components[0].calls[0].call", "unknown component class"},
        BadFile{"binding argument count",
                PROBE(R"("calls": [{"target": "A", "call": "SceneDataProbe.hit", "args": [1]}])"),
                "objects[0].components[0].calls[0].args", "takes 0 argument(s), found 1"},
        BadFile{
            "binding argument kind",
            PROBE(
                R"("calls": [{"target": "A", "call": "SceneDataProbe.hitWith", "args": ["1", "x"]}])"),
            "objects[0].components[0].calls[0].args[0]", "expected an integer"},
        BadFile{"binding target lacks the class",
                PROBE(R"("calls": [{"target": "A", "call": "Text.setText", "args": ["x"]}])"),
                "objects[0].components[0].calls[0].target", "A has no component Text"},
        BadFile{"binding without target", PROBE(R"("calls": [{"call": "SceneDataProbe.hit"}])"),
                "objects[0].components[0].calls[0].target", "needs a \"target\""},
        BadFile{
            "ambiguous path",
            R"({"objects": [{"name": "A", "components": [{"type": "SceneDataProbe", "target": "B"}]}, {"name": "B"}, {"name": "B"}]})",
            "objects[0].components[0].target", "names 2 objects"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names and wants them
        // unique, so "not utf-8" becomes "not_utf_8". Two labels differing only in punctuation
        // would clash.
        std::string n = info.param.what;
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });
#undef PROBE

// Deep nesting must end in an ordinary error instead of exhausting the stack.
TEST(SceneLoader, HostileNestingIsRefusedWithoutCrashing) {
    std::string deep;
    // These brackets are never closed, yet the reason must speak of nesting, so the depth has to
    // be noticed before the parser reaches the missing ends.
    for (int i = 0; i < 5000; ++i) deep += "[";
    LoadError error;
    EXPECT_FALSE(SceneFiles::parseScene(deep, "deep.json", error));
    EXPECT_NE(error.reason.find("nested"), std::string::npos) << error.message();

    // This text is well-formed, so depth is the sole ground for refusing it. Each of the 60
    // objects adds an object and an array, which with the outer two makes 2 + 120 = 122 levels.
    std::string objects = R"({"objects": [)";
    for (int i = 0; i < 60; ++i) objects += R"({"name": "n", "children": [)";
    for (int i = 0; i < 60; ++i) objects += "]}";
    objects += "]}";
    EXPECT_FALSE(SceneFiles::parseScene(objects, "deep.json", error));
    EXPECT_NE(error.reason.find("nested"), std::string::npos) << error.message();
}

// A component entry uses "type" for its class, so Image's own field of that name goes into a
// nested "fields" object, while sprite can stay beside the class. The writer has to make the same
// split, or the saved scene would lose one of the two values.
TEST(SceneLoader, FieldsNamedLikeEntryKeysGoInFields) {
    Engine engine;
    auto roots = build(engine, R"({"objects": [{"name": "A", "components": [
        {"type": "Image", "fields": {"type": "Filled"}, "sprite": "bar"}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    nlohmann::json written = SceneWriter::writeScene(engine);
    EXPECT_EQ(written["objects"][0]["components"][0]["fields"]["type"], "Filled");
    EXPECT_EQ(written["objects"][0]["components"][0]["type"], "Image");
}

}  // namespace
}  // namespace vh::test
