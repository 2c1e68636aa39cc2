#pragma once
// Lets a button's bindings show or hide a panel of the scene: the panel carries
// this component and the buttons call PanelSwitch.Show / PanelSwitch.Hide on it.
// The screens' own handlers leave these panels (rate-us, hints, mode screen) to
// the scene, so they need a bindable way to switch an object.
#include "engine/core/Component.h"

class PanelSwitch : public vh::Component {
    VH_COMPONENT(PanelSwitch)

public:
    void Show();
    void Hide();
};
