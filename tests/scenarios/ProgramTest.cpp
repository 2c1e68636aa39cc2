// The real program: exit codes and messages of the options and the runner.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

using Result = vh::testing::ProgramResult;
using vh::testing::shellQuote;
std::string quote(const std::string& s) { return shellQuote(s); }

// Each test drives the built program as a child process and judges it by exit status and printed
// text alone. The program's inputs live under one temporary folder: the scenario file, an optional
// content folder, and the data folder where the preferences are kept.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side in separate folders.
        // Process ids are reused, so a folder left by a killed run is removed before a new one is
        // made.
        dir_ = fs::temp_directory_path() /
               ("vh-program-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The arguments go into a shell command line as they are, so a caller must pass each path
    // through quote() itself.
    Result run(const std::string& args) {
        return vh::testing::runCommand(quote(VH_APP_PATH) + " " + args);
    }
    // The scenario file is overwritten on each call, but the data folder stays. Preferences saved
    // by one call are therefore seen by the next call in the same test, and a test that needs an
    // empty store must clear it or run first.
    Result script(const std::string& text, const std::string& extra = "") {
        write("test.scenario", text);
        return run("--headless --script " + quote((dir_ / "test.scenario").string()) +
                   " --data-dir " + quote((dir_ / "data").string()) + " " + extra);
    }
    void write(const fs::path& rel, const std::string& text) {
        fs::create_directories((dir_ / rel).parent_path());
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the program is started to read it.
        std::ofstream(dir_ / rel) << text;
    }

    fs::path dir_;
};

TEST_F(Program, HelpAndUnknownOptions) {
    Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
    Result bad = run("--headless --fly");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("unknown option \"--fly\""), std::string::npos) << bad.output;
    // A value that is no number and an option without its value end with the same status 2 as an
    // unknown option.
    EXPECT_EQ(run("--frames lots").status, 2);
    EXPECT_EQ(run("--data-dir").status, 2);
}

TEST_F(Program, RunsFramesHeadless) {
    Result r = run("--headless --frames 30 --seed 4 --data-dir " + quote((dir_ / "data").string()));
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(Program, PassingScenarioCountsItsExpectations) {
    // Four commands, but the total counts the two expect lines: frames and pref are steps and add
    // nothing to "passed".
    Result r = script("frames 2\nexpect scene Splash\npref Coins = 5\nexpect pref Coins == 5\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("2 passed, 0 failed"), std::string::npos) << r.output;
}

TEST_F(Program, FirstFailedExpectationStopsWithItsLineAndWhatWasFound) {
    Result r = script("frames 1\npref Coins = 5\n\nexpect pref Coins == 6\nexpect scene Nowhere\n");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("line 4: expect pref Coins == 6: found 5"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("line 5"), std::string::npos) << r.output;
}

TEST_F(Program, MalformedScenarioRunsNothing) {
    // The store would show a run: "pref" on line 1 must not have happened.
    Result r = script("pref Ran = 1\nframes 1\nexpect pref Ran 1\n");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("line 3: "), std::string::npos) << r.output;
    // A missing data folder and an empty one both count as "nothing was saved".
    EXPECT_FALSE(fs::exists(dir_ / "data") && !fs::is_empty(dir_ / "data")) << r.output;
}

TEST_F(Program, StoreOutlivesTheRunInItsDataDir) {
    // Three separate processes share one data folder. The first saves Level, the second must read
    // it before clearing the store, and the third shows that the clearing reached the disk too.
    EXPECT_EQ(script("pref Level = 4\nframes 1\n").status, 0);
    Result again = script("expect pref Level == 4\nprefs clear\nframes 1\n");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(script("expect absent Level\n").status, 0);
}

TEST_F(Program, BadContentExitsWithFilePathAndReason) {
    write("content/build_order.json", R"(["Start"])");
    // The misspelt key is deliberate. The message must lead to it by file, object index, component
    // index and field name, and status 3 sets bad content apart from a failed scenario (1) and a
    // malformed one (2).
    write("content/scenes/Start.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Text", "txet": "x"}]}]})");
    Result r = run("--headless --frames 1 --content " + quote((dir_ / "content").string()) +
                   " --data-dir " + quote((dir_ / "data").string()));
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("Start.json: objects[0].components[0].txet: unknown field \"txet\""),
              std::string::npos)
        << r.output;
}

TEST_F(Program, ScenarioDrivesObjectsFieldsAndCalls) {
    write("content/build_order.json", R"(["Start", "Next"])");
    write("content/scenes/Next.json", R"({"objects": []})");
    // Canvas has two children, so Canvas#0 is Title and Canvas#1 is Play. Pressing Play calls
    // setText on Title, which is how "Hello" becomes "Go" in the scenario below.
    write("content/scenes/Start.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Title", "components": [{"type": "Text", "text": "Hello"}]},
          {"name": "Play", "components": [{"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Canvas/Title", "call": "Text.setText", "args": ["Go"]}]}]}]}]})");
    const std::string content = "--content " + quote((dir_ / "content").string());
    Result r = script(R"(frames 1
expect text Canvas/Title "Hello"
expect text @Text "Hello"
expect interactable Canvas/Play
press Canvas/Play
expect text Canvas#0 "Go"
call Canvas/Title Text.setText "Called"
expect field Canvas/Title Text.text == "Called"
set Canvas/Title Text.fontSize = 30
expect field @Text Text.fontSize == 30
move Canvas 1 2 3
move Canvas/Title to Canvas
set Canvas/Play Button.interactable = false
expect field Canvas/Play Button.interactable == false
load Next
expect scene Next
)",
                      content);
    EXPECT_EQ(r.status, 0) << r.output;
    // The eight are three texts before and after the press, one interactable, three fields and the
    // final scene. The press, call, set, move and load steps are not counted.
    EXPECT_NE(r.output.find("8 passed, 0 failed"), std::string::npos) << r.output;

    // This is a new process with the scene loaded afresh, so the button has to be switched off
    // again. A step that cannot be carried out fails the scenario with status 1 even though it is
    // no expectation.
    Result pressLocked = script(
        "frames 1\nset Canvas/Play Button.interactable = false\npress Canvas/Play\n", content);
    EXPECT_EQ(pressLocked.status, 1) << pressLocked.output;
    EXPECT_NE(pressLocked.output.find("line 3: press Canvas/Play: "), std::string::npos)
        << pressLocked.output;

    // The path is well formed, and whether child 7 exists is known only once the scene is loaded.
    // That makes it a failure of the run (1), not of the parse (2).
    Result missing = script("frames 1\nactivate Canvas#7\n", content);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("Canvas has no child #7 (it has 2)"), std::string::npos)
        << missing.output;
}

// A finger presses what lies under it, as a real one would, and only that.
TEST_F(Program, TouchPressesTheButtonUnderTheFinger) {
    write("content/build_order.json", R"(["Start"])");
    // The button is anchored at the middle of the 1280x720 layout, (640, 360), and is 200 by 100.
    // Centred there it spans x 540 to 740 and y 310 to 410, so (700, 380) hits it and (100, 100)
    // misses. Counting y from the other edge gives 340, which is also inside.
    write("content/scenes/Start.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Title", "components": [{"type": "Text", "text": "Hello"}]},
          {"name": "Play", "components": [
            {"type": "UIRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Canvas/Title", "call": "Text.setText", "args": ["Go"]}]}]}]}]})");
    const std::string content = "--content " + quote((dir_ / "content").string());
    Result r = script(
        "frames 1\ntouch 100 100\nexpect text Canvas/Title \"Hello\"\ntouch 700 380 0.5\n"
        "expect text Canvas/Title \"Go\"\n",
        content);
    EXPECT_EQ(r.status, 0) << r.output;
    // 1300 is beyond the layout's width of 1280. The parser accepts the number, so the error comes
    // from the running step and has status 1.
    Result off = script("frames 1\ntouch 1300 100\n", content);
    EXPECT_EQ(off.status, 1) << off.output;
    EXPECT_NE(off.output.find("line 2: touch 1300 100: the point is off the 1280x720 layout"),
              std::string::npos)
        << off.output;
}

// A call the game stops (here a shop without its variants) fails the scenario at
// its end, unless the scenario says it provokes it; what it says must then happen.
TEST_F(Program, StoppedLinesFailUnlessExpected) {
    write("content/build_order.json", R"(["Shop"])");
    write(
        "content/scenes/Shop.json",
        R"({"objects": [{"name": "Shop", "components": [{"type": "inAppPurchaseController"}]}]})");
    const std::string content = "--content " + quote((dir_ / "content").string());

    // The expectation itself passes, yet the uncovered "stopped" line adds one failure of its own:
    // 1 passed, 1 failed, status 1.
    Result unexpected = script("frames 3\npref Coins = 5\nexpect pref Coins == 5\n", content);
    EXPECT_EQ(unexpected.status, 1) << unexpected.output;
    EXPECT_NE(
        unexpected.output.find("1 log line(s) say \"stopped\" and no expect stopped covers them"),
        std::string::npos)
        << unexpected.output;
    EXPECT_NE(unexpected.output.find(
                  "\n  MissingReference: Shop/inAppPurchaseController.Awake stopped: "),
              std::string::npos)
        << unexpected.output;
    EXPECT_NE(unexpected.output.find("1 passed, 1 failed"), std::string::npos) << unexpected.output;

    // The quoted text need only be a part of the log line. A match both passes as an expectation
    // and covers the line, so nothing is left to fail at the end.
    Result expected =
        script("frames 3\nexpect stopped \"inAppPurchaseController.Awake\"\n", content);
    EXPECT_EQ(expected.status, 0) << expected.output;
    EXPECT_NE(expected.output.find("1 passed, 0 failed"), std::string::npos) << expected.output;

    // Two failures come from one command: no stopped line holds this text, and the line that was
    // logged remains uncovered.
    Result otherText = script("frames 3\nexpect stopped \"GameManagerMaster\"\n", content);
    EXPECT_EQ(otherText.status, 1) << otherText.output;
    EXPECT_NE(
        otherText.output.find("line 2: expect stopped \"GameManagerMaster\": no log line holding"),
        std::string::npos)
        << otherText.output;
    EXPECT_NE(otherText.output.find("0 passed, 2 failed"), std::string::npos) << otherText.output;

    // A step that fails names the stopped lines before it: often they are the cause.
    Result failing = script("frames 3\nexpect active Nowhere\n", content);
    EXPECT_EQ(failing.status, 1) << failing.output;
    EXPECT_NE(failing.output.find("also: 1 log line(s) say \"stopped\""), std::string::npos)
        << failing.output;
}

}  // namespace
