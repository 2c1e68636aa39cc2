/*
 * Runs the content checker over small folders written to disk and compares its reports word for
 * word. A helper class writes a set of files that passes; each table case then breaks one thing in
 * it and expects exactly one line giving the file, the path inside it and the reason. Further
 * tests cover several faults at once, warnings, the engine's library that runs the same check, the
 * project's real content and the table of reference fields. The order is the same for the
 * temporary folders: build, spoil, then check.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene_data/ContentCheck.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/scene_data/ContentReferenceFields.h"
#include "engine/scene_data/FieldAccess.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Replaces a file that is already there, which is how the cases below spoil one, and makes the
// folders above it when needed. Binary mode keeps line ends as written.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A small content folder with one of each kind of file and one of each kind of
// reference between them.
class ContentFolder {
public:
    // mkdtemp fills in the X characters of the string in place, so the pattern holds the real
    // folder name afterwards. The files go in a "content" subfolder because the reported paths
    // start at "content/", which keeps the random part out of the expected lines.
    ContentFolder() {
        std::string pattern = (fs::temp_directory_path() / "vh-content-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        dir_ = fs::path(pattern) / "content";
        write(dir_ / "build_order.json", R"(["Start"])");
        // The order of objects and components matters here, because the expected paths count them
        // from zero: the material is objects[0].components[1].material and the template is
        // objects[0].components[3].fire. Moving a component means changing the table below.
        write(dir_ / "scenes/Start.json", R"({"objects": [{"name": "Root", "components": [
            {"type": "AudioSource", "clip": "click"},
            {"type": "MeshRenderer", "material": "Wall"},
            {"type": "Animator", "controller": "Door"},
            {"type": "CatchFireC", "fire": "Fire"},
            {"type": "Animation", "clip": "idle", "clips": ["idle"], "lengths": [1]}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Picture", "components": [{"type": "Image", "sprite": "bricks"}]}]}]})");
        // The template names the same sound as the scene, so "click" has two users. The case with
        // no sounds.json counts on that number.
        write(dir_ / "templates/Fire.json",
              R"({"name": "Fire", "components": [{"type": "AudioSource", "clip": "click"}]})");
        write(
            dir_ / "animators/Door.json",
            R"({"layers": [{"name": "Base", "defaultState": "Closed", "states": [{"name": "Closed", "length": 1}]}]})");
        write(
            dir_ / "sounds.json",
            R"({"clips": {"click": {"parts": [{"kind": "tone", "freq": 440, "duration": 0.05}]}}})");
        // The texture is a reference as well: it must be a name that the picture check knows.
        write(dir_ / "materials.json",
              R"({"materials": [{"name": "Wall", "color": [1, 1, 1], "texture": "bricks"}]})");
        write(dir_ / "config/ads.json", R"({"localNetwork": {"fillRate": 0.5}})");
        write(dir_ / "config/links.json", R"({"webStorePage": "https://example.invalid"})");
    }
    ~ContentFolder() {
        // The error code version of remove_all reports a failure instead of throwing, which
        // matters in a destructor. It removes the parent, the folder mkdtemp made, and "content"
        // goes with it.
        std::error_code ec;
        fs::remove_all(dir_.parent_path(), ec);
    }
    const fs::path& dir() const { return dir_; }

    std::vector<ContentProblem> check() const {
        ContentCheck check(dir_);
        // "bricks" is the one known picture, so no image files are needed.
        check.setPictureCheck([](std::string_view name) { return name == "bricks"; });
        // The scene list is given by hand and matches build_order.json. Scene files outside the
        // list are checked too, as the last table case shows.
        return check.run({"Start"});
    }

private:
    fs::path dir_;
};

// Joins the reports into one string, so a failed comparison prints every problem. No problems give
// an empty string.
std::string lines(const std::vector<ContentProblem>& problems) {
    std::string all;
    for (const auto& p : problems) all += p.line() + "\n";
    return all;
}

TEST(ContentCheckTest, AFolderWithEveryKindOfFileAndReferencePasses) {
    ContentFolder content;
    EXPECT_EQ(lines(content.check()), "");
}

// One table row: spoil changes the good folder so that it has a single fault. A change that breaks
// two things would fail the test, which accepts exactly one report.
struct BadContent {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    std::string line;  // the one line reported
};

class ContentCheckBadTest : public ::testing::TestWithParam<BadContent> {};

// The size is asserted before the first entry is read, since problems[0] on an empty list would be
// out of bounds. Every row must be an error, not a warning.
TEST_P(ContentCheckBadTest, IsReportedWithFilePathAndReason) {
    ContentFolder content;
    GetParam().spoil(content.dir());
    auto problems = content.check();
    ASSERT_EQ(problems.size(), 1u) << lines(problems);
    EXPECT_EQ(problems[0].line(), GetParam().line);
    EXPECT_FALSE(problems[0].warning);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContentCheckBadTest,
    ::testing::Values(
        BadContent{"SoundsNotJson", [](auto& d) { write(d / "sounds.json", "clips = click"); },
                   "content/sounds.json: parse error at line 1, column 1: syntax error while "
                   "parsing value - invalid literal; last read: 'c'"},
        BadContent{"SoundsEmpty", [](auto& d) { write(d / "sounds.json", ""); },
                   "content/sounds.json: parse error at line 1, column 1: syntax error while "
                   "parsing value - unexpected end of input; expected "
                   "'[', '{', or a literal"},
        BadContent{"SoundsWithoutClips",
                   [](auto& d) { write(d / "sounds.json", R"({"clip": {}})"); },
                   "content/sounds.json: clips: missing or not an object"},
        BadContent{
            "SoundsMissing", [](auto& d) { fs::remove(d / "sounds.json"); },
            "content/sounds.json: no such file, but the content names 2 sound clips (first at "
            "content/scenes/Start.json: objects[0].components[0].clip)"},
        BadContent{"BadRecipe",
                   [](auto& d) {
                       // The clip still exists by name, so the scene and template that use "click"
                       // add no lines of their own to the one about its recipe.
                       write(
                           d / "sounds.json",
                           R"({"clips": {"click": {"parts": [{"kind": "bell", "duration": 1}]}}})");
                   },
                   "content/sounds.json: clips.click.parts[0].kind: unknown kind \"bell\" (tone, "
                   "sweep, noise)"},
        BadContent{
            "UnknownSound",
            [](auto& d) {
                // The path starts at components[0], without objects[0], because a template file
                // holds a single object at its root.
                write(
                    d / "templates/Fire.json",
                    R"({"name": "Fire", "components": [{"type": "AudioSource", "clip": "clik"}]})");
            },
            "content/templates/Fire.json: components[0].clip: no sound clip named \"clik\" in "
            "content/sounds.json"},
        BadContent{
            "MissingTemplate", [](auto& d) { fs::remove(d / "templates/Fire.json"); },
            "content/scenes/Start.json: objects[0].components[3].fire: no template named \"Fire\" "
            "(content/templates/Fire.json)"},
        BadContent{
            "BadTemplate",
            [](auto& d) {
                // The template file exists, so the scene's reference to it holds and the fault is
                // reported in the template alone.
                write(d / "templates/Fire.json",
                      R"({"name": "Fire", "components": [{"type": "Nope"}]})");
            },
            "content/templates/Fire.json: components[0].type: unknown component class \"Nope\""},
        BadContent{
            "UnknownMaterial",
            [](auto& d) { write(d / "materials.json", R"({"materials": [{"name": "Floor"}]})"); },
            "content/scenes/Start.json: objects[0].components[1].material: no material named "
            "\"Wall\" in "
            "content/materials.json"},
        BadContent{"BadMaterials",
                   [](auto& d) {
                       // The scene still names "Wall", but a faulty material file is reported
                       // once, with no second line for each use.
                       write(d / "materials.json",
                             R"({"materials": [{"name": "Wall", "colour": [1, 1, 1]}]})");
                   },
                   "content/materials.json: materials[0].colour: unknown key"},
        BadContent{"MaterialsKeyOfDigits",
                   [](auto& d) {
                       // A key made of digits must show as a key after a dot and not as an index
                       // in brackets. This one is also too large for a signed 64-bit integer, so
                       // turning it into a number would fail.
                       write(d / "materials.json",
                             R"({"materials": [{"name": "Wall", "12345678901234567890": 1}]})");
                   },
                   "content/materials.json: materials[0].12345678901234567890: unknown key"},
        BadContent{
            "MaterialsMissing", [](auto& d) { fs::remove(d / "materials.json"); },
            "content/materials.json: no such file, but the content names 1 materials (first at "
            "content/scenes/Start.json: objects[0].components[1].material)"},
        BadContent{"MissingAnimator", [](auto& d) { fs::remove(d / "animators/Door.json"); },
                   "content/scenes/Start.json: objects[0].components[2].controller: no animator "
                   "controller named "
                   "\"Door\" (content/animators/Door.json)"},
        BadContent{"BadAnimator",
                   [](auto& d) {
                       // Only the unknown key is reported; the empty list of states adds no line.
                       write(d / "animators/Door.json",
                             R"({"layers": [{"name": "Base", "states": [], "speed": 2}]})");
                   },
                   "content/animators/Door.json: layers[0].speed: unknown key"},
        BadContent{"AnimationClipNotInItsList",
                   [](auto& d) {
                       // An Animation's clip is looked up in the component's own "clips" list, not
                       // in a file. This scene no longer uses the animator or the material, and
                       // files that nothing refers to are not reported.
                       write(d / "scenes/Start.json",
                             R"({"objects": [{"name": "Root", "components": [
                           {"type": "Animation", "clip": "walk", "clips": ["idle"], "lengths": [1]}]}]})");
                   },
                   "content/scenes/Start.json: objects[0].components[0].clip: no clip named "
                   "\"walk\" in this "
                   "Animation's \"clips\""},
        BadContent{"ConfigNotJson",
                   [](auto& d) { write(d / "config/ads.json", "{\n  \"fillRate\": .5\n}"); },
                   "content/config/ads.json: parse error at line 2, column 15: syntax error while "
                   "parsing value - invalid literal; "
                   "last read: '\"fillRate\": .'"},
        BadContent{
            "ConfigNotAnObject",
            [](auto& d) { write(d / "config/links.json", R"(["https://example.invalid"])"); },
            "content/config/links.json: expected a JSON object, found "
            "[\"https://example.invalid\"]"},
        BadContent{
            "ConfigValueOutOfRange",
            [](auto& d) { write(d / "config/ads.json", R"({"localNetwork": {"fillRate": 2}})"); },
            "content/config/ads.json: localNetwork.fillRate: 2 is outside [0, 1]"},
        BadContent{"ConfigValueOfTheWrongType",
                   [](auto& d) { write(d / "config/links.json", R"({"moonkite": 7})"); },
                   "content/config/links.json: moonkite: expected a string, found 7"},
        BadContent{"SceneOutsideTheBuildOrder",
                   [](auto& d) { write(d / "scenes/Old.json", R"({"objects": [{}]})"); },
                   "content/scenes/Old.json: objects[0]: an object needs a \"name\""}),
    [](const auto& info) { return std::string(info.param.name); });

// The three faults are independent: two references in the scene lose their files and one config
// file is cut off after its first brace. The check must go on past each of them.
TEST(ContentCheckTest, EveryProblemIsReportedNotJustTheFirst) {
    ContentFolder content;
    fs::remove(content.dir() / "templates/Fire.json");
    fs::remove(content.dir() / "animators/Door.json");
    write(content.dir() / "config/ads.json", "{");
    // The second check call builds the failure text. It can run again because a check leaves the
    // folder as it was.
    EXPECT_EQ(content.check().size(), 3u) << lines(content.check());
}

// A missing picture can still be drawn as a placeholder, so it is a warning. A and B name the same
// one; the report gives the first place, children[0], and the count of 2.
TEST(ContentCheckTest, AnUnknownPictureIsAWarningNamedOnce) {
    ContentFolder content;
    write(content.dir() / "scenes/Start.json",
          R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "A", "components": [{"type": "Image", "sprite": "fight"}]},
                     {"name": "B", "components": [{"type": "Image", "sprite": "fight"}]},
                     {"name": "C", "components": [{"type": "Image", "sprite": ""}]}]}]})");
    auto problems = content.check();
    ASSERT_EQ(problems.size(), 1u) << lines(problems);
    EXPECT_TRUE(problems[0].warning);
    EXPECT_EQ(problems[0].line(),
              "content/scenes/Start.json: objects[0].children[0].components[0].sprite: warning: no "
              "picture named "
              "\"fight\"; it draws as a placeholder (named 2 times)");
}

// Takes the route the engine uses: checkAll succeeds when there are only warnings and logs them,
// and fails once there is an error.
TEST(ContentCheckTest, TheLibraryStopsOnProblemsAndLogsWarnings) {
    ContentFolder content;
    // "Wall" stays defined so that the scene's reference to it holds; the unknown texture is then
    // the only finding.
    write(content.dir() / "materials.json",
          R"({"materials": [{"name": "Wall", "texture": "nothing"}]})");
    Engine engine;
    auto& library = engine.system<ContentLibrary>();
    LoadError error;
    ASSERT_TRUE(library.open(content.dir(), error)) << error.message();
    library.setPictureCheck([](std::string_view name) { return name == "bricks"; });
    // Recording starts after the folder is opened, so the count below covers the check alone.
    ScopedLogRecorder log;
    EXPECT_TRUE(library.checkAll(error)) << error.message();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "Content: content/materials.json: materials[0].texture: warning: no picture named "
              "\"nothing\"; it "
              "draws as a placeholder");

    // The same library checks again without being reopened, so it has to notice that the file is
    // gone from disk.
    fs::remove(content.dir() / "templates/Fire.json");
    EXPECT_FALSE(library.checkAll(error));
    // The error carries the first problem; the full list stays available through problems().
    EXPECT_EQ(error.message(), library.problems().front().line());
}

// Without VH_SOURCE_DIR this test fails instead of being skipped, so a wrong setup cannot pass
// unnoticed. Warnings do not fail it.
TEST(ContentCheckTest, TheShippedContentPasses) {
    const char* source = std::getenv("VH_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path dir = fs::path(source) / "content";
    Engine engine;
    auto& library = engine.system<ContentLibrary>();
    LoadError error;
    ASSERT_TRUE(library.open(dir, error)) << error.message();
    // Prints the whole list on failure, since the error alone would show just one problem.
    EXPECT_TRUE(library.checkAll(error)) << lines(library.problems());
}

// The table names fields; a renamed field would silently stop being checked.
TEST(ContentCheckTest, EveryReferenceFieldIsAFieldOfItsComponent) {
    for (const ContentReferenceField& f : ContentReferenceFields::all()) {
        // The names are looked up by the type given in the table, so no component has to be
        // created.
        const auto names = FieldAccess::fieldNames(f.type);
        EXPECT_NE(std::find(names.begin(), names.end(), f.key), names.end())
            << f.type << "." << f.key;
    }
}

}  // namespace
}  // namespace vh
