#pragma once
// A roadside pick-up point. Driving into it with the player's vehicle takes the
// waiting passenger on board, fades the screen in from black and shows the
// drop-off point; the point then switches itself off. Arriving on foot only
// tells the player to come back with a vehicle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Collider;
class Image;
class Text;
}  // namespace vh

class TakePassenger : public vh::Component {
    VH_COMPONENT(TakePassenger)

public:
    static constexpr float kFadeSeconds = 2;  // the black fades away over this (game time)
    static constexpr int kOnFootLayer = 10;   // the player walking
    static constexpr const char* kVehicleTag = "PlayerCar";
    static constexpr const char* kOnFootMessage = "Come with a bike or Car";

    vh::Ref<vh::GameObject> helpingMale;  // the passenger waiting at the roadside
    vh::Ref<vh::GameObject> male;         // the passenger inside the vehicle (optional)
    vh::Ref<vh::GameObject> particles;    // the pick-up point's marker effect
    vh::Ref<vh::GameObject> endPosition;  // the drop-off point, inactive until pick-up
    vh::Ref<vh::GameObject> startCanvas;  // message panel
    vh::Ref<vh::Text> startText;          // message text on that panel
    vh::Ref<vh::GameObject> BlackPanel;   // full-screen fade panel
    vh::Ref<vh::Image> blackScreen;       // the black image on that panel

    void describe(vh::Fields& f) override;
    void OnTriggerEnter(vh::Collider& other) override;

private:
    void pickUp();
    void fadeIn();
};
