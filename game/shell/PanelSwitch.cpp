/*
 * Exposes Show and Hide by name; each sets the active state of the object carrying the component.
 */
#include "game/shell/PanelSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(PanelSwitch) {
    c.method("Show", &PanelSwitch::Show);
    c.method("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() { gameObject().SetActive(true); }

void PanelSwitch::Hide() { gameObject().SetActive(false); }
