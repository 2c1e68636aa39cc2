/*
 * Hides every model first and then shows the one at the chosen index, so exactly one entry is
 * switched on whatever the scene had active.
 */
#include "game/player/PlayerDeathModel.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "game/common/CharacterChoice.h"

VH_REGISTER_COMPONENT(PlayerDeathModel) {}

void PlayerDeathModel::describe(vh::Fields& f) { f.field("models", models); }

void PlayerDeathModel::Start() {
    for (const vh::Ref<vh::GameObject>& model : models) model->SetActive(false);
    const int chosen = CharacterChoice::count;
    // An index outside the list throws after the hiding, which leaves all models hidden.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= models.size())
        throw vh::MissingReference("models[" + std::to_string(chosen) + "]");
    models[static_cast<std::size_t>(chosen)]->SetActive(true);
}
