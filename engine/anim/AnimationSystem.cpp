/*
 * Keeps the lists of enabled animators and clip players and advances them once per frame,
 * animators first. Components join and leave through add and remove, which can also happen from
 * events during the update.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Guard.h"

namespace vh {

namespace {
template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    Ref<T> r(&item);
    // A component added twice would otherwise be advanced twice per frame.
    if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}
template <class T>
void removeItem(std::vector<Ref<T>>& list, T& item) {
    // Entries whose object is gone are dropped along the way.
    std::erase_if(list, [&](const Ref<T>& r) { return r.get() == &item || !r.get(); });
}
}  // namespace

void AnimationSystem::add(Animator& a) { addOnce(animators_, a); }
void AnimationSystem::remove(Animator& a) { removeItem(animators_, a); }
void AnimationSystem::add(Animation& a) { addOnce(clipPlayers_, a); }
void AnimationSystem::remove(Animation& a) { removeItem(clipPlayers_, a); }

void AnimationSystem::afterUpdate() {
    const TimeState& t = engine_.time();
    // Snapshots: an event may enable, disable or destroy animators.
    const std::vector<Ref<Animator>> animators = animators_;
    for (const Ref<Animator>& r : animators) {
        Animator* a = r.get();
        // Checked just before each update, since an earlier one in this loop may have disabled or
        // destroyed this entry.
        if (!a || !a->isActiveAndEnabled() || a->gameObject().destroyPending()) continue;
        const float dt =
            a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
        guarded(a, "Animator update", [&] { a->advance(dt); });
    }
    // Copied only now, so a clip player enabled by an animator's event still advances in this
    // frame.
    const std::vector<Ref<Animation>> players = clipPlayers_;
    for (const Ref<Animation>& r : players) {
        Animation* a = r.get();
        if (!a || !a->isActiveAndEnabled() || a->gameObject().destroyPending()) continue;
        guarded(a, "Animation update", [&] { a->advance(t.deltaTime); });
    }
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r.get(); });
    std::erase_if(clipPlayers_, [](const Ref<Animation>& r) { return !r.get(); });
}

}  // namespace vh
