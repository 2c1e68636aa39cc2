#include "game/player/LockMouseC.h"

#include "engine/core/Application.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(LockMouseC) {}

void LockMouseC::Start() { vh::Application::setCursorLock(vh::CursorLockMode::Locked); }
