/*
 * Makes objects from template files and from live objects, and checks that references between the
 * parts of a copy lead to that same copy while references to other objects stay as they were. The
 * fixture opens a folder of test data on the engine's content library, which has to happen before
 * any template is named. The last tests use missing and broken files and check that a failed load
 * changes nothing in the engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Probe.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/scene_data/Instantiate.h"

namespace vh::test {
namespace {

// Falls back to the current folder when VH_SOURCE_DIR is not set, which works when the tests are
// run from the top of the source tree.
std::filesystem::path dataDir() {
    const char* src = std::getenv("VH_SOURCE_DIR");
    return std::filesystem::path(src ? src : ".") / "tests/engine/scene_data/data";
}

class InstantiateTest : public ::testing::Test {
protected:
    // The folder is opened here and not in a constructor because the ASSERT macros return from the
    // function, which a constructor does not allow.
    void SetUp() override {
        LoadError error;
        ASSERT_TRUE(engine.system<ContentLibrary>().open(dataDir(), error)) << error.message();
    }
    Engine engine;
};

// Covers each form a reference can take: an object, a component, a list entry, the target of a
// stored call and an argument of that call. The barrel also points back at the turret, so
// references must work in both directions. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void expectSelfContained(GameObject& turret) {
    GameObject& barrel = turret.transform().GetChild(0)->gameObject();
    auto* p = turret.GetComponent<SceneDataProbe>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->target.get(), &barrel);
    EXPECT_EQ(p->peer.get(), barrel.GetComponent<SceneDataProbe>());
    EXPECT_EQ(p->text.get(), barrel.GetComponent<Text>());
    ASSERT_EQ(p->list.size(), 2u);
    EXPECT_EQ(p->list[0].get(), &turret);
    EXPECT_EQ(p->list[1].get(), &barrel);
    ASSERT_EQ(p->calls.size(), 1u);
    EXPECT_EQ(p->calls[0].target.get(), &barrel);
    EXPECT_EQ(p->calls[0].args[0].object.get(), &turret);
    EXPECT_EQ(barrel.GetComponent<SceneDataProbe>()->peer.get(), p);
}

// Two copies are made before either is checked, so a reference that leads into the other copy
// would show up.
TEST_F(InstantiateTest, TemplateCopiesPointAtThemselves) {
    GameObject* a = Instantiate("Turret", Vec3(5, 0, 0), vmath::euler(0, 90, 0));
    GameObject* b = Instantiate("Turret", Vec3(-5, 0, 0), vmath::identity());
    ASSERT_TRUE(a && b);
    expectSelfContained(*a);
    expectSelfContained(*b);
    EXPECT_EQ(a->transform().position(), Vec3(5, 0, 0));
    // The child keeps its local offset under the turned root.
    Vec3 barrel = a->transform().GetChild(0)->position();
    // The quarter turn leaves the barrel's offset of one unit along x: 5 + 1 = 6, with z at 0. The
    // tolerance allows for rounding in the rotation.
    EXPECT_NEAR(barrel.x, 6, 1e-4);
    EXPECT_NEAR(barrel.z, 0, 1e-4);
}

TEST_F(InstantiateTest, TemplateUnderAParentKeepsItsOwnPose) {
    GameObject& holder = engine.createObject("Holder");
    holder.transform().setPosition(Vec3(0, 10, 0));
    GameObject* t = Instantiate("Turret", &holder.transform());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->transform().parent(), &holder.transform());
    // No position is passed, so the template's own height of 1 counts from the parent: 10 + 1 =
    // 11.
    EXPECT_EQ(t->transform().position(), Vec3(0, 11, 0));
}

TEST_F(InstantiateTest, CopyOfALiveObjectRemapsInsideAndKeepsOutside) {
    GameObject& outside = engine.createObject("Outside");
    GameObject* original = Instantiate("Turret", Vec3(1, 1, 1), vmath::identity());
    ASSERT_TRUE(original);
    auto* p = original->GetComponent<SceneDataProbe>();
    // Changes the live object after it was made, so the copy must take its present state and not
    // read the template again. The list now has two entries inside the turret and one outside.
    p->list.push_back(Ref<GameObject>(&outside));
    p->count = 42;
    engine.frame(1 / 60.f);

    GameObject* copy = Instantiate(*original);
    ASSERT_TRUE(copy);
    ASSERT_NE(copy, original);
    auto* q = copy->GetComponent<SceneDataProbe>();
    EXPECT_EQ(q->count, 42);
    ASSERT_EQ(q->list.size(), 3u);
    EXPECT_EQ(q->list[0].get(), copy);
    EXPECT_EQ(q->list[2].get(), &outside);  // outside the copy: unchanged
    EXPECT_EQ(q->target.get(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(copy->transform().position(), original->transform().position());
    // The original is untouched.
    EXPECT_EQ(p->target.get(), &original->transform().GetChild(0)->gameObject());
    // The copy wakes like anything else.
    engine.frame(1 / 60.f);
    EXPECT_TRUE(q->started());
}

TEST_F(InstantiateTest, MissingTemplateLogsAndMakesNothing) {
    ScopedLogRecorder log;
    const std::size_t before = engine.objects().size();
    EXPECT_EQ(Instantiate("NoSuchTemplate", Vec3(0), vmath::identity()), nullptr);
    // This name would lead out of the templates folder to a scene file. It is refused like a
    // missing template: null, one log line and no new object.
    EXPECT_EQ(Instantiate("../scenes/First", Vec3(0), vmath::identity()), nullptr);
    EXPECT_EQ(engine.objects().size(), before);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("NoSuchTemplate.json: no such file"), std::string::npos)
        << log.lines()[0];
}

// Second.json refers to an object that it does not contain. The load must fail before First is
// taken down, so First stays the active scene and nothing from Second appears.
TEST_F(InstantiateTest, BadSceneFileLoadsNothingAndKeepsTheCurrentScene) {
    ScopedLogRecorder log;
    ASSERT_TRUE(engine.scenes().loadNow(engine, "First"));
    ASSERT_TRUE(engine.find("FirstRoot"));
    EXPECT_FALSE(engine.scenes().loadNow(engine, "Second"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "First");
    EXPECT_TRUE(engine.find("FirstRoot"));
    EXPECT_FALSE(engine.find("SecondRoot", true));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find(
                  "Second.json: objects[0].components[0].target: no object \"Missing\""),
              std::string::npos)
        << log.lines().back();

    LoadError error;
    // Checking the whole folder finds the same broken scene without loading it.
    EXPECT_FALSE(engine.system<ContentLibrary>().checkAll(error));
    EXPECT_NE(error.message().find("Second.json"), std::string::npos);
}

}  // namespace
}  // namespace vh::test
