/*
 * Checks that a component picks its object's renderer material from gameplay::count, and that it
 * logs a line when the object has no renderer. Each test sets the count first, then adds the
 * component and runs frames so that it can act.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/shell/InAppSinglePlayerController.h"
#include "game/shell/gameplay.h"

namespace {

struct MaterialCase {
    int count;
    const char* material;
};

struct InAppSinglePlayerControllerTest : ::testing::TestWithParam<MaterialCase> {
    vh::Engine engine;
};

TEST_P(InAppSinglePlayerControllerTest, PaintsTheModelInTheChosenCharactersMaterial) {
    gameplay::count = GetParam().count;
    vh::GameObject& model = engine.createObject("Player");
    auto& renderer = model.AddComponent<vh::MeshRenderer>();
    // A starting material that differs from all three choices shows whether the component wrote
    // anything.
    renderer.material = "scene";
    // The materials are assigned after AddComponent, which works because they are not needed until
    // the frame below runs.
    auto& paint = model.AddComponent<InAppSinglePlayerController>();
    paint.firstChoice = "red";
    paint.SecondChoice = "green";
    paint.ThirdChoice = "blue";
    engine.runFrames(1);
    EXPECT_EQ(renderer.material, GetParam().material);
}

// Counts 3 and -1 lie just outside 0 to 2 on either side and must leave the material at "scene";
// there is no fallback to the first choice here.
INSTANTIATE_TEST_SUITE_P(ByChoice, InAppSinglePlayerControllerTest,
                         ::testing::Values(MaterialCase{0, "red"}, MaterialCase{1, "green"},
                                           MaterialCase{2, "blue"}, MaterialCase{3, "scene"},
                                           MaterialCase{-1, "scene"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // minus sign has to be spelled out: -1 becomes CountMinus1 and 2
                             // becomes Count2.
                             const int c = info.param.count;
                             return "Count" +
                                    (c < 0 ? "Minus" + std::to_string(-c) : std::to_string(c));
                         });

TEST(InAppSinglePlayerControllerAlone, WithoutARendererItStopsWithALogLine) {
    vh::Engine engine;
    vh::ScopedLogRecorder log;
    // Echo is off because the log line is expected; the recorder is what the check reads.
    vh::Log::setEcho(false);
    gameplay::count = 1;
    engine.createObject("Player").AddComponent<InAppSinglePlayerController>();
    engine.runFrames(2);
    bool logged = false;
    for (const auto& line : log.lines())
        logged = logged || line.find("Renderer") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
