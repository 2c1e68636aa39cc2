/*
 * Attaches components, carries active state down the Transform tree and delivers messages by
 * method name. The engine is told of each new component and each change of effective activity, and
 * it runs the hooks that follow.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Reflection.h"

namespace vh {

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}

GameObject::~GameObject() = default;

Component& GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    // Comes after the owner and the list are set, since the component may wake inside this call.
    engine_->componentAttached(c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    // A root counts as having an active parent. Under an inactive parent, SetActive(true) only
    // stores the flag: false && true stays false, so nothing wakes.
    refreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    const bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    // Parents wake before children, children go quiet before parents.
    if (changed && now) engine_->activationChanged(*this, true);
    // Walks a copy, because a hook that adds or moves children would invalidate iteration over the
    // live list.
    for (Transform* child : std::vector<Transform*>(transform_.children()))
        child->gameObject().refreshActiveInHierarchy(now);
    if (changed && !now) engine_->activationChanged(*this, false);
}

bool GameObject::persistent() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts; one set on a child has no effect here.
    return t->gameObject().persistent_;
}

Component* GameObject::componentByClass(std::string_view className) const {
    for (auto& c : components_)
        if (!c->destroyed_ && c->className() == className) return c.get();
    return nullptr;
}

bool GameObject::SendMessage(std::string_view message) {
    // A one-parameter method still runs, with zeros, an empty string and a null object.
    return SendMessage(message, BindingArg{});
}

bool GameObject::SendMessage(std::string_view message, const BindingArg& arg) {
    bool received = false;
    // By index, since a called method may attach components and reallocate the list; those added
    // are reached in this pass.
    for (std::size_t j = 0; j < components_.size(); ++j) {
        Component* c = components_[j].get();
        if (c->destroyed_ || !c->enabled()) continue;
        const MethodInfo* m = ComponentRegistry::instance().findMethod(c->className(), message);
        if (!m || m->params.size() > 1) continue;
        // Set before the call: true means a receiver was found, whatever the call does.
        received = true;
        CallArgs args;
        if (!m->params.empty()) {
            args.push_back(arg);
            // Only the copy's kind changes and no value is converted, so the caller fills the
            // member matching the parameter.
            args.back().kind = m->params[0];
        }
        guarded(c, message, [&] { m->call(*c, args); });
    }
    return received;
}

}  // namespace vh
