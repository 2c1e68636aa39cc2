/*
 * Asks for the UiSystem only when an engine is current, so a drawer can also be constructed
 * without one.
 */
#include "engine/ui/GuiDrawer.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace vh {

GuiDrawer::GuiDrawer() {
    if (Engine* e = Engine::currentOrNull()) e->system<UiSystem>();
}

}  // namespace vh
