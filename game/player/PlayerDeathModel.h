#pragma once
// Shows the model of the character chosen on the selection screen, and hides
// the others, when it first runs.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerDeathModel : public vh::Component {
    VH_COMPONENT(PlayerDeathModel)

public:
    std::vector<vh::Ref<vh::GameObject>> models;  // one per selectable character

    void describe(vh::Fields& f) override;
    void Start() override;
};
