#include "game/levels/FreeModeContent.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "game/common/ProgressKeys.h"

VH_REGISTER_COMPONENT(FreeModeContent) {}

void FreeModeContent::describe(vh::Fields& f) { f.field("items", items); }

bool FreeModeContent::freeMode() { return vh::Prefs::GetInt(keys::FreeMode) == 1; }

// In Awake, so that the content is on before anything in the scene first runs
// and looks for it.
void FreeModeContent::Awake() {
    const bool on = freeMode();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].require(("items[" + std::to_string(i) + "]").c_str()).SetActive(on);
}
