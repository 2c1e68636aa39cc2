/*
 * Lists the visible widgets in drawing order, turns touches into presses, clicks and slider drags,
 * and runs the OnGUI pass. widgets() builds a fresh list on each call and pick searches it from
 * the back, so what is drawn last is hit first. beforeUpdate keeps one Press per finger in
 * presses_, from the touch that hits a widget until release. endOfFrame runs the GUI pass, which
 * refills the draw list from a cached list of drawers.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GuiDrawer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace vh {
namespace {

template <class T>
T* enabledOn(const GameObject& g) {
    T* c = g.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

struct CanvasTree {
    const GameObject* root;
    int sortOrder;
};

// Collects the outermost canvas on each branch. A disabled one also ends the search, so canvases
// nested inside it stay hidden too.
void findCanvases(const GameObject& g, std::vector<CanvasTree>& out) {
    if (!g.activeInHierarchy() || g.destroyPending()) return;
    if (Canvas* c = g.GetComponent<Canvas>()) {
        if (c->enabled()) out.push_back({&g, c->sortOrder});
        return;  // canvases nested inside draw with their parent
    }
    for (Transform* child : g.transform().children()) findCanvases(child->gameObject(), out);
}

// Adds a parent before its children, which puts children on top. Nested canvases use the outer
// canvas's sort order, and a disabled one hides its whole subtree. Objects without a UIRect add no
// widget, but their children are still visited.
void collect(const GameObject& g, int sortOrder, Vec2 screen, std::vector<UiWidget>& out) {
    if (!g.activeInHierarchy() || g.destroyPending()) return;
    if (Canvas* c = g.GetComponent<Canvas>(); c && !c->enabled()) return;
    if (UIRect* r = g.GetComponent<UIRect>()) {
        UiWidget w;
        w.object = const_cast<GameObject*>(&g);
        w.rect = r->screenRect(screen);
        w.canvasSortOrder = sortOrder;
        w.image = enabledOn<Image>(g);
        w.text = enabledOn<Text>(g);
        w.button = enabledOn<Button>(g);
        w.slider = enabledOn<Slider>(g);
        out.push_back(w);
    }
    for (Transform* child : g.transform().children())
        collect(child->gameObject(), sortOrder, screen, out);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}

void UiSystem::setScreenSize(Vec2 size) {
    // An unusable size, zero, negative, NaN or infinite, leaves the previous one in place.
    if (size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y))
        screenSize_ = size;
}

std::vector<UiWidget> UiSystem::widgets() const {
    std::vector<CanvasTree> canvases;
    for (GameObject* root : engine_.roots()) findCanvases(*root, canvases);
    // Stable, so canvases with equal sort orders keep the order in which they were found.
    std::stable_sort(
        canvases.begin(), canvases.end(),
        [](const CanvasTree& a, const CanvasTree& b) { return a.sortOrder < b.sortOrder; });
    std::vector<UiWidget> out;
    for (const CanvasTree& c : canvases) collect(*c.root, c.sortOrder, screenSize_, out);
    return out;
}

GameObject* UiSystem::pick(Vec2 point) const {
    const std::vector<UiWidget> all = widgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // A widget needs an enabled image or text with raycastTarget set to catch touches;
        // otherwise the search goes on to what lies below.
        const bool catches =
            (it->image && it->image->raycastTarget) || (it->text && it->text->raycastTarget);
        if (catches && it->rect.contains(point)) return it->object;
    }
    return nullptr;
}

void UiSystem::dragSlider(Slider& slider, Vec2 point) const {
    if (!slider.interactable) return;
    UIRect* r = slider.gameObject().GetComponent<UIRect>();
    if (!r) return;
    const ScreenRect rect = r->screenRect(screenSize_);
    if (rect.width <= 0) return;
    // For a bar 200 pixels wide starting at x = 100, a finger at 150 gives 0.25. Positions beyond
    // the ends are clamped by the slider.
    slider.setNormalizedValue((point.x - rect.x) / rect.width);
}

void UiSystem::release(Press& p, bool click, Vec2 point) {
    // pointerUp runs even without a click, so every pointerDown gets its counterpart while the
    // component lives. It runs before the pick, which therefore sees any change the handler made
    // to the widgets.
    if (PointerEvents* e = p.events.get()) guarded(e, "pointerUp", [&] { e->pointerUp(); });
    Button* b = p.button.get();
    if (!click || !b) return;
    GameObject* under = pick(point);
    // The finger must come up over the same button or something inside it; sliding off before
    // lifting cancels the click.
    if (under && under->GetComponentInParent<Button>() == b) b->press();
}

void UiSystem::beforeUpdate() {
    if (!pointerInput_) return;
    const std::vector<Touch> touches = engine_.system<InputSystem>().touches();
    for (const Touch& t : touches) {
        auto it = std::find_if(presses_.begin(), presses_.end(),
                               [&](const Press& p) { return p.fingerId == t.fingerId; });
        if (t.phase == TouchPhase::Began && it == presses_.end()) {
            GameObject* hit = pick(t.position);
            if (!hit) continue;
            Press p;
            p.fingerId = t.fingerId;
            // The parents are searched as well, so touching a label or icon inside a button
            // presses that button.
            p.button = hit->GetComponentInParent<Button>();
            p.events = hit->GetComponentInParent<PointerEvents>();
            p.slider = hit->GetComponentInParent<Slider>();
            if (PointerEvents* e = p.events.get())
                guarded(e, "pointerDown", [&] { e->pointerDown(); });
            if (Slider* s = p.slider.get()) dragSlider(*s, t.position);
            presses_.push_back(p);
            continue;
        }
        if (it == presses_.end()) continue;
        if (t.phase == TouchPhase::Moved)
            if (Slider* s = it->slider.get()) dragSlider(*s, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // The press is copied and erased before any handler runs, so handlers never see a
            // finished press still listed and the erased iterator is not used again.
            Press p = *it;
            presses_.erase(it);
            release(p, t.phase == TouchPhase::Ended, t.position);
        }
    }
    // A finger that vanished without an end (input reset) releases without a click.
    for (std::size_t i = 0; i < presses_.size();) {
        const int id = presses_[i].fingerId;
        const bool present = std::any_of(touches.begin(), touches.end(),
                                         [&](const Touch& t) { return t.fingerId == id; });
        if (present) {
            ++i;
            continue;
        }
        // The index stays put after the erase, because the next press has moved into this place.
        Press p = presses_[i];
        presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
        release(p, false, Vec2(0));
    }
}

// Scans all components for drawers and notes the structure version, so the scan is repeated only
// after that version changes.
void UiSystem::findGuiDrawers() {
    drawers_.clear();
    for (const auto& o : engine_.objects())
        for (const auto& c : o->components())
            if (auto* drawer = dynamic_cast<GuiDrawer*>(c.get()))
                drawers_.push_back({o.get(), c.get(), drawer});
    drawersVersion_ = engine_.structureVersion();
}

void UiSystem::runGuiPass() {
    drawList_.clear();
    // Resets the shared tint, so a colour left by the last drawer of one pass does not leak into
    // the next.
    GUI::color = Color{1, 1, 1, 1};
    if (drawersVersion_ != engine_.structureVersion()) findGuiDrawers();
    // Objects a drawer creates wait for the next pass; none is freed before the frame ends.
    const GameObject* skipped = nullptr;  // an object switched off by one of its own drawers
    for (const Drawer& d : drawers_) {
        GameObject* o = d.object;
        // The comparison with skipped matters when an object is switched off and on again during
        // the pass: its remaining drawers, which follow directly in the list, still sit out.
        if (o == skipped || !o->activeInHierarchy() || o->destroyPending()) continue;
        Component* c = d.component;
        if (!c->enabled() || !c->started()) continue;
        drawList_.setSource(o);
        guarded(c, "OnGUI", [&] { d.drawer->OnGUI(); });
        if (!o->activeInHierarchy()) skipped = o;
    }
    drawList_.setSource(nullptr);
}

void UiSystem::endOfFrame() { runGuiPass(); }

}  // namespace vh
