#pragma once
// Handlers for a finger going down on a widget and coming up again (hold-to-act
// buttons such as the attack button), bound like a Button's onClick.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace vh {

class PointerEvents : public Component {
    VH_COMPONENT(PointerEvents)
public:
    std::vector<Binding> onPointerDown;
    std::vector<Binding> onPointerUp;

    // Run the bindings in order; nothing while disabled or inactive.
    void pointerDown();
    void pointerUp();

    void describe(Fields& f) override;
};

}  // namespace vh
