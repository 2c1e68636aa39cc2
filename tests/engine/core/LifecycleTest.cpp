/*
 * Pins down when the engine calls component hooks, when created and destroyed objects appear and
 * vanish, and what the lookups return. Recorder and LoudQuiet append to the shared list calls, and
 * the tests compare that list with the exact expected order. The fixture empties the list before
 * each test and gives it a new Engine; tests also clear it midway to look at one phase alone.
 * Frame lengths matter: 0.02 s makes a physics step due, 0.001 s does not in these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace vh;

namespace {

// Shared by all recording components, so one list shows the order of hooks across objects as well
// as within one.
std::vector<std::string> calls;

class Recorder : public Component {
    VH_COMPONENT(Recorder)
public:
    // Put in front of each entry when the hook runs, so a later change of id affects only later
    // entries.
    std::string id = "r";
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void FixedUpdate() override { calls.push_back(id + ".FixedUpdate"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Spawns a Recorder during its first Update.
class Spawner : public Component {
    VH_COMPONENT(Spawner)
public:
    bool spawned = false;
    void Update() override {
        // Without this guard each Update would add another child and the second frame would record
        // more than one.
        if (spawned) return;
        spawned = true;
        // AddComponent runs Awake and OnEnable before it returns, so those two are recorded under
        // the default id "r" and only later hooks under "late".
        engine().createObject("child").AddComponent<Recorder>().id = "late";
    }
    Engine& engine() { return gameObject().engine(); }
};

// Has no frame hook of its own: the frame passes skip it.
class Quiet : public Component {
    VH_COMPONENT(Quiet)
public:
    // Counts Start calls, so a test can tell that Start ran exactly once even over several frames.
    int starts = 0;
    void Start() override { ++starts; }
};

// A subclass that does not declare itself: its hooks run all the same.
class LoudQuiet : public Quiet {
public:
    void Update() override { calls.push_back("loud.Update"); }
    void LateUpdate() override { calls.push_back("loud.LateUpdate"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list is a global and outlives each fixture, so entries of an earlier test would
    // otherwise show up in the next.
    void SetUp() override { calls.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    auto& o = engine.createObject("a");
    o.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    engine.frame(0.02f);  // exactly one physics step
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    calls.clear();
    // Deactivating first means the object takes no part in the coming frame's updates, and
    // OnDisable is recorded once, not again on destruction.
    o.SetActive(false);
    engine.Destroy(o);
    engine.frame(0.001f);  // no physics step is due
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsBeforeItsFirstUpdate) {
    engine.createObject("s").AddComponent<Spawner>();
    engine.frame(0.001f);
    // Made during Update: awake at once (before the spawner names it), started
    // before the frame's LateUpdate, which it gets too.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"r.Awake", "r.OnEnable", "late.Start", "late.LateUpdate"}));
    calls.clear();
    // The child missed Update in the frame that made it; from the second frame on it gets the
    // normal order, and Start does not repeat.
    engine.frame(0.001f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnActivationAndDisabledComponentSkipsHooks) {
    auto& o = engine.createObject("a");
    o.SetActive(false);
    auto& r = o.AddComponent<Recorder>();
    // The frame is long enough for a physics step, so the empty list shows that an inactive object
    // misses FixedUpdate too, and that Awake has not run yet.
    engine.frame(0.02f);
    EXPECT_TRUE(calls.empty());
    o.SetActive(true);
    engine.frame(0.001f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                               "r.LateUpdate"}));
    calls.clear();
    r.setEnabled(false);
    // Again long enough for a physics step: a disabled component gets none of FixedUpdate, Update
    // and LateUpdate.
    engine.frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, ChildActivityFollowsParent) {
    auto& parent = engine.createObject("p");
    auto& child = engine.createObject("c", &parent.transform());
    child.AddComponent<Recorder>();
    parent.SetActive(false);
    // The child's own flag is untouched by its parent; only the combined state changes. That is
    // why it becomes active again with the parent, with no call on the child.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadEmptyAfterwards) {
    auto& o = engine.createObject("a");
    auto& child = engine.createObject("child", &o.transform());
    auto& r = o.AddComponent<Recorder>();
    // Refs are taken before the destroy call, so they can show both the time while the objects
    // still exist and the time after.
    Ref<GameObject> objectRef(&o), childRef(&child);
    Ref<Recorder> compRef(&r);
    engine.Destroy(o);
    EXPECT_TRUE(objectRef);  // still there until the end of the frame
    engine.frame(0.001f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    // Testing an empty Ref is harmless, but reaching through it throws MissingReference instead of
    // touching freed memory.
    EXPECT_THROW(compRef->id, MissingReference);
    // The true argument includes inactive objects, so the null result means the child is gone and
    // not merely switched off.
    EXPECT_EQ(engine.find("child", true), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto& o = engine.createObject("a");
    auto& r = o.AddComponent<Recorder>();
    Ref<Recorder> ref(&r);
    engine.Destroy(r);
    engine.frame(0.001f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
    EXPECT_NE(engine.find("a"), nullptr);
}

// Update reaches through a missing reference half-way through its work.
class HalfDone : public Component {
    VH_COMPONENT(HalfDone)
public:
    // Left empty at first, so that reaching through it in Update fails.
    Ref<GameObject> target;
    int before = 0, after = 0;
    void Update() override {
        ++before;
        // Throws while target is empty, so before is counted and after is not.
        target->SetActive(false);
        ++after;
    }
};

TEST_F(LifecycleTest, GuardStopsOneOperationAndTheNextFrameRunsAgain) {
    ScopedLogRecorder log;
    auto& h = engine.createObject("holder").AddComponent<HalfDone>();
    engine.frame(0.001f);
    engine.frame(0.001f);
    // The exception ends only that one Update call: the component stays in use and its Update is
    // tried again in the next frame.
    EXPECT_EQ(h.before, 2);
    EXPECT_EQ(h.after, 0);
    // One line per failed call, and each names the object, the class and the hook, as in
    // holder/HalfDone.Update.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("holder/HalfDone.Update"), std::string::npos) << log.lines()[0];
    auto& t = engine.createObject("t");
    h.target = &t;
    engine.frame(0.001f);
    EXPECT_EQ(h.after, 1);
    EXPECT_FALSE(t.activeSelf());
}

TEST_F(LifecycleTest, LookupsByTagNameAndKind) {
    auto& a = engine.createObject("a");
    a.tag = "Player";
    auto& b = engine.createObject("b");
    b.tag = "Player";
    b.SetActive(false);
    auto& child = engine.createObject("c", &a.transform());
    auto& r = child.AddComponent<Recorder>();
    EXPECT_EQ(engine.findWithTag("Player"), &a);
    // Both objects carry the tag, but b is inactive and left out.
    EXPECT_EQ(engine.findAllWithTag("Player").size(), 1u);
    EXPECT_EQ(engine.find("b"), nullptr);
    EXPECT_EQ(engine.find("b", true), &b);
    EXPECT_EQ(engine.findObjectOfType<Recorder>(), &r);
    // The Recorder sits on the child, so it is found downwards from a, while the next line finds
    // it from the child itself, where the upward search begins.
    EXPECT_EQ(a.GetComponentInChildren<Recorder>(), &r);
    EXPECT_EQ(child.GetComponentInParent<Recorder>(), &r);
    EXPECT_EQ(engine.findComponentByClass("Recorder"), &r);
    EXPECT_EQ(a.transform().Find("c"), &child.transform());
}

}  // namespace

namespace {

struct LateSystem : vh::EngineSystem {
    explicit LateSystem(vh::Engine&) {}
    // Counts the frames whose end this system saw, which shows whether it joined in the frame that
    // made it.
    int frames = 0;
    void endOfFrame() override { ++frames; }
};

// Creates another system from inside the frame's system pass.
struct EagerSystem : vh::EngineSystem {
    explicit EagerSystem(vh::Engine& e) : engine(e) {}
    vh::Engine& engine;
    // The first request creates LateSystem while the engine is going through its systems; later
    // requests must give back the same one, or the count would start again.
    void beforeUpdate() override { engine.system<LateSystem>(); }
};

TEST_F(LifecycleTest, FrameHooksOfUndeclaredSubclassesRunAndLookupsKeepComponentOrder) {
    auto& quiet = engine.createObject("quiet");
    quiet.AddComponent<Quiet>();
    auto& both = engine.createObject("both");
    // Added before the plain Quiet, so a lookup for Quiet must give this subclass first.
    auto& loud = both.AddComponent<LoudQuiet>();
    auto& plain = both.AddComponent<Quiet>();
    engine.frame(0.001f);
    engine.frame(0.001f);
    // Only the subclass overrides frame hooks, so two frames give two pairs of entries and the
    // Quiet components none.
    EXPECT_EQ(calls, (std::vector<std::string>{"loud.Update", "loud.LateUpdate", "loud.Update",
                                               "loud.LateUpdate"}));
    EXPECT_EQ(loud.starts, 1);
    EXPECT_EQ(plain.starts, 1);
    // Asked again and again (the answers per class are kept): the first that is one, in order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(both.GetComponent<Quiet>(), &loud);
        EXPECT_EQ(both.GetComponents<Quiet>(), (std::vector<Quiet*>{&loud, &plain}));
        EXPECT_EQ(quiet.GetComponent<LoudQuiet>(), nullptr);
        EXPECT_EQ(both.GetComponent<LoudQuiet>(), &loud);
    }
}

TEST(EngineSystems, ASystemMadeDuringAPassJoinsTheFrame) {
    vh::Engine engine;
    engine.system<EagerSystem>();
    engine.frame(0.01f);
    engine.frame(0.01f);
    // Two frames give a count of 2, so the new system took part in the end of the very frame that
    // created it.
    EXPECT_EQ(engine.system<LateSystem>().frames, 2);
}

}  // namespace
