#pragma once
// A value between minValue and maxValue, shown as a bar and dragged by touch.
// Setting it clamps it (and rounds it with wholeNumbers); a change runs the
// "onValueChanged" bindings (a binding without an argument gets the new value)
// and the listeners added in code.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace vh {

class Slider : public Component {
    VH_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<Binding> onValueChanged;

    float value() const;  // always within the range
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;  // 0..1 across the range
    void setNormalizedValue(float t);

    int addListener(std::function<void(float)> listener);
    void removeAllListeners() { listeners_.clear(); }

    void describe(Fields& f) override;

private:
    float clamped(float v) const;
    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace vh
