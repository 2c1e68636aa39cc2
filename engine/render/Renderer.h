#pragma once
// What every drawn component shares: visible while enabled on an active object,
// a shared material by name, shadow flags.
#include <string>

#include "engine/core/Component.h"

namespace vh {

struct Material;

class Renderer : public Component {
public:
    std::string material;  // name in the MaterialLibrary; empty: none
    bool castShadows = true;
    bool receiveShadows = true;

    void describe(Fields& f) override;

    bool isVisible() const { return isActiveAndEnabled(); }
    // The named material of this engine, null when unset or unknown (logged once per name).
    Material* sharedMaterial() const;
    void setMaterial(const std::string& name) { material = name; }
};

}  // namespace vh
