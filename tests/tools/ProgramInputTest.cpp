// What the real program says to bad input: each refusal has its exit status
// and its reason, and no input floods the terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

using Result = vh::testing::ProgramResult;
using vh::testing::shellQuote;
std::string quote(const std::string& s) { return shellQuote(s); }

// Creates the parent folders first, so callers can name nested paths such as
// content/scenes/Start.json. The stream is a temporary and closes at the end of the statement, so
// the bytes are on disk before the program starts.
void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Gives each test a temporary folder of its own for scripts, content and the program's data,
// removed again in TearDown.
class ProgramInput : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable buffer; dir_ is set only once
        // the folder exists.
        std::string pattern = (fs::temp_directory_path() / "vh-input-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Bounded: a run that does not end by itself is a failure, not a hung test.
    Result run(const std::string& args, const std::string& env = "") {
        // The env assignments stand before timeout, which hands them on to the program. A run that
        // is cut off ends with timeout's own status 124, which no test here accepts. args goes to
        // the shell as it is, so callers quote their paths.
        return vh::testing::runCommand(env + " timeout 120 " + quote(VH_APP_PATH) + " " + args);
    }
    // The leading space lets callers append this straight after another argument.
    std::string data() const { return " --data-dir " + quote((dir_ / "data").string()); }
    // A window without a display; the GL driver's own allocations are not ours to free.
    static constexpr const char* kWindowEnv =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";

    fs::path dir_;
};

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct BadScript {
    const char* name;
    // Called from the test body, because the table is built before any test has its temporary
    // folder. It may create files below the folder it is given, or none, as Missing does.
    std::function<fs::path(const fs::path&)> make;  // returns the --script argument
    std::string says;
};

class ProgramBadScript : public ProgramInput, public ::testing::WithParamInterface<BadScript> {};

TEST_P(ProgramBadScript, IsRefusedWithItsReasonInAFewLines) {
    const fs::path script = GetParam().make(dir_);
    Result r = run("--script " + quote(script.string()) + data());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(has(r.output, GetParam().says)) << r.output;
    // The cap covers the whole output. With 100000 bad lines, ten errors and the summary make 11
    // lines. On failure only the first 2000 characters are shown, so the test log is not flooded
    // either.
    EXPECT_LE(std::count(r.output.begin(), r.output.end(), '\n'), 12) << r.output.substr(0, 2000);
    EXPECT_FALSE(has(r.output, "passed")) << "nothing ran";
    // The cast matters where char is signed: there the byte 0xff reads as -1 and would never equal
    // 0xff.
    EXPECT_TRUE(std::none_of(r.output.begin(), r.output.end(), [](char c) {
        return c == '\x1b' || c == '\0' || static_cast<unsigned char>(c) == 0xff;
    })) << "raw bytes reach the terminal";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgramBadScript,
    ::testing::Values(BadScript{"Folder",
                                [](const fs::path& d) {
                                    fs::create_directory(d / "scenarios");
                                    return d / "scenarios";
                                },
                                "it is a folder, not a file"},
                      BadScript{"Missing", [](const fs::path& d) { return d / "nothing.scenario"; },
                                "No such file or directory"},
                      BadScript{"Binary",
                                [](const fs::path& d) {
                                    // The literal is split after \x7f because the E of ELF would
                                    // otherwise be read as another hex digit. The length is
                                    // explicit because a string built from a bare literal stops at
                                    // the first zero. Seven bytes come before that zero, hence
                                    // offset 7 in the message.
                                    write(d / "x.scenario",
                                          std::string("\x7f"
                                                      "ELF\x02\x01\x01\0\0\0frames 1\n",
                                                      18));
                                    return d / "x.scenario";
                                },
                                "it is not a text file (a zero byte at offset 7)"},
                      BadScript{"HundredThousandBadLines",
                                [](const fs::path& d) {
                                    std::string text;
                                    // Ten errors are listed in full and the rest are counted:
                                    // 100000 - 10 = 99990.
                                    for (int i = 0; i < 100000; ++i) text += "bogus line\n";
                                    write(d / "x.scenario", text);
                                    return d / "x.scenario";
                                },
                                "... and 99990 more errors (100000 in all)"},
                      BadScript{"ControlAndInvalidBytes",
                                [](const fs::path& d) {
                                    write(d / "x.scenario", "frames 1\n\x1b[31mred \xff\n");
                                    return d / "x.scenario";
                                },
                                "line 2: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramInput, AScreenshotAfterAScenarioNeedsNoFrameCount) {
    write(dir_ / "s.scenario", "frames 2\nexpect scene Splash\n");
    const fs::path shot = dir_ / "end.png";
    Result r = run("--script " + quote((dir_ / "s.scenario").string()) + " --screenshot " +
                       quote(shot.string()) + data(),
                   kWindowEnv);
    // Status 4 means no window could be opened, which says something about the machine and not
    // about the screenshot, so the test is skipped.
    if (r.status == 4) GTEST_SKIP() << "no window can be opened here: " << r.output;
    EXPECT_EQ(r.status, 0) << r.output;
    // file_size throws when the file is missing, so this fails for a missing picture as well as
    // for a nearly empty one.
    EXPECT_GT(fs::file_size(shot), 1000u);
}

TEST_F(ProgramInput, AScreenshotThatCannotBeWrittenSaysWhy) {
    write(dir_ / "s.scenario", "frames 1\n");
    Result r = run("--script " + quote((dir_ / "s.scenario").string()) + " --screenshot " +
                       quote((dir_ / "no-folder" / "end.png").string()) + data(),
                   kWindowEnv);
    if (r.status == 4) GTEST_SKIP() << "no window can be opened here: " << r.output;
    // The script itself is good and only the picture's folder is missing, so the run gets status 5
    // and not the 2 of a refused script.
    EXPECT_EQ(r.status, 5) << r.output;
    EXPECT_TRUE(has(r.output, "end.png could not be written: No such file or directory"))
        << r.output;
}

TEST_F(ProgramInput, BadContentListsEveryProblem) {
    write(dir_ / "content/build_order.json", R"(["Start"])");
    // Indexes in the message count from zero: CatchFireC is the second component of the first
    // object, so its path is objects[0].components[1].
    write(dir_ / "content/scenes/Start.json", R"({"objects": [{"name": "A", "components": [
        {"type": "AudioSource", "clip": "click"}, {"type": "CatchFireC", "fire": "Fire"}]}]})");
    write(dir_ / "content/sounds.json", "");
    write(dir_ / "content/config/ads.json", "not json");
    Result r =
        run("--headless --frames 1 --content " + quote((dir_ / "content").string()) + data());
    EXPECT_EQ(r.status, 3) << r.output;
    // Each problem is looked for separately, so their order is free, but one must not hide the
    // others. The empty file fails at column 1; in "not json" the n could still begin null, so the
    // o at column 2 is the first wrong character.
    for (const char* line :
         {"vossa-house: bad content: content/scenes/Start.json: objects[0].components[1].fire: no "
          "template named "
          "\"Fire\"",
          "vossa-house: bad content: content/sounds.json: parse error at line 1, column 1",
          "vossa-house: bad content: content/config/ads.json: parse error at line 1, column 2"})
        EXPECT_TRUE(has(r.output, line)) << line << "\n" << r.output;
}

}  // namespace
