/*
 * Checks how animator controllers are read from JSON files, shared between animators and refused
 * when they are wrong. The fixture points the engine's controller library at a data folder beside
 * this source file; tests then ask for controllers by name, or give an Animator a controller name
 * and run frames. Good files are followed all the way to a state change or an event call, while
 * bad ones must give a precise message and no controller. The last test skips the library and
 * feeds JSON text straight to the reader, one fault message at a time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

using namespace vh;

namespace {

// Built from the path of this source file as the compiler was given it, so the folder is looked
// for next to the source. If that path is relative, it depends on the working directory of the
// test run.
const std::filesystem::path kData = std::filesystem::path(__FILE__).parent_path() / "data";

// Keeps the number of calls and the last arguments, so a test can tell a missed event from a
// repeated one or one with wrong values. The reader test also uses it as a known component whose
// method takes two arguments.
class DoorRecorder : public Component {
    VH_COMPONENT(DoorRecorder)
public:
    int calls = 0, n = 0;
    float f = 0;
    void doorOpened(int count, float amount) {
        ++calls;
        n = count;
        f = amount;
    }
};
// Registration is what makes "DoorRecorder.doorOpened" resolvable, both when an event fires and
// when the reader checks a "call" entry. Without it the expected messages about this class would
// change.
VH_REGISTER_COMPONENT(DoorRecorder) { c.method("doorOpened", &DoorRecorder::doorOpened); }

// The content folder is set before the first lookup, since controllers are read on demand from its
// "animators" subfolder. The library is a system of the engine, so each test starts with a new one
// and remembers no earlier results.
class ControllerFileTest : public ::testing::Test {
protected:
    ControllerFileTest() { library().setContentDir(kData); }
    AnimatorControllerLibrary& library() { return engine.system<AnimatorControllerLibrary>(); }
    ScopedLogRecorder log;
    Engine engine;
};

TEST_F(ControllerFileTest, ReadsAControllerByName) {
    auto c = library().find("door");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, "door");
    // The size checks are ASSERTs because the lines after them index into the lists.
    ASSERT_EQ(c->parameters.size(), 5u);
    EXPECT_FLOAT_EQ(c->parameters[3].defaultFloat, 0.5f);
    EXPECT_EQ(c->parameters[4].defaultInt, 2);
    ASSERT_EQ(c->layers.size(), 1u);
    const AnimatorLayer& l = c->layers[0];
    EXPECT_EQ(l.defaultState, "Closed");
    EXPECT_FLOAT_EQ(l.states[2].speed, 2);
    EXPECT_FALSE(l.states[1].loop);
    EXPECT_TRUE(l.transitions[2].fromAnyState);
    EXPECT_FLOAT_EQ(l.transitions[2].duration, 0.1f);
    EXPECT_FLOAT_EQ(l.transitions[0].duration, 0);
    ASSERT_EQ(l.events.size(), 1u);
    ASSERT_EQ(l.events[0].binding.args.size(), 2u);
    // The arguments keep separate kinds, Int and Float, to fit doorOpened(int, float).
    EXPECT_EQ(l.events[0].binding.args[0].kind, BindingArg::Kind::Int);
    EXPECT_EQ(l.events[0].binding.args[1].kind, BindingArg::Kind::Float);
    // This compares pointers, not contents: a second lookup must give the same object.
    EXPECT_EQ(library().find("door"), c);  // read once, shared
}

TEST_F(ControllerFileTest, AnAnimatorPlaysTheFileController) {
    GameObject& door = engine.createObject("Door");
    Animator& a = door.AddComponent<Animator>();
    a.controller = "door";
    // The parameters are set before any frame has run, and must still count when the first frame
    // picks a transition.
    a.SetBool("inside", true);
    a.SetBool("openDoor", true);
    engine.runFrames(1);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo().IsName("OpenIn"));
    // Nothing here sets "kind", so the 2 is the default read from the file.
    EXPECT_EQ(a.GetInteger("kind"), 2);
}

TEST_F(ControllerFileTest, AFileEventCallsItsMethodWithItsArguments) {
    GameObject& door = engine.createObject("Door");
    DoorRecorder& r = door.AddComponent<DoorRecorder>();
    Animator& a = door.AddComponent<Animator>();
    a.controller = "door";
    a.SetTrigger("open");
    // 0.5 s is still short of the event at 0.8 s; the next run ends at 0.9 s and crosses it. One
    // more second brings no second call, so the event does not repeat after the state's end.
    engine.runSeconds(0.5);
    EXPECT_EQ(r.calls, 0);
    engine.runSeconds(0.4);  // OpenOut passes its end (0.8 s)
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.n, 3);
    EXPECT_FLOAT_EQ(r.f, 0.5f);
    engine.runSeconds(1);
    EXPECT_EQ(r.calls, 1);
}

// Covers a fault in the content, a fault in the syntax and a file that cannot be read. Each must
// return null and log exactly one line that starts with the controller name and the full file
// path.
TEST_F(ControllerFileTest, BadFilesAreReportedWithFileAndPathAndLoadNothing) {
    struct Case {
        const char* name;
        const char* expected;  // after the file path
    };
    // The texts are matched as prefixes, so the syntax case can stop at "(byte " and leave the
    // position open.
    const Case cases[] = {
        {"bad_transition",
         ": /layers/0/transitions/1/to: no state named \"Idel\" in layer \"Base Layer\""},
        {"bad_syntax", ": /: not valid JSON (byte "},
        {"missing", ": cannot be read"},
    };
    for (const Case& c : cases) {
        // Clearing the log for each case lets the check for exactly one line apply to this case
        // alone.
        log.clear();
        EXPECT_EQ(library().find(c.name), nullptr) << c.name;
        const std::string file = (kData / "animators" / (std::string(c.name) + ".json")).string();
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        // rfind with start position 0 can only match at the very front, so a result of 0 means
        // "starts with".
        EXPECT_EQ(
            log.lines()[0].rfind(
                "AnimatorController \"" + std::string(c.name) + "\": " + file + c.expected, 0),
            0u)
            << log.lines()[0];
    }
}

// Two animators ask for the same bad name over three frames. The count of 1 shows that the failure
// is remembered by the library and not reported again per animator or per frame.
TEST_F(ControllerFileTest, ABadFileIsReportedOnceAndItsAnimatorsPlayNothing) {
    Animator& a = engine.createObject("A").AddComponent<Animator>();
    Animator& b = engine.createObject("B").AddComponent<Animator>();
    a.controller = b.controller = "bad_transition";
    engine.runFrames(3);
    EXPECT_EQ(a.GetCurrentAnimatorClipInfoCount(), 0);
    EXPECT_EQ(b.GetCurrentAnimatorClipInfoCount(), 0);
    int reports = 0;
    // Each comparison adds 0 or 1, so this counts lines that name the file, not every line in the
    // log.
    for (const std::string& line : log.lines())
        reports += line.find("bad_transition.json") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// checkAll hands its message back through the string and leaves the log empty, unlike find. Of the
// two broken files, "bad_syntax" is the one reported, and it comes first in name order.
TEST_F(ControllerFileTest, CheckAllStopsAtTheFirstBadFile) {
    std::string error;
    EXPECT_FALSE(library().checkAll(error));
    // The byte position depends on the exact contents of bad_syntax.json, so editing that file
    // means changing the 66 here.
    EXPECT_EQ(error,
              (kData / "animators" / "bad_syntax.json").string() + ": /: not valid JSON (byte 66)");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ControllerFileTest, NamesOutsideTheAnimatorsFolderAreRefused) {
    // The message below is about the form of the name, so the refusal is not just a file that
    // failed to open.
    EXPECT_EQ(library().find("../data/animators/door"), nullptr);
    EXPECT_TRUE(
        log.contains("AnimatorController \"../data/animators/door\": not a valid controller name"));
}

// Each row pairs a small document with the complete message expected, which opens with the path of
// the faulty element; list positions in it count from 0, so "/parameters/1/name" is the second
// parameter.
TEST(AnimatorControllerReader, ReportsTheJsonPathOfEachFault) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Some rows hold two faults and so fix the order of the checks: an unknown key and a bad
    // parameter are both reported ahead of the empty "layers" list. The last rows cover "call": a
    // bare method name is a message with at most one argument, while "Component.method" must name
    // a registered class and method and fit its argument count and types, so the string "3" does
    // not pass for a whole number.
    const Case cases[] = {
        {R"([])", "/: expected an object"},
        {R"({"layers": [], "extra": 1})", "/extra: unknown key"},
        {R"({"layers": []})", "/layers: a controller needs at least one layer"},
        {R"({"parameters": [{"name": "a", "type": "vector"}], "layers": []})",
         "/parameters/0/type: expected \"float\", \"int\", \"bool\" or \"trigger\""},
        {R"({"parameters": [{"name": "t", "type": "trigger", "default": true}], "layers": []})",
         "/parameters/0/default: a trigger has no default"},
        {R"({"parameters": [{"name": "a", "type": "int"}, {"name": "a", "type": "bool"}],
             "layers": [{"states": [{"name": "S", "length": 1}]}]})",
         "/parameters/1/name: a second parameter named \"a\""},
        {R"({"layers": [{"states": [{"name": "S"}]}]})", "/layers/0/states/0/length: missing"},
        {R"({"layers": [{"states": [{"name": "S", "length": 0}]}]})",
         "/layers/0/states/0/length: must be more than 0"},
        {R"({"layers": [{"states": [{"name": "S", "length": 1, "loop": "yes"}]}]})",
         "/layers/0/states/0/loop: expected true or false"},
        {R"({"layers": [{"states": [{"name": "S", "length": 1, "rootVelocity": [0, 1]}]}]})",
         "/layers/0/states/0/rootVelocity: expected an array of 3 numbers"},
        {R"({"layers": [{"defaultState": "T", "states": [{"name": "S", "length": 1}]}]})",
         "/layers/0/defaultState: no state named \"T\""},
        {R"({"parameters": [{"name": "speed", "type": "float"}],
             "layers": [{"states": [{"name": "S", "length": 1}],
                         "transitions": [{"from": "S", "to": "S",
                                          "conditions": [{"parameter": "speed", "mode": "If"}]}]}]})",
         "/layers/0/transitions/0/conditions/0/mode: does not fit the type of parameter \"speed\""},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "transitions": [{"from": "S", "to": "S",
                                          "conditions": [{"parameter": "nope", "mode": "If"}]}]}]})",
         "/layers/0/transitions/0/conditions/0/parameter: no parameter named \"nope\""},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "transitions": [{"from": "S", "to": "S"}]}]})",
         "/layers/0/transitions/0: a transition needs a condition or an exit time"},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "transitions": [{"anyState": true, "from": "S", "to": "S", "exitTime": 1}]}]})",
         "/layers/0/transitions/0/from: an any-state transition has no \"from\""},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "transitions": [{"from": "S", "to": "S", "exitTime": 1, "duration": -1}]}]})",
         "/layers/0/transitions/0/duration: must be 0 or more"},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "events": [{"state": "Q", "time": 0.5, "call": "m"}]}]})",
         "/layers/0/events/0/state: no state named \"Q\""},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "events": [{"state": "S", "time": 0.5, "call": "m", "args": [[1]]}]}]})",
         "/layers/0/events/0/args/0: expected a number, true/false or a string"},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "events": [{"state": "S", "time": 0.5, "call": "m", "args": [1, 2]}]}]})",
         "/layers/0/events/0/args: a message takes at most one argument"},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "events": [{"state": "S", "time": 0.5, "call": "NoSuchThing.m"}]}]})",
         "/layers/0/events/0/call: unknown component class \"NoSuchThing\""},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "events": [{"state": "S", "time": 0.5, "call": "DoorRecorder.slam"}]}]})",
         "/layers/0/events/0/call: DoorRecorder has no bindable method \"slam\""},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "events": [{"state": "S", "time": 0.5, "call": "DoorRecorder.doorOpened", "args": [1]}]}]})",
         "/layers/0/events/0/args: DoorRecorder.doorOpened takes 2 argument(s)"},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "events": [{"state": "S", "time": 0.5, "call": "DoorRecorder.doorOpened",
                                     "args": ["3", 0.5]}]}]})",
         "/layers/0/events/0/args/0: expected a whole number"},
        {R"({"layers": [{"states": [{"name": "S", "length": 1}],
                         "events": [{"state": "S", "time": 0.5, "call": ".m"}]}]})",
         "/layers/0/events/0/call: expected \"Component.method\" or \"method\", found \".m\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // The controller name "x" turns up in none of the messages; adding it, with the file path,
        // is left to the caller. A failed parse gives an empty optional as well as the error text.
        EXPECT_FALSE(AnimatorControllerReader::parse(c.json, "x", error).has_value()) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

}  // namespace
