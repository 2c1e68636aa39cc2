#pragma once
// A door leaf creaks as it starts to swing, open or shut: whoever moves it,
// the player's hand or Vossa walking through.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DoorCreak : public vh::Component {
    VH_COMPONENT(DoorCreak)

public:
    std::string clip;
    float volume = 1;
    float startSpeed = 15;     // degrees a second that count as swinging
    float restSeconds = 0.4f;  // still this long before the next swing creaks again

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    int creaks() const { return creaks_; }

private:
    vh::Quat last_{1, 0, 0, 0};
    float still_ = 1e9f;
    int creaks_ = 0;
};
