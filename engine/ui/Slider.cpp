/*
 * Keeps a slider's value in range and announces changes. setNormalizedValue goes through setValue,
 * which notifies the bindings first and the code listeners second; setValueWithoutNotify stores
 * the value silently.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Guard.h"
#include "engine/core/Reflection.h"
#include "engine/ui/BindingCall.h"

namespace vh {

float Slider::clamped(float v) const {
    // The bounds may be given in either order. Rounding comes before the clamp, so the range has
    // the last word: in 0..2.4, a whole-number 2.9 becomes 3 and then 2.4.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, lo, hi);
}

// Scene files write the field directly, so reads clamp too.
float Slider::value() const { return clamped(value_); }

void Slider::setValueWithoutNotify(float v) { value_ = clamped(v); }

void Slider::setValue(float v) {
    const float before = value();
    value_ = clamped(v);
    if (value_ == before) return;
    // A handler may set the slider again, so this call's value and both lists are copied first.
    const float now = value_;
    const std::vector<Binding> bindings = onValueChanged;
    for (Binding b : bindings) {
        const MethodInfo* m = ComponentRegistry::instance().findMethod(b.component, b.method);
        // The value is added only for a method with exactly one parameter, and only to the loop's
        // copy, so the stored binding stays without arguments.
        if (b.args.empty() && m && m->params.size() == 1) {
            BindingArg arg;
            arg.kind = BindingArg::Kind::Float;
            arg.f = now;
            b.args.push_back(arg);
        }
        callBinding(*this, "onValueChanged", b);
    }
    const auto listeners = listeners_;
    for (auto& fn : listeners) guarded(this, "onValueChanged", [&] { fn(now); });
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for a reversed range too: from 10 to 0, value 5 gives -5 / -10 = 0.5.
    return (value() - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

int Slider::addListener(std::function<void(float)> listener) {
    listeners_.push_back(std::move(listener));
    return static_cast<int>(listeners_.size());
}

void Slider::describe(Fields& f) {
    f.field("minValue", minValue);
    f.field("maxValue", maxValue);
    f.field("wholeNumbers", wholeNumbers);
    f.field("value", value_);
    f.field("interactable", interactable);
    f.field("onValueChanged", onValueChanged);
}

VH_REGISTER_COMPONENT(Slider) { c.method("setValue", &Slider::setValue); }

}  // namespace vh
