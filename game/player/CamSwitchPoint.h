#pragma once
// A trigger volume that switches its own object off once an object with the
// given tag enters it.
#include <string>

#include "engine/core/Component.h"

namespace vh {
class Collider;
}

class CamSwitchPoint : public vh::Component {
    VH_COMPONENT(CamSwitchPoint)

public:
    std::string m_Tag;  // tag of the objects that switch the volume off

    void describe(vh::Fields& f) override;
    void OnTriggerEnter(vh::Collider& other) override;
};
