#pragma once
// SDL's physical keys as the engine's KeyCodes (letters by position, so WASD
// stays WASD on any layout).
#include <SDL_scancode.h>

#include <optional>

#include "engine/input/KeyCode.h"

namespace vh {

std::optional<KeyCode> keyFromScancode(SDL_Scancode scancode);

}  // namespace vh
