/*
 * Picks one of three material names by gameplay::count, the static choice that outlives the
 * showroom, and hands it to the Renderer on this object. Other values return before the Renderer
 * is looked up, so it is required only for choices 0 to 2.
 */
#include "game/shell/InAppSinglePlayerController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/render/Renderer.h"
#include "game/shell/gameplay.h"

VH_REGISTER_COMPONENT(InAppSinglePlayerController) {}

void InAppSinglePlayerController::describe(vh::Fields& f) {
    f.field("firstChoice", firstChoice);
    f.field("SecondChoice", SecondChoice);
    f.field("ThirdChoice", ThirdChoice);
}

void InAppSinglePlayerController::Start() {
    const std::string* chosen = nullptr;
    switch (gameplay::count) {
        case 0:
            chosen = &firstChoice;
            break;
        case 1:
            chosen = &SecondChoice;
            break;
        case 2:
            chosen = &ThirdChoice;
            break;
        default:
            return;
    }
    // chosen cannot be null here, because the default case has already returned.
    vh::Ref<vh::Renderer>(GetComponent<vh::Renderer>()).require("Renderer").setMaterial(*chosen);
}
