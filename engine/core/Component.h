#pragma once
// A behaviour attached to a GameObject. The engine calls its hooks in the frame
// order of the engine (see Engine.h), each one through the missing-reference guard.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace vh {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;
class Routine;
class Fields;

using InvokeId = std::uint64_t;

// Declares the class name a component answers to in logs, scene files and lookups.
#define VH_COMPONENT(Name)                                             \
public:                                                                \
    static constexpr std::string_view kClassName = #Name;              \
    std::string_view className() const override { return kClassName; } \
    std::uint8_t frameHooks() const override { return ::vh::detail::frameHooksOf(*this); }

// The per-frame hooks, as bits.
enum FrameHook : std::uint8_t {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kAllFrameHooks = 7
};

class Component : public Object {
public:
    ~Component() override;

    virtual std::string_view className() const = 0;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // Physics hooks, delivered to every component of both objects.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit&) {}

    // The per-frame hooks (FrameHook bits) the class has a body of its own for:
    // the frame passes skip the components, and objects, without one.
    virtual std::uint8_t frameHooks() const { return kAllFrameHooks; }

    // Lists the serialized fields (see Fields.h). Defaults come from the constructor.
    virtual void describe(Fields& /*fields*/) {}

    // Routines: timed sequences owned by this component. A routine runs to its
    // first wait at once; it stops when this component is destroyed or its object
    // is deactivated.
    void StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    bool isRoutineRunning(std::string_view name) const;

    // Scheduled calls in game time; dropped when this component is destroyed.
    InvokeId Invoke(float delaySeconds, std::function<void()> call, std::string name = {});
    void CancelInvoke(InvokeId id);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    std::uint8_t frameHooks_ = kAllFrameHooks;  // frameHooks(), read once when attached
};

namespace detail {
template <class C>
constexpr bool ownHook(void (C::*)()) {
    return !std::is_same_v<C, Component>;
}
template <class T>
std::uint8_t frameHooksOf(const T& self) {
    if (typeid(self) != typeid(T))
        return kAllFrameHooks;  // a subclass that does not declare itself
    return static_cast<std::uint8_t>((ownHook(&T::FixedUpdate) ? kFixedUpdateHook : 0) |
                                     (ownHook(&T::Update) ? kUpdateHook : 0) |
                                     (ownHook(&T::LateUpdate) ? kLateUpdateHook : 0));
}
}  // namespace detail

}  // namespace vh
