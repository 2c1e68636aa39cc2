/*
 * Compares the tag of each entering collider with m_Tag and, on a match, deactivates the whole
 * object, not just this component.
 */
#include "game/player/CamSwitchPoint.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

VH_REGISTER_COMPONENT(CamSwitchPoint) {}

void CamSwitchPoint::describe(vh::Fields& f) { f.field("m_Tag", m_Tag); }

void CamSwitchPoint::OnTriggerEnter(vh::Collider& other) {
    if (other.CompareTag(m_Tag)) gameObject().SetActive(false);
}
