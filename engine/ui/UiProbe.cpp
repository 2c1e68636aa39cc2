/*
 * Finds widgets by name or path and reads or presses them. Every query goes through find and then
 * looks for the component it needs; a missing object or component gives an empty optional, or for
 * press a reason, instead of a failure.
 */
#include "engine/ui/UiProbe.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace vh {

GameObject* UiProbe::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    // Without a slash the length is npos, so substr takes the whole path as the first name.
    const std::string_view first = path.substr(0, slash);
    GameObject* start = nullptr;
    for (GameObject* root : engine_.roots())
        if (root->name == first) {
            start = root;
            break;
        }
    // Root objects are tried first, so a root wins over a nested object of the same name.
    if (!start) start = engine_.find(first, true);
    if (!start || slash == std::string_view::npos) return start;
    // For "Canvas/Panel/Play" the start is Canvas, and "Panel/Play" is looked up below it.
    Transform* t = start->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

UiProbe::PressResult UiProbe::press(std::string_view path) const {
    GameObject* g = find(path);
    if (!g) return {false, "no object " + std::string(path)};
    Button* b = g->GetComponent<Button>();
    if (!b) return {false, g->name + " has no Button"};
    // The button is asked beforehand so that the caller learns the reason; press() itself only
    // yields a bool.
    if (std::string why = b->whyNotPressable(); !why.empty()) return {false, why};
    return {b->press(), {}};
}

std::optional<std::string> UiProbe::text(std::string_view path) const {
    GameObject* g = find(path);
    Text* t = g ? g->GetComponent<Text>() : nullptr;
    if (!t) return std::nullopt;
    return t->text;
}

std::optional<float> UiProbe::fillAmount(std::string_view path) const {
    GameObject* g = find(path);
    Image* i = g ? g->GetComponent<Image>() : nullptr;
    if (!i) return std::nullopt;
    // Uses the getter, so the result is clamped to 0..1 even if a scene file stored something
    // else.
    return i->fillAmount();
}

std::optional<std::string> UiProbe::sprite(std::string_view path) const {
    GameObject* g = find(path);
    Image* i = g ? g->GetComponent<Image>() : nullptr;
    if (!i) return std::nullopt;
    return i->sprite;
}

std::optional<bool> UiProbe::interactable(std::string_view path) const {
    GameObject* g = find(path);
    if (!g) return std::nullopt;
    // On an object with both components the Button's flag is the one reported.
    if (Button* b = g->GetComponent<Button>()) return b->interactable;
    if (Slider* s = g->GetComponent<Slider>()) return s->interactable;
    return std::nullopt;
}

std::optional<float> UiProbe::sliderValue(std::string_view path) const {
    GameObject* g = find(path);
    Slider* s = g ? g->GetComponent<Slider>() : nullptr;
    if (!s) return std::nullopt;
    return s->value();
}

}  // namespace vh
