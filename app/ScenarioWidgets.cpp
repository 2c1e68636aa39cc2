// Pressing buttons and reading widgets: Button, Text and Image on the object.
#include <cmath>

#include "app/ScenarioRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace vh::app {

// The expectations write `found` before they compare, so it is filled on success too and explains
// a failure only when the result is false. A missing object or component fails the step as well.
bool ScenarioRunner::widget(const Command& c, std::string& found) {
    GameObject* o = object(c.path, found);
    if (!o) return false;
    switch (c.op) {
        case Op::Press: {
            Button* b = o->GetComponent<Button>();
            if (!b) {
                found = o->name + " has no Button";
                return false;
            }
            // An empty answer means the button can be pressed; otherwise the reason becomes the
            // step's failure and press() is not reached.
            if (std::string why = b->whyNotPressable(); !why.empty()) {
                found = why;
                return false;
            }
            b->press();
            return true;
        }
        case Op::ExpectText: {
            Text* t = o->GetComponent<Text>();
            if (!t) {
                found = o->name + " has no Text";
                return false;
            }
            found = "found \"" + t->text + "\"";
            // The match is exact, case and spaces included.
            return t->text == c.value.s;
        }
        case Op::ExpectInteractable: {
            // A Button decides alone: on an object that has both, the Slider is not looked at.
            // Only the flag is read here, whereas Press goes by whyNotPressable().
            if (Button* b = o->GetComponent<Button>()) {
                found = o->name + "'s Button is not interactable";
                return b->interactable;
            }
            if (Slider* s = o->GetComponent<Slider>()) {
                found = o->name + "'s Slider is not interactable";
                return s->interactable;
            }
            found = o->name + " has no Button or Slider";
            return false;
        }
        case Op::ExpectFill: {
            Image* i = o->GetComponent<Image>();
            if (!i) {
                found = o->name + " has no Image";
                return false;
            }
            found = "the fill amount is " + std::to_string(i->fillAmount());
            // The tolerance absorbs rounding: a fill of 0.3333 passes for an expected 0.333
            // (0.0003 off), while 0.335 does not (0.002 off).
            return std::fabs(i->fillAmount() - c.number) <= 0.001;
        }
        case Op::ExpectSprite: {
            Image* i = o->GetComponent<Image>();
            if (!i) {
                found = o->name + " has no Image";
                return false;
            }
            found = "found \"" + i->sprite + "\"";
            return i->sprite == c.value.s;
        }
        // An op without a case here fails the step instead of passing unnoticed.
        default:
            found = "not a widget command";
            return false;
    }
}

}  // namespace vh::app
