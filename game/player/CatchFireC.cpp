#include "game/player/CatchFireC.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/scene_data/Instantiate.h"

VH_REGISTER_COMPONENT(CatchFireC) { c.method("catchFire", &CatchFireC::catchFire); }

void CatchFireC::describe(vh::Fields& f) {
    f.field("fire", fire);
    f.field("allowFire", allowFire);
}

void CatchFireC::catchFire(vh::GameObject* target) {
    if (!allowFire) return;
    if (!target) throw vh::MissingReference("target");
    if (fire.empty()) throw vh::MissingReference("fire");
    // The copy keeps the template's own rotation and is then attached where it stands.
    vh::GameObject* flames = vh::Instantiate(fire);
    if (!flames) return;  // Instantiate has said why
    flames->transform().setPosition(target->transform().position());
    flames->transform().SetParent(&target->transform(), true);
    allowFire = false;
}
