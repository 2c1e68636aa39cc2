#pragma once
// The engine: owns every scene object, runs the frame, and holds the services
// (time, routines, scenes, application, systems such as physics or preferences).
//
// One frame, in order:
//   first runs (Start) of components enabled since the last frame
//   physics steps due (0 or more fixed steps of game time): FixedUpdate, then each
//     system's fixedStep (the physics world steps and delivers trigger/contact hooks)
//   systems' beforeUpdate (input events), then Update
//   systems' afterUpdate (animation, navigation)
//   routines and scheduled calls that are due
//   LateUpdate
//   end of frame: deferred destroys, systems' endOfFrame (the preferences write),
//     a pending scene load
// Within each phase the systems run in the order engine/core/SystemOrder.h declares.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScenePlanReaders.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SystemOrder.h"
#include "engine/core/Time.h"

namespace vh {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void fixedStep(float /*dt*/) {}
    virtual void beforeUpdate() {}  // input and widget events, so Update sees them this frame
    virtual void afterUpdate() {}
    virtual void endOfFrame() {}
    // A scene file is read and about to be built into objects (after the old scene
    // is gone): work that follows from the file alone may begin here, from the
    // notes the plan readers took (ScenePlanReaders.h).
    virtual void sceneBuilding(const std::string& /*name*/, const ScenePlanNotes& /*notes*/) {}
    virtual void sceneLoaded(const std::string& /*name*/) {}
    // Called once for each object about to be freed (after its OnDestroy hooks).
    virtual void objectDestroying(GameObject& /*object*/) {}
};

namespace detail {
std::size_t nextSystemSlot();
template <class S>
std::size_t systemSlot() {
    static const std::size_t slot = nextSystemSlot();
    return slot;
}
}  // namespace detail

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the running code belongs to (the last one constructed).
    static Engine& current();
    static Engine* currentOrNull();

    void frame(float unscaledDeltaTime);
    void runFrames(int count, float deltaTime = 1.0f / 60.0f);
    void runSeconds(double seconds, float deltaTime = 1.0f / 60.0f);

    TimeState& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    ApplicationState& app() { return app_; }

    // A system of the engine, created on first use and placed by its S::kOrder.
    template <class S>
    S& system() {
        // A slot per system type, so the frequent lookups skip hashing the type.
        const std::size_t slot = detail::systemSlot<S>();
        if (slot < systemSlots_.size() && systemSlots_[slot])
            return static_cast<S&>(*systemSlots_[slot]);
        if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1, nullptr);
        auto it = systems_.find(typeid(S));
        if (it == systems_.end()) {
            auto owned = std::make_unique<S>(*this);
            S& ref = *owned;
            placeSystem(*owned, systemOrderOf<S>());
            systems_.emplace(typeid(S), std::move(owned));
            systemSlots_[slot] = &ref;
            return ref;
        }
        systemSlots_[slot] = it->second.get();
        return static_cast<S&>(*it->second);
    }
    template <class S>
    S* findSystem() const {
        auto it = systems_.find(typeid(S));
        return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object's children go with it.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // While building, new components wake only at endBuild, once the whole tree
    // exists (scene loads and template copies).
    void beginBuild();
    void endBuild();
    bool building() const { return buildDepth_ > 0; }

    // Lookups over the live objects (surviving objects included).
    GameObject* find(std::string_view name, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components_)
                if (auto* t = componentAs<T>(c.get());
                    t && !c->destroyed_ && (includeInactive || c->enabled_))
                    return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (auto& c : o->components_)
                if (auto* t = componentAs<T>(c.get());
                    t && !c->destroyed_ && (includeInactive || c->enabled_))
                    out.push_back(t);
        }
        return out;
    }
    Component* findComponentByClass(std::string_view className, bool includeInactive = true) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Changes whenever an object is created or freed, or a component attached or removed.
    std::uint64_t structureVersion() const { return structureVersion_; }
    std::vector<GameObject*> roots() const;

    // Frees every non-surviving object now (scene replacement).
    void clearScene();
    // Frees every object now, the surviving ones too (tests, shut-down).
    void clearAll();

    void notifySceneBuilding(const std::string& name, const ScenePlanNotes& notes) {
        forEachSystem([&](EngineSystem& s) { s.sceneBuilding(name, notes); });
    }
    void notifySceneLoaded(const std::string& name) {
        forEachSystem([&](EngineSystem& s) { s.sceneLoaded(name); });
    }

    // Called by GameObject and Component.
    void componentAttached(Component& c);
    void activationChanged(GameObject& object, bool nowActive);
    void componentEnabledChanged(Component& c);

private:
    // By index: a system may create another one while it runs. One placed after
    // the running system still runs in this pass; one placed before it waits.
    template <class F>
    void forEachSystem(F&& f) {
        for (std::size_t i = 0; i < systemOrder_.size(); ++i) {
            EngineSystem* running = systemOrder_[i].system;
            f(*running);
            while (systemOrder_[i].system != running) ++i;
        }
    }
    void placeSystem(EngineSystem& system, SystemOrder order);
    void runStarts();
    static void markDestroy(GameObject& object);
    void destroyPending();
    void freeObjects(bool everything);
    void wake(Component& c);
    void disableHooks(Component& c);
    template <class F>
    void dispatch(FrameHook which, F&& hook, std::string_view operation);

    TimeState time_;
    Scheduler scheduler_;
    SceneManager scenes_;
    ApplicationState app_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    struct PlacedSystem {
        SystemOrder order;
        EngineSystem* system;
    };
    std::vector<PlacedSystem> systemOrder_;  // sorted by order
    std::vector<EngineSystem*>
        systemSlots_;  // by detail::systemSlot<S>(); empty while shutting down
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t structureVersion_ = 0;
    // Each frame hook's objects (those with a component that has it), in object
    // order, as of a structure version.
    struct HookObjects {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<GameObject*> objects;
    };
    HookObjects hookObjects_[3];
    std::vector<Ref<Component>> startQueue_;
    std::vector<GameObject*> builtObjects_;
    int buildDepth_ = 0;
    bool anyDestroyPending_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace vh
