/*
 * Reacts to tagged trigger zones by switching one camera on and the other off.
 */
#include "game/player/camareonoff.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"

VH_REGISTER_COMPONENT(camareonoff) {}

void camareonoff::describe(vh::Fields& f) {
    f.field("cam1", cam1);
    f.field("cam2", cam2);
}

void camareonoff::OnTriggerEnter(vh::Collider& other) {
    if (other.CompareTag("cameon")) {
        // The incoming camera goes on before the other goes off, so there is no moment with both
        // off; other tags change nothing.
        cam1->SetActive(true);
        cam2->SetActive(false);
    } else if (other.CompareTag("cameoff")) {
        cam2->SetActive(true);
        cam1->SetActive(false);
    }
}
