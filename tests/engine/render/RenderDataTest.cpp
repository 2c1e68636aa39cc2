/*
 * Checks the data behind drawing without drawing anything: how a renderer mixes its own fields
 * with a shared material, how materials load from JSON, how a line keeps its points, and what
 * makes a renderer or light visible. The fixture gives each test a new engine and an empty
 * temporary content folder, which is deleted afterwards. Tests that need a material file write it
 * into that folder first and then load it. A log recorder lets them count the messages that bad
 * input causes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

using namespace vh;

namespace {

class RenderDataTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Tests within one process reuse the name, which works because the destructor removes the
    // folder before the next fixture is built.
    RenderDataTest() {
        dir = std::filesystem::temp_directory_path() / ("vh_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        materials().setContentDir(dir);  // no materials.json unless a test writes one
    }
    ~RenderDataTest() override { std::filesystem::remove_all(dir); }
    MaterialLibrary& materials() { return engine.system<RenderSystem>().materials(); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }

    std::filesystem::path dir;
    // Declared before the engine, so it is already recording while the engine is built and is
    // destroyed after it.
    ScopedLogRecorder log;
    Engine engine;
};

TEST_F(RenderDataTest, ASharedMaterialChangeReachesEveryRendererThatNamesIt) {
    materials().add({"Wall", Color{0.5f, 1, 1, 1}, "plaster"});
    MeshRenderer& a = engine.createObject("A").AddComponent<MeshRenderer>();
    MeshRenderer& b = engine.createObject("B").AddComponent<MeshRenderer>();
    a.material = b.material = "Wall";
    b.texture = "bricks";  // its own texture wins
    b.color = Color{0.5f, 0.5f, 0.5f, 1};
    EXPECT_EQ(a.drawTexture(), "plaster");
    EXPECT_EQ(b.drawTexture(), "bricks");
    // The two colours multiply per channel: red is 0.5 * 0.5 = 0.25, green and blue are 1 * 0.5 =
    // 0.5, and alpha stays 1.
    EXPECT_EQ(b.drawColor(), (Color{0.25f, 0.5f, 0.5f, 1}));
    // The renderers hold only the material's name, so an edit through the library's pointer shows
    // at the next call.
    materials().find("Wall")->texture = "night_plaster";
    EXPECT_EQ(a.drawTexture(), "night_plaster");
    a.setMaterial("Missing");
    EXPECT_EQ(a.drawTexture(), "");
    EXPECT_EQ(a.drawColor(), Color{});
    // Asks for the missing material once more; the count below proves that repeated lookups log a
    // single message.
    a.drawColor();
    EXPECT_EQ(log.count("MaterialLibrary: no material named \"Missing\""), 1);
}

TEST_F(RenderDataTest, MaterialsComeFromTheContentFile) {
    write(
        "materials.json",
        R"({"materials": [{"name": "Skin1", "color": [1, 0.8, 0.6]}, {"name": "Grass", "texture": "grass"}]})");
    // The fixture set this folder before the file existed, so it is set again now that there is
    // something to read.
    materials().setContentDir(dir);
    ASSERT_NE(materials().find("Skin1"), nullptr);
    // A colour of three numbers gets an alpha of 1.
    EXPECT_EQ(materials().find("Skin1")->color, (Color{1, 0.8f, 0.6f, 1}));
    EXPECT_EQ(materials().find("Grass")->texture, "grass");
}

// A file loads as a whole or not at all: in the first three cases "A" is valid and comes before
// the faulty entry, yet it must not stay in the library.
TEST_F(RenderDataTest, ABadMaterialFileAddsNothingAndSaysWhere) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The last text is 15 bytes long, so the parser gives up at byte 16, just past its end.
    const Case cases[] = {
        {R"({"materials": [{"name": "A"}, {"name": "B", "color": [1, 2]}]})",
         "/materials/1/color: expected 3 or 4 numbers"},
        {R"({"materials": [{"name": "A"}, {"colour": [1, 1, 1]}]})",
         "/materials/1/colour: unknown key"},
        {R"({"materials": [{"name": "A"}, {"texture": "x"}]})", "/materials/1/name: missing"},
        {R"({"materials": {}})", "/materials: expected an array of materials"},
        {R"({"materials": [)", "/: not valid JSON (byte 16)"},
    };
    for (const Case& c : cases) {
        write("bad.json", c.json);
        std::string error;
        EXPECT_FALSE(materials().loadFile(dir / "bad.json", error));
        EXPECT_EQ(error, (dir / "bad.json").string() + ": " + c.error);
        EXPECT_FALSE(materials().contains("A")) << c.json;
    }
}

TEST_F(RenderDataTest, LineRendererPositions) {
    GameObject& o = engine.createObject("Laser");
    o.transform().setPosition(Vec3(0, 1, 0));
    LineRenderer& line = o.AddComponent<LineRenderer>();
    line.setPositionCount(2);
    line.SetPosition(0, Vec3(0, 0, 0));
    line.SetPosition(1, Vec3(0, 0, 10));
    // Indexes 2 and -1 both miss the range 0..1 and change nothing. Only the first bad write is
    // logged, which keeps a script that repeats the mistake every frame from flooding the log.
    line.SetPosition(2, Vec3(1, 1, 1));
    line.SetPosition(-1, Vec3(1, 1, 1));
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vec3(0, 0, 10));
    // A read outside the range gives a zero vector and adds no message.
    EXPECT_EQ(line.GetPosition(5), Vec3(0));
    EXPECT_EQ(log.count("LineRenderer on Laser: SetPosition index 2 is outside 0..1; ignored"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(line.worldPositions()[1], Vec3(0, 0, 10));
    line.useWorldSpace = false;
    // With world space off, the points are relative to the object: (0, 0, 10) plus its position
    // (0, 1, 0) gives (0, 1, 10).
    EXPECT_EQ(line.worldPositions()[1], Vec3(0, 1, 10));
    // A negative count is taken as zero.
    line.setPositionCount(-3);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(RenderDataTest, VisibilityFollowsEnabledAndActive) {
    GameObject& o = engine.createObject("Lamp");
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    Light& l = o.AddComponent<Light>();
    EXPECT_TRUE(r.isVisible());
    EXPECT_TRUE(l.isLit());
    r.setEnabled(false);
    EXPECT_FALSE(r.isVisible());
    // Disabling the renderer above touched that component alone; deactivating the object puts out
    // the light although the light itself is still enabled.
    o.SetActive(false);
    EXPECT_FALSE(l.isLit());
}

TEST_F(RenderDataTest, RenderersAreFoundAsRenderers) {
    GameObject& o = engine.createObject("Player");
    o.AddComponent<MeshRenderer>();
    // A lookup by the base class must find the derived MeshRenderer, so callers need not know
    // which kind of renderer an object has.
    Renderer* r = o.GetComponent<Renderer>();
    ASSERT_NE(r, nullptr);
    BindingArg name;
    name.kind = BindingArg::Kind::String;
    name.s = "Skin2";
    EXPECT_TRUE(ComponentRegistry::call(*r, "SetMaterial", {name}));
    EXPECT_EQ(r->material, "Skin2");
}

}  // namespace
