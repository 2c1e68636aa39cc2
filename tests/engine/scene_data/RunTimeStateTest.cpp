// Run-time state a component shows beside its settings: readers see it (the
// scenario runner's fields, object paths), while scene files, copies and `set`
// never write it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/FieldAccess.h"
#include "engine/scene_data/Instantiate.h"
#include "engine/scene_data/JsonFieldReader.h"
#include "engine/scene_data/JsonFieldWriter.h"
#include "engine/scene_data/RefResolver.h"
#include "engine/scene_data/SceneWriter.h"

namespace vh::test {

// Has one real setting, described with field, beside values described with shown or shownRef. The
// tests rely on that difference: both kinds can be read, but only setting may be written.
class RunTimeStateProbe : public Component {
    VH_COMPONENT(RunTimeStateProbe)
public:
    int setting = 1;
    // Shared by all instances and so by all tests in the program; a test that changed it would
    // have to put it back.
    static inline int shared = 7;
    std::string clock = "2024-02-29 13:05:09";
    bool held = false;
    bool handleEmpty = true;
    Ref<GameObject> found;

    void describe(Fields& f) override {
        f.field("setting", setting);
        f.shown("shared", shared);
        f.shown("clock", clock);
        f.shown("held", held);
        // A default ShownValue stands for an empty handle and reads as null, so the field stays
        // listed even when there is nothing to show.
        f.shown("handle", handleEmpty ? ShownValue() : ShownValue(42));
        f.shownRef("found", found.get());
    }
};

}  // namespace vh::test

using vh::test::RunTimeStateProbe;
// The body is empty because no method needs binding; registration is what lets fieldNames find the
// class by its name.
VH_REGISTER_COMPONENT(RunTimeStateProbe) {}

namespace vh::test {
namespace {

// Members are built in the order they are declared, so engine has to come first: the references
// below it are to things it creates. It is also destroyed last.
class RunTimeState : public ::testing::Test {
protected:
    Engine engine;
    GameObject& holder = engine.createObject("Holder");
    GameObject& other = engine.createObject("Other");
    RunTimeStateProbe& probe = holder.AddComponent<RunTimeStateProbe>();
};

TEST_F(RunTimeState, ReadersSeeEveryShownValueInItsJsonForm) {
    probe.found = &other;
    EXPECT_EQ(FieldAccess::get(probe, "shared"), nlohmann::json(7));
    EXPECT_EQ(FieldAccess::get(probe, "clock"), nlohmann::json("2024-02-29 13:05:09"));
    EXPECT_EQ(FieldAccess::get(probe, "held"), nlohmann::json(false));
    EXPECT_EQ(FieldAccess::get(probe, "handle"), nlohmann::json(nullptr))
        << "an empty handle reads null";
    probe.handleEmpty = false;
    EXPECT_EQ(FieldAccess::get(probe, "handle"), nlohmann::json(42));
    EXPECT_EQ(FieldAccess::get(probe, "found"), nlohmann::json("Other"));

    const std::vector<std::string> names = FieldAccess::fieldNames("RunTimeStateProbe");
    // Shown values are listed with the settings, in the order describe names them.
    EXPECT_EQ(names,
              (std::vector<std::string>{"setting", "shared", "clock", "held", "handle", "found"}));

    Object* target = nullptr;
    std::string reason;
    // The reference is followed to the object itself, whereas get above returned its path as text.
    ASSERT_TRUE(FieldAccess::refTarget(probe, "found", -1, target, reason)) << reason;
    EXPECT_EQ(target, &other) << "object paths follow a shown reference";
}

TEST_F(RunTimeState, NoFileOrSetWritesIt) {
    std::string reason;
    EXPECT_TRUE(FieldAccess::set(probe, "setting", 5, reason)) << reason;
    // A refused set must give a reason and leave the value alone; the check on shared below proves
    // the second part.
    EXPECT_FALSE(FieldAccess::set(probe, "shared", 9, reason));
    EXPECT_EQ(reason, "\"shared\" is run-time state, not a setting");
    EXPECT_EQ(RunTimeStateProbe::shared, 7);

    NoReferences refs;
    LoadError error;
    // The same refusal applies when a file's fields are read. The JSON holds no references, so
    // NoReferences is enough as a resolver.
    EXPECT_FALSE(JsonFieldReader::read(probe, {{"setting", 2}, {"clock", "2000-01-01 00:00:00"}},
                                       "scene/Holder", refs, error));
    EXPECT_EQ(error.reason, "\"clock\" is run-time state, not a setting");
    EXPECT_EQ(probe.clock, "2024-02-29 13:05:09");
}

TEST_F(RunTimeState, ScenesAndCopiesCarrySettingsOnly) {
    // 3 differs from the default of 1, so a copy that merely took defaults would be noticed.
    probe.setting = 3;
    probe.found = &other;
    const nlohmann::json written = JsonFieldWriter::write(probe, &SceneWriter::pathOf);
    // The whole object is compared, so any shown value that slipped into the output would fail the
    // test.
    EXPECT_EQ(written,
              (nlohmann::json{{"type", "RunTimeStateProbe"}, {"enabled", true}, {"setting", 3}}));

    GameObject* copy = Instantiate(holder);
    ASSERT_NE(copy, nullptr);
    auto* copied = copy->GetComponent<RunTimeStateProbe>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->setting, 3);
    // The original points at Other when it is copied, so a null here means the reference was left
    // behind and not that there was none.
    EXPECT_EQ(copied->found.get(), nullptr) << "a copy finds its own run-time state";
}

}  // namespace
}  // namespace vh::test
