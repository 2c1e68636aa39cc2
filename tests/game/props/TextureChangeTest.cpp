// The alternate look: "Mode" picks the texture set the shared materials take.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/props/texturechange.h"

namespace {

// Checks how texturechange rewrites the textures of shared materials according to the "Mode"
// preference. The fixture fills the material library with three materials whose texture is
// "plain", and addSwitch() creates the component with both texture sets. The choice is made in the
// component's first frame, so preferences and list changes have to be in place before that frame
// runs. Tests then read the textures back from the library or through renderers. A material that
// still says "plain" was never reached.
class AlternateLook : public ::testing::Test {
protected:
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    vh::MaterialLibrary& library = engine.system<vh::RenderSystem>().materials();

    void SetUp() override {
        library.setContentDir(
            std::filesystem::path("/nonexistent"));  // only the materials made here
        for (const char* name : {"Walls", "Floor", "Stairs"})
            library.add(vh::Material{name, {}, "plain"});
    }

    // Three materials share two textures per set: entry 0 goes to Walls, and entry 1 to both Floor
    // and Stairs. The returned reference lets a test alter the lists before the first frame.
    texturechange& addSwitch() {
        auto& t = engine.createObject("Looks").AddComponent<texturechange>();
        t.material = {"Walls", "Floor", "Stairs"};
        t.texture = {"bricks", "tiles"};
        t.maintexture1 = {"wallpaper", "wood"};
        return t;
    }
    // Follows the result of find() directly, so it is meant for names already added to the
    // library.
    std::string textureOf(const char* material) { return library.find(material)->texture; }
};

struct ModeCase {
    const char* name;
    std::optional<int> mode;  // empty: the key is absent
    const char* walls;
    const char* floors;  // both floor materials
};

class ByMode : public AlternateLook, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ByMode, TheSetFollowsTheMenuLook) {
    if (GetParam().mode) vh::Prefs::SetInt("Mode", *GetParam().mode);
    addSwitch();
    engine.frame(1.0f / 60);
    EXPECT_EQ(textureOf("Walls"), GetParam().walls);
    EXPECT_EQ(textureOf("Floor"), GetParam().floors);
    EXPECT_EQ(textureOf("Stairs"), GetParam().floors);
}

// The value 1 alone selects the alternate set. 0, 2 and an absent key all fall to the standard
// one, so the choice is a test for 1 and not for non-zero.
INSTANTIATE_TEST_SUITE_P(Modes, ByMode,
                         ::testing::Values(ModeCase{"alternate", 1, "bricks", "tiles"},
                                           ModeCase{"standard", 0, "wallpaper", "wood"},
                                           ModeCase{"absentKey", std::nullopt, "wallpaper", "wood"},
                                           ModeCase{"otherValue", 2, "wallpaper", "wood"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlternateLook, EveryRendererOfASharedMaterialChangesTogether) {
    vh::Prefs::SetInt("Mode", 1);
    auto& left = engine.createObject("LeftWall").AddComponent<vh::MeshRenderer>();
    auto& right = engine.createObject("RightWall").AddComponent<vh::MeshRenderer>();
    // Renderers refer to the material by name, so one change in the library reaches both of them.
    left.material = right.material = "Walls";
    addSwitch();
    engine.frame(1.0f / 60);
    EXPECT_EQ(left.drawTexture(), "bricks");
    EXPECT_EQ(right.drawTexture(), "bricks");
}

TEST_F(AlternateLook, TheLookIsReadOnceWhenItFirstRuns) {
    addSwitch();
    engine.frame(1.0f / 60);
    // The first frame ran without the key and applied the standard set. Changing the preference
    // now has no effect on the frames that follow.
    vh::Prefs::SetInt("Mode", 1);
    engine.runFrames(3);
    EXPECT_EQ(textureOf("Walls"), "wallpaper");
}

TEST_F(AlternateLook, ShortListsStopAtTheGapAndKeepWhatWasDone) {
    vh::Prefs::SetInt("Mode", 1);
    auto& t = addSwitch();
    // Walls takes texture[0] and becomes "bricks". Floor needs texture[1], which is past the end,
    // so Start stops there and Floor keeps "plain".
    t.texture = {"bricks"};
    engine.frame(1.0f / 60);
    EXPECT_EQ(textureOf("Walls"), "bricks");
    EXPECT_EQ(textureOf("Floor"), "plain");
    EXPECT_EQ(
        log.count("MissingReference: Looks/texturechange.Start stopped: texture[1] is not set"), 1);
}

TEST_F(AlternateLook, AnUnknownMaterialIsReportedByName) {
    auto& t = addSwitch();
    // Materials are handled in list order: Walls is changed, Ceiling is not found, and Stairs is
    // never reached although it exists. No mode is set, so Walls gets the standard "wallpaper".
    t.material = {"Walls", "Ceiling", "Stairs"};
    engine.frame(1.0f / 60);
    EXPECT_EQ(textureOf("Walls"), "wallpaper");
    EXPECT_EQ(textureOf("Stairs"), "plain");
    EXPECT_EQ(
        log.count(
            "MissingReference: Looks/texturechange.Start stopped: material \"Ceiling\" is not set"),
        1);
}

// Uses no fixture on purpose of the check: AlternateLook points the library at a directory that
// does not exist, while this test needs the materials the engine loads by default.
TEST(AlternateLookContent, TheGamesHouseMaterialsAreShared) {
    vh::Engine engine;
    vh::MaterialLibrary& library = engine.system<vh::RenderSystem>().materials();
    for (const char* name : {"HouseWall", "HouseFloor", "HouseStairs"})
        EXPECT_TRUE(library.contains(name)) << name;
}

}  // namespace
