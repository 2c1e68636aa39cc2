// Scene files read root by root on several threads must give exactly what one
// reading gives, and leave every other shape and every error to that reading.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene_data/JsonFile.h"
#include "engine/scene_data/ParallelSceneReader.h"
#include "engine/scene_data/SceneFiles.h"

namespace vh {
namespace {

namespace fs = std::filesystem;

// Compares two parsed objects and then their children, recursively. Numbers are compared exactly,
// since both sides come from the same text. A failed ASSERT leaves just the current call, so other
// branches of the tree are still compared.
void expectSameTree(const ObjectSpec& a, const ObjectSpec& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.tag, b.tag);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.active, b.active);
    EXPECT_EQ(a.position, b.position) << a.path;
    EXPECT_EQ(a.rotation, b.rotation) << a.path;
    EXPECT_EQ(a.scale, b.scale) << a.path;
    // Equal sizes must be settled before the loop, which indexes both lists by the length of the
    // first; the same holds for the children below.
    ASSERT_EQ(a.components.size(), b.components.size()) << a.path;
    for (std::size_t i = 0; i < a.components.size(); ++i) {
        EXPECT_EQ(a.components[i].type, b.components[i].type);
        EXPECT_EQ(a.components[i].enabled, b.components[i].enabled);
        EXPECT_EQ(a.components[i].path, b.components[i].path);
        EXPECT_EQ(a.components[i].fields, b.components[i].fields) << a.components[i].path;
    }
    ASSERT_EQ(a.children.size(), b.children.size()) << a.path;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        expectSameTree(a.children[i], b.children[i]);
}

// The document one reading of the whole text gives.
SceneDocument readInOnePiece(const std::string& text, const std::string& file) {
    // A failure in either step is recorded but does not end the function, so the caller then
    // compares against whatever the document holds.
    nlohmann::json json;
    LoadError error;
    SceneDocument doc;
    EXPECT_TRUE(JsonFile::parse(text, file, json, error)) << error.message();
    EXPECT_TRUE(SceneDocument::parseScene(json, file, doc, error)) << error.message();
    return doc;
}

// Big enough to be worth splitting: the same JSON with room after it.
std::string padded(const std::string& text) { return text + std::string(80 * 1024, ' '); }

TEST(ParallelSceneReader, ReadsTheShippedScenesAsOneReadingDoes) {
    const char* source = std::getenv("VH_SOURCE_DIR");
    // getenv gives null when the variable is unset, and a path must not be built from null, so the
    // test stops here.
    ASSERT_NE(source, nullptr);
    for (const char* name : {"MainScene", "CutScene", "MainMenu"}) {
        const fs::path file =
            fs::path(source) / "content" / "scenes" / (std::string(name) + ".json");
        std::string text;
        LoadError error;
        ASSERT_TRUE(JsonFile::readText(file, text, error)) << error.message();
        SceneDocument split;
        // Success is required, not merely allowed: a refusal would make the file reading fall back
        // to one piece. These scenes therefore have to keep a shape that can be split.
        ASSERT_TRUE(ParallelSceneReader::read(text, file.string(), split)) << name;
        // Both readings get the same file string, so the recorded file names can be compared too.
        const SceneDocument whole = readInOnePiece(text, file.string());
        EXPECT_EQ(split.file, whole.file);
        ASSERT_EQ(split.roots.size(), whole.roots.size()) << name;
        for (std::size_t i = 0; i < whole.roots.size(); ++i)
            expectSameTree(split.roots[i], whole.roots[i]);
    }
}

TEST(ParallelSceneReader, BracketsAndQuotesInsideStringsDoNotEndARoot) {
    // The quote in the second string follows three backslashes. The first two form one escaped
    // backslash and the third escapes the quote, so the string goes on and its value is [{\"}. A
    // scan for the end of a root has to pair backslashes from the left; looking at brackets alone
    // would end the root early. The padding is whitespace after the last brace, which JSON
    // permits.
    const std::string text = padded(R"({"objects": [
        {"name": "A } ] \" {", "components": [{"type": "Text", "text": "[{\\\"}"}]},
        {"name": "B", "children": [{"name": "C"}]}]})");
    SceneDocument split;
    ASSERT_TRUE(ParallelSceneReader::read(text, "strings.json", split));
    const SceneDocument whole = readInOnePiece(text, "strings.json");
    ASSERT_EQ(split.roots.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) expectSameTree(split.roots[i], whole.roots[i]);
}

// Each is refused here, and the file reading reports what one reading reports.
TEST(ParallelSceneReader, LeavesOtherShapesAndErrorsToTheReadingInOnePiece) {
    // By itself this root has three levels before the brackets (object, components array,
    // component), so 3 + kMaxDepth - 4 = kMaxDepth - 1. Inside a file the outer object and the
    // objects array add two, giving kMaxDepth + 1. Reading roots separately must count those two
    // levels or it would accept what one reading refuses.
    std::string deep = R"({"name": "Deep", "components": [{"type": "Text", "text": )";
    for (int i = 0; i < JsonFile::kMaxDepth - 4; ++i) deep += "[";  // too deep in the file only
    for (int i = 0; i < JsonFile::kMaxDepth - 4; ++i) deep += "]";
    deep += "}]}";
    // Each case begins with a valid root A, and the trouble comes after it, so a good first root
    // must not be enough for the split reading to succeed.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"another top key", R"({"objects": [{"name": "A"}, {"name": "B"}], "more": 1})"},
        {"a syntax error in a later root", R"({"objects": [{"name": "A"}, {"name": "B",}]})"},
        {"a key given twice",
         R"({"objects": [{"name": "A"}, {"name": "B", "tag": "x", "tag": "y"}]})"},
        {"a root that is no object", R"({"objects": [{"name": "A"}, ["B"]]})"},
        {"a bad object", R"({"objects": [{"name": "A"}, {"name": "B", "layer": 99}]})"},
        {"nesting too deep for the file", R"({"objects": [{"name": "A"}, )" + deep + "]}"},
        {"unclosed", R"({"objects": [{"name": "A"}, {"name": "B")"},
    };
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/vh-split-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    for (const auto& c : cases) {
        const std::string text = padded(c.text);
        SceneDocument split;
        EXPECT_FALSE(ParallelSceneReader::read(text, "bad.json", split)) << c.what;
        const fs::path file = fs::path(dir) / "bad.json";
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before readScene opens it.
        std::ofstream(file, std::ios::binary) << text;
        LoadError fromFile, inOnePiece;
        EXPECT_FALSE(SceneFiles::readScene(file, fromFile)) << c.what;
        // The text is parsed under the file's full path because messages include the file name;
        // any other name would make the comparison below fail.
        EXPECT_FALSE(SceneFiles::parseScene(text, file.string(), inOnePiece)) << c.what;
        EXPECT_EQ(fromFile.message(), inOnePiece.message()) << c.what;
        // Two empty errors would also compare equal, so a reason is demanded as well.
        EXPECT_FALSE(fromFile.reason.empty()) << c.what;
    }
    // The loop uses EXPECT checks alone, so a failing case does not skip this cleanup.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vh
