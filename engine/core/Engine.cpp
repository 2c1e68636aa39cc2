/*
 * Runs the game loop and the lifecycle of objects and components. frame() advances the clocks,
 * runs queued Starts, fixed steps, Update, scheduled work and LateUpdate, then frees what was
 * destroyed. Creation and activation lead to wake(), which calls Awake and OnEnable and queues
 * Start; destruction just marks, and freeObjects() does the work later. Changes to objects or
 * components raise structureVersion_, which tells dispatch() to rebuild its lists.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace vh {

namespace {
Engine*& currentEngine() {
    static Engine* e = nullptr;
    return e;
}
}  // namespace

// Engines nest: a new one becomes current and remembers the one before, which the destructor puts
// back. They must therefore be destroyed in reverse order of creation.
Engine::Engine() : previous_(currentEngine()) {
    currentEngine() = this;
    setActiveScheduler(&scheduler_);
}

std::size_t detail::nextSystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine::~Engine() {
    // Destroy hooks may call systems or current(), so objects go while both are still in place.
    clearAll();
    systemSlots_.clear();
    systems_.clear();
    currentEngine() = previous_;
    setActiveScheduler(previous_ ? &previous_->scheduler_ : nullptr);
}

void Engine::placeSystem(EngineSystem& system, SystemOrder order) {
    // upper_bound places a system after those of equal order, so equals keep the order they were
    // added in.
    auto after = std::upper_bound(systemOrder_.begin(), systemOrder_.end(), order,
                                  [](SystemOrder o, const PlacedSystem& p) { return o < p.order; });
    systemOrder_.insert(after, {order, &system});
}

Engine& Engine::current() {
    if (!currentEngine()) throw std::logic_error("no engine is running");
    return *currentEngine();
}

Engine* Engine::currentOrNull() { return currentEngine(); }

template <class F>
void Engine::dispatch(FrameHook which, F&& hook, std::string_view operation) {
    // Each of the three hooks has its own list of objects with at least one component that
    // implements it. It is rebuilt only when the structure version has moved, so a steady scene
    // costs no full scan.
    HookObjects& list = hookObjects_[which == kFixedUpdateHook ? 0 : which == kUpdateHook ? 1 : 2];
    if (list.version != structureVersion_) {
        list.objects.clear();
        for (const auto& o : objects_)
            for (const auto& c : o->components_)
                if (c->frameHooks_ & which) {
                    list.objects.push_back(o.get());
                    break;
                }
        list.version = structureVersion_;
    }
    // Objects created during the pass wait for the next one; destroyed ones are
    // only marked until the end of the frame, so the list stays valid.
    const std::size_t count = list.objects.size();
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* o = list.objects[i];
        if (!o->activeInHierarchy_ || o->destroyPending_) continue;
        auto& comps = o->components_;
        // The size is read again each time because a hook may attach components to this object. A
        // new one is skipped until its Start has run.
        for (std::size_t j = 0; j < comps.size(); ++j) {
            Component* c = comps[j].get();
            if (!(c->frameHooks_ & which) || !c->enabled_ || !c->started_ || c->destroyed_)
                continue;
            try {
                hook(*c);
            } catch (const std::exception&) {
                // A std::exception ends this one hook call and is reported against the component;
                // other exception types pass through.
                reportStopped(c, operation, std::current_exception());
            }
            // The hook may have deactivated or destroyed its own object; its remaining components
            // are then skipped.
            if (!o->activeInHierarchy_ || o->destroyPending_) break;
        }
    }
}

void Engine::frame(float dt) {
    // The negated comparison catches NaN as well as negative values.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    // Another engine created since the last frame may have made its own scheduler the active one.
    setActiveScheduler(&scheduler_);
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.realTime += dt;
    const double frameStart = time_.gameTime;
    time_.gameTime += time_.deltaTime;

    // dispatch() skips components that have not started, so pending Starts run before the first
    // pass.
    runStarts();

    // Fixed steps follow game time: none at time scale 0.
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    const float step = TimeState::kFixedStep;
    // The small tolerance lets a step run when rounding left the accumulator a hair short of it.
    // The step limit stops a slow frame from causing ever more work.
    while (time_.fixedAccumulator >= step - 1e-7 && steps < TimeState::kMaxStepsPerFrame) {
        time_.fixedAccumulator -= step;
        ++steps;
        time_.inFixedStep = true;
        // Code called during a fixed step sees the step length as deltaTime; the frame's own value
        // comes back afterwards.
        float savedDelta = time_.deltaTime;
        time_.deltaTime = step;
        dispatch(
            kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
        forEachSystem([&](EngineSystem& s) { s.fixedStep(step); });
        time_.deltaTime = savedDelta;
        time_.inFixedStep = false;
        runStarts();
    }
    // After hitting the limit, at most one step of backlog is kept, so a long stall is not
    // replayed over the following frames.
    if (steps == TimeState::kMaxStepsPerFrame)
        time_.fixedAccumulator = std::min(time_.fixedAccumulator, (double)step);
    (void)frameStart;

    forEachSystem([&](EngineSystem& s) { s.beforeUpdate(); });
    dispatch(
        kUpdateHook, [](Component& c) { c.Update(); }, "Update");
    forEachSystem([&](EngineSystem& s) { s.afterUpdate(); });
    // Routines and delayed calls run between Update and LateUpdate. The Starts after them let an
    // object created in this frame's Update receive LateUpdate in the same frame.
    scheduler_.runDue(time_.gameTime, time_.realTime, time_.frameCount);
    runStarts();
    dispatch(
        kLateUpdateHook, [](Component& c) { c.LateUpdate(); }, "LateUpdate");

    // Freed after the passes, so pointers to objects destroyed during them stay valid until here.
    destroyPending();
    forEachSystem([&](EngineSystem& s) { s.endOfFrame(); });
    scenes_.endOfFrame(*this);
    scheduler_.setClocks(time_.gameTime, time_.realTime, time_.frameCount);
}

void Engine::runFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) frame(dt);
}

void Engine::runSeconds(double seconds, float dt) {
    // Rounds to the nearest whole frame: 1 second at 0.3 runs 3 frames, or 0.9 seconds. dt must
    // not be zero.
    const long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) frame(dt);
}

GameObject& Engine::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++structureVersion_;
    GameObject& o = *objects_.back();
    if (parent) o.transform().SetParent(parent, false);
    if (building()) builtObjects_.push_back(&o);
    return o;
}

void Engine::beginBuild() { ++buildDepth_; }

void Engine::endBuild() {
    // Builds may nest, and only the outermost end wakes objects. An end without a matching begin
    // is ignored.
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Taken out before any hook runs, so a build opened inside an Awake collects into a fresh
    // list.
    std::vector<GameObject*> built = std::move(builtObjects_);
    builtObjects_.clear();
    // Held as Refs because a hook may cause a later object in the list to be freed.
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy_) continue;
        for (std::size_t j = 0; j < o->components_.size(); ++j) wake(*o->components_[j]);
    }
}

void Engine::componentAttached(Component& c) {
    ++structureVersion_;
    // Read once here; dispatch() relies on the stored bits instead of a virtual call per frame.
    c.frameHooks_ = c.frameHooks();
    GameObject& o = c.gameObject();
    // From the back: a scene build attaches to the object it made last.
    if (building() &&
        std::find(builtObjects_.rbegin(), builtObjects_.rend(), &o) == builtObjects_.rend())
        builtObjects_.push_back(&o);
    if (building()) return;
    if (o.activeInHierarchy_) wake(c);
}

// Awake once, then OnEnable and a queued Start when enabled.
void Engine::wake(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // The flags are set before each hook, so a hook that leads back here does not run twice.
        c.awoken_ = true;
        guarded(&c, "Awake", [&] { c.Awake(); });
    }
    // Checked after Awake, which may have disabled the component, deactivated its object or
    // destroyed it.
    if (c.enabled_ && !c.onEnableCalled_ && c.gameObject().activeInHierarchy_ && !c.destroyed_) {
        c.onEnableCalled_ = true;
        guarded(&c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.emplace_back(&c);
        }
    }
}

void Engine::disableHooks(Component& c) {
    // Pairs each OnDisable with an earlier OnEnable; a component that was never enabled gets none.
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    guarded(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::activationChanged(GameObject& o, bool nowActive) {
    if (building()) return;  // endBuild wakes what is active
    for (std::size_t j = 0; j < o.components_.size(); ++j) {
        Component& c = *o.components_[j];
        if (nowActive) {
            wake(c);
        } else {
            disableHooks(c);
            // Routines stop when the object is deactivated; disabling just the component does not
            // stop them.
            scheduler_.stopAll(&c);
        }
    }
}

void Engine::componentEnabledChanged(Component& c) {
    // A component that is not awake yet needs nothing here, because wake() looks at enabled_ when
    // its turn comes.
    if (building() || !c.gameObject().activeInHierarchy_ || !c.awoken_) return;
    if (c.enabled_)
        wake(c);
    else
        disableHooks(c);
}

void Engine::runStarts() {
    // A Start may create components that queue their own. The queue is moved out before each
    // round, and rounds repeat until it stays empty.
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> queue = std::move(startQueue_);
        startQueue_.clear();
        for (auto& r : queue) {
            Component* c = r.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_) continue;
            if (!c->enabled_ || !c->gameObject().activeInHierarchy_)
                continue;  // queued again on enable
            c->started_ = true;
            guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void Engine::markDestroy(GameObject& o) {
    // Marks the whole subtree, since children go with their parent.
    o.destroyPending_ = true;
    for (Transform* child : o.transform().children()) markDestroy(child->gameObject());
}

// The object stays in memory until destroyPending() runs, but the find functions and frame passes
// skip it at once.
void Engine::Destroy(GameObject& o) {
    markDestroy(o);
    anyDestroyPending_ = true;
}

void Engine::Destroy(GameObject& o, float delay) {
    if (delay <= 0) return Destroy(o);
    // The Ref turns null if the object is freed before the delay ends, and the call then does
    // nothing. With no owner component, the call is not dropped when some component dies.
    Ref<GameObject> target(&o);
    scheduler_.invoke(
        nullptr, delay,
        [this, target] {
            if (GameObject* g = target.get()) Destroy(*g);
        },
        "Destroy");
}

void Engine::Destroy(Component& c) {
    c.destroyed_ = true;
    anyDestroyPending_ = true;
}

void Engine::DontDestroyOnLoad(GameObject& o) {
    // The flag goes on the root, whichever object of the hierarchy was passed.
    o.transform().root().gameObject().persistent_ = true;
}

void Engine::destroyPending() {
    while (anyDestroyPending_) {
        // Cleared before the pass, so a request made by a destroy hook sets it again and causes
        // another round.
        anyDestroyPending_ = false;
        freeObjects(false);
    }
}

void Engine::clearScene() {
    for (auto& o : objects_)
        if (!o->persistent()) o->destroyPending_ = true;
    anyDestroyPending_ = true;
    destroyPending();
}

void Engine::clearAll() {
    // Unlike clearScene(), this takes persistent objects as well.
    for (auto& o : objects_) o->destroyPending_ = true;
    anyDestroyPending_ = true;
    destroyPending();
    startQueue_.clear();
}

// Runs the destroy hooks of every marked object and component, then frees them.
void Engine::freeObjects(bool) {
    // Works in stages: components destroyed on surviving objects, then hooks for the dying
    // objects, then unlinking, then freeing. No dying object is freed before the hooks of all
    // those listed have run, so a hook can still reach its neighbours.
    std::vector<Ref<GameObject>> dying;
    for (auto& o : objects_) {
        if (o->destroyPending_) {
            dying.emplace_back(o.get());
            continue;
        }
        for (std::size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            if (!c.destroyed_) continue;
            disableHooks(c);
            if (c.awoken_) guarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
            scheduler_.ownerDestroyed(&c);
        }
        auto& comps = o->components_;
        comps.erase(
            std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c->destroyed_; }),
            comps.end());
        ++structureVersion_;
    }
    for (auto& r : dying) {
        GameObject* o = r.get();
        if (!o) continue;
        for (std::size_t j = 0; j < o->components_.size(); ++j) {
            Component& c = *o->components_[j];
            // Set before the hooks so that wake() refuses the component if one of them tries to
            // enable it again.
            c.destroyed_ = true;
            disableHooks(c);
            if (c.awoken_) guarded(&c, "OnDestroy", [&] { c.OnDestroy(); });
            scheduler_.ownerDestroyed(&c);
        }
        // Systems hear of the object after its own components' hooks, while it is still in memory.
        forEachSystem([&](EngineSystem& s) { s.objectDestroying(*o); });
    }
    // Detach survivors' links to the dying before freeing anything.
    for (auto& r : dying) {
        GameObject* o = r.get();
        if (!o) continue;
        Transform* parent = o->transform().parent();
        // A parent that is dying too needs no repair, as its child list is cleared below.
        if (parent && !parent->gameObject().destroyPending_) {
            auto& siblings = parent->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform()),
                           siblings.end());
        }
        o->transform().invalidate();
        o->transform().parent_ = nullptr;
        o->transform().children_.clear();
    }
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
    // The dispatch lists hold raw pointers, so the version must change here or the next pass would
    // read freed objects.
    ++structureVersion_;
}

GameObject* Engine::find(std::string_view name, bool includeInactive) const {
    // Objects are searched in creation order and the first match wins.
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->name == name && (includeInactive || o->activeInHierarchy_))
            return o.get();
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

// Compares the exact class name, so a base class's name does not find a derived component.
// Disabled components are found too.
Component* Engine::findComponentByClass(std::string_view className, bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        for (auto& c : o->components_)
            if (!c->destroyed_ && c->className() == className) return c.get();
    }
    return nullptr;
}

// Inactive roots are included.
std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyPending_ && !o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace vh
