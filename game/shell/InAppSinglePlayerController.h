#pragma once
// Paints a player model of the level scene in the material of the character
// chosen in the showroom (characters 0-2; any other choice keeps the model's own).
#include <string>

#include "engine/core/Component.h"

class InAppSinglePlayerController : public vh::Component {
    VH_COMPONENT(InAppSinglePlayerController)

public:
    std::string firstChoice;   // material of character 0
    std::string SecondChoice;  // of character 1
    std::string ThirdChoice;   // of character 2

    void describe(vh::Fields& f) override;
    void Start() override;
};
