#pragma once
// Puts the character chosen in the showroom into the level: activates the
// matching one of three player variants with its control set, and points the
// joystick and the chase camera at it. Character 3 plays the first variant with
// the chase camera left on the scene's own target.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Joystick;
}

class inAppPurchaseController : public vh::Component {
    VH_COMPONENT(inAppPurchaseController)

public:
    vh::Ref<vh::GameObject> FirstChoice, SecondChoice, ThirdChoice;    // the player variants
    vh::Ref<vh::GameObject> PlayerCam;                                 // carries the chase camera
    vh::Ref<vh::GameObject> buttonsForFC, buttonsForSC, buttonsForTC;  // each variant's controls
    vh::Ref<vh::Joystick> m_Joystick;                                  // the on-screen joystick

    void describe(vh::Fields& f) override;
    void Awake() override;

    vh::GameObject* getCurrentChoice() const { return CurrentChoice.get(); }

private:
    using Variant = vh::Ref<vh::GameObject>;
    void choose(const Variant& chosen, const Variant& other1, const Variant& other2,
                const Variant& buttons, bool aimCamera);

    vh::Ref<vh::GameObject> CurrentChoice;  // the active variant
};
