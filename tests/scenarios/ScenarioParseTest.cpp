/*
 * Feeds scenario text to Scenario::parse and single paths to ObjectPath::parse, and checks the
 * result without running an engine frame or loading a scene. Good text must yield one command per
 * line that is neither blank nor a comment, in order, with its operands in typed fields. Bad text
 * must yield a false return and one message for each bad line, carrying that line's number in the
 * file. Class, field and method names are checked during the parse too, so the samples use names
 * of real components and depend on those staying as they are.
 */
#include <gtest/gtest.h>

#include "app/Scenario.h"

namespace vh::app {
namespace {

TEST(ScenarioParse, ReadsEveryCommandForm) {
    const char* text = R"(# a comment line
seed 7
prefs clear
pref Level = 3
pref Scene = "Main \"Scene\" \\ x"   # trailing comment
delete Level
load Splash
frames 10
run 2.5
call Canvas/Title Text.setText "hi"
key Escape
move Canvas 1 -2 3.5
move Canvas to Canvas/Title
activate @Text#0#1
deactivate @Image.sprite
ads ready
ad close
ad reward
clock "2024-02-29 23:59:59"
clock +90
set Canvas/Title Text.text = "x"
expect pref Level == -4
expect pref Scene == "MainScene"
expect absent Level
expect scene Splash
expect active Canvas
expect inactive Canvas
expect text Canvas/Title "Vossa House"
expect log "Loading Scene: MainScene"
expect nolog "x"
expect sound click
expect timescale 0
expect interactable Play
expect fill Bar 0.5
expect sprite Icon "lock"
expect field Canvas/Title Text.fontSize == 14
expect static LevelState.CurrentLevel == 1
)";
    Scenario s;
    std::vector<std::string> errors;
    ASSERT_TRUE(Scenario::parse(text, s, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(s.commands.size(), 36u);
    EXPECT_EQ(s.commands[0].op, Op::Seed);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[3].value.s, "Main \"Scene\" \\ x");
    // "@Text#0#1" starts from the class and then goes down by child index, counted from 0: the
    // first child, then that child's second child.
    EXPECT_EQ(s.commands[12].path.children, (std::vector<int>{0, 1}));
    EXPECT_EQ(s.commands[12].path.className, "Text");
    EXPECT_EQ(s.commands[10].vec, Vec3(1, -2, 3.5f));
    // The plus sign tells the two clock forms apart: "+90" advances by seconds, while a quoted
    // date sets the time.
    EXPECT_EQ(s.commands[18].op, Op::ClockAdvance);
    EXPECT_DOUBLE_EQ(s.commands[18].number, 90);
    // 2024 is a leap year, so February 29 is accepted; the same day in 2023 is among the malformed
    // lines of the next test.
    EXPECT_EQ(s.commands[17].day, 29);
    EXPECT_EQ(s.commands[20].value.i, -4);
    EXPECT_EQ(s.commands.back().name, "LevelState.CurrentLevel");
}

TEST(ScenarioParse, ReportsEveryMalformedLineWithItsNumber) {
    struct Case {
        const char* line;
        const char* reason;  // part of the message
    };
    // Several cases need knowledge of the components, not just of the grammar: unknown classes and
    // fields, the number of a method's arguments and their types. One array element may be
    // compared by "expect field" but not assigned by "set".
    const Case cases[] = {
        {"jump 3", "unknown command"},
        {"frames -1", "a whole number"},
        {"frames", "too few words"},
        {"frames 3 4", "unexpected \"4\""},
        {"pref Level : 3", "pref KEY = VALUE"},
        {"pref Level = 2.5", "an int or a \"string\""},
        {"pref Name = \"open", "not closed"},
        {"pref Name = \"a\\nb\"", "backslash"},
        {"expect pref Level = 3", "=="},
        {"expect text Canvas Vossa", "expected a \"string\""},
        {"expect colour Canvas", "unknown expectation"},
        {"press @NoSuchClass", "unknown component class"},
        {"press @Text.nofield", "has no field"},
        {"press @Text.text[x]", "[N]"},
        {"call Canvas Text.shout", "no bindable method"},
        {"call Canvas Text.setText", "takes 1 argument"},
        {"call Canvas Text.setText 3", "does not fit"},
        {"set Canvas Text.size = 3", "has no field"},
        {"set Canvas LevelManager.m_FightBtn[0] = 3", "a whole field is set"},
        {"expect field Canvas LevelManager.m_FightBtn[x] == 1", "COMPONENT.FIELD[N]"},
        {"expect field Canvas LevelManager.m_Fight[0] == 1", "has no field"},
        {"clock \"2023-02-29 10:00:00\"", "YYYY-MM-DD"},
        {"clock 90", "clock +SECONDS"},
        {"ads sometimes", "ads ready"},
        {"ad open", "ad close"},
        {"move Canvas 1 2", "too few"},
        {"run forever", "expected a number"},
    };
    for (const Case& c : cases) {
        Scenario s;
        std::vector<std::string> errors;
        // The bad line stands third, after a good line and a blank one, so its number is right
        // only if blank lines are counted. The good line after it must not add an error.
        const std::string text = std::string("frames 1\n\n") + c.line + "\nframes 2\n";
        EXPECT_FALSE(Scenario::parse(text, s, errors)) << c.line;
        // Exactly one message: a bad line must not set off follow-on errors. The check is an
        // ASSERT because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(errors[0].rfind("line 3: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.line << " -> " << errors[0];
    }
}

TEST(ScenarioParse, AnExpectedFieldMayNameOneElementOfAnArray) {
    Scenario s;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        Scenario::parse("expect field LevelManager LevelManager.m_FightBtn[2] == \"x\"\n"
                        "expect field LevelManager LevelManager.m_FightBtn == \"x\"\n",
                        s, errors))
        << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(s.commands.size(), 2u);
    // The index is split from the name: "m_FightBtn[2]" gives the member m_FightBtn and the
    // element 2. Without brackets the element is -1, meaning the whole field.
    EXPECT_EQ(s.commands[0].member, "m_FightBtn");
    EXPECT_EQ(s.commands[0].element, 2);
    EXPECT_EQ(s.commands[1].element, -1);
}

TEST(ScenarioParse, ReadsThePersonsInputs) {
    // The optional parts are left out in some lines to pin their defaults, and "timeout" and
    // "within" are given in both single and combined form.
    const char* text = R"(hold W 2
hold Space 0.5
stick -0.5 1 1.5
touch 640 360
touch 10 20.5 2
walk to House/Doors/BedroomDoor
walk to @Joystick timeout 5 within 0.25
walk path A B/C D#1 within 2
expect stopped "LevelManager.Start"
fight Enemies/Thug1 with Hud/Fight0 timeout 20
)";
    Scenario s;
    std::vector<std::string> errors;
    ASSERT_TRUE(Scenario::parse(text, s, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(s.commands.size(), 10u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].op, Op::Hold);
    EXPECT_EQ(c[0].name, "W");
    EXPECT_DOUBLE_EQ(c[1].number, 0.5);
    EXPECT_EQ(c[2].op, Op::Stick);
    EXPECT_EQ(c[2].point, Vec2(-0.5f, 1));
    EXPECT_DOUBLE_EQ(c[2].number, 1.5);
    EXPECT_EQ(c[3].op, Op::Touch);
    // Touch may leave out its seconds, unlike hold and stick. The stored 0 can only mean "left
    // out", as an explicit 0 is refused.
    EXPECT_DOUBLE_EQ(c[3].number, 0);  // one frame
    EXPECT_EQ(c[4].point, Vec2(10, 20.5f));
    EXPECT_EQ(c[5].op, Op::Walk);
    // "walk to" stores its single target as a route of one, so both walk forms are read through
    // the same field.
    ASSERT_EQ(c[5].route.size(), 1u);
    EXPECT_EQ(c[5].route[0].name, "House/Doors/BedroomDoor");
    // Neither option is given on this line, so these are walk's defaults: a distance of 1 and a
    // timeout of 30.
    EXPECT_DOUBLE_EQ(c[5].within, 1.0);
    EXPECT_DOUBLE_EQ(c[5].timeout, 30);
    EXPECT_EQ(c[6].route[0].className, "Joystick");
    EXPECT_DOUBLE_EQ(c[6].within, 0.25);
    EXPECT_DOUBLE_EQ(c[6].timeout, 5);
    ASSERT_EQ(c[7].route.size(), 3u);
    // The child index belongs to the last stop alone: "D#1" is one path of the three.
    EXPECT_EQ(c[7].route[2].children, (std::vector<int>{1}));
    EXPECT_DOUBLE_EQ(c[7].within, 2);
    EXPECT_EQ(c[8].op, Op::ExpectStopped);
    EXPECT_EQ(c[8].value.s, "LevelManager.Start");
    EXPECT_TRUE(c[8].isExpectation());
    EXPECT_EQ(c[9].op, Op::Fight);
    EXPECT_EQ(c[9].path.name, "Enemies/Thug1");
    EXPECT_EQ(c[9].path2.name, "Hud/Fight0");
    EXPECT_DOUBLE_EQ(c[9].within, 1.0);
    EXPECT_DOUBLE_EQ(c[9].timeout, 20);
    // A fight is a step to carry out, not an expectation, unlike the "expect stopped" before it.
    EXPECT_FALSE(c[9].isExpectation());
}

TEST(ScenarioParse, RejectsMalformedInputsOverTime) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The limits are tried from outside: durations, distances and timeouts must be above 0, so 0
    // itself is refused, while a deflection of exactly 1 is accepted in the test above. Trailing
    // words, a repeated option and an option without its number each have a message of their own.
    const Case cases[] = {
        {"key Wiggle", "\"Wiggle\" is not a key"},
        {"hold Wiggle 1", "\"Wiggle\" is not a key"},
        {"hold W", "too few words"},
        {"hold W 0", "seconds above 0"},
        {"hold W -1", "seconds above 0"},
        {"hold W long", "expected a number"},
        {"stick 0 1", "too few words"},
        {"stick 1.5 0 1", "deflection from -1 to 1"},
        {"stick 0 -2 1", "deflection from -1 to 1"},
        {"stick 0 1 0", "seconds above 0"},
        {"touch 10", "touch X Y [SECONDS]"},
        {"touch -1 10", "0 or more"},
        {"touch 10 10 0", "seconds above 0"},
        {"touch 10 10 1 2", "touch X Y [SECONDS]"},
        {"walk", "walk to PATH"},
        {"walk home", "walk to PATH"},
        {"walk to", "walk to PATH"},
        {"walk to A B", "walk to PATH"},
        {"walk path", "walk path PATH1 PATH2"},
        {"walk to A within", "a number after within"},
        {"walk to A within 0", "R above 0"},
        {"walk to A within 1 within 2", "within is given twice"},
        {"walk to A timeout 0", "seconds above 0"},
        {"fight A", "fight PATH with BUTTON"},
        {"fight A B", "fight PATH with BUTTON"},
        {"fight A with B within", "a number after within"},
        {"walk to A within 1 B", "expected within R or timeout S, found B"},
        {"walk to @NoSuchClass", "unknown component class"},
        {"expect stopped", "too few words"},
        {"expect stopped LevelManager", "expected a \"string\""},
        {"expect stopped \"\"", "needs a text"},
    };
    for (const Case& c : cases) {
        Scenario s;
        std::vector<std::string> errors;
        EXPECT_FALSE(Scenario::parse(std::string("frames 1\n") + c.line + "\n", s, errors))
            << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << c.line << " -> " << errors[0];
    }
}

TEST(ScenarioParse, CollectsAllBadLinesBeforeAnythingRuns) {
    Scenario s;
    std::vector<std::string> errors;
    // "frames x" has a bad number and "wait" is no command. The good line between them shows that
    // parsing goes on after an error and keeps counting lines.
    EXPECT_FALSE(Scenario::parse("frames x\nframes 1\nwait 2\n", s, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("line 1:", 0), 0u);
    EXPECT_EQ(errors[1].rfind("line 3:", 0), 0u);
}

TEST(ObjectPathParse, ReadsTheForms) {
    ObjectPath p;
    std::string reason;
    // The same p is used for all the parses, so each successful one must replace what the last
    // left: the children {3, 0} read here have to be gone after the plain path below.
    ASSERT_TRUE(ObjectPath::parse("@Text.text#3#0", p, reason)) << reason;
    EXPECT_EQ(p.className, "Text");
    EXPECT_EQ(p.field, "text");
    EXPECT_EQ(p.children, (std::vector<int>{3, 0}));
    ASSERT_TRUE(ObjectPath::parse("Root/Child/Grandchild", p, reason));
    EXPECT_EQ(p.name, "Root/Child/Grandchild");
    EXPECT_TRUE(p.children.empty());
    ASSERT_TRUE(ObjectPath::parse("Item#x", p, reason));  // '#' without a number stays in the name
    EXPECT_EQ(p.name, "Item#x");
    // Refused are an empty name between two slashes, an "@" without a class, and a child index
    // with nothing before it to start from.
    EXPECT_FALSE(ObjectPath::parse("Root//Child", p, reason));
    EXPECT_FALSE(ObjectPath::parse("@", p, reason));
    EXPECT_FALSE(ObjectPath::parse("#2", p, reason));
}

}  // namespace
}  // namespace vh::app
