/*
 * Turns game time into a cursor lock: each callback only says whether the cursor should be held,
 * and hold passes real changes on to the application.
 */
#include "game/player/LockMouseC.h"

#include "engine/core/Application.h"
#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

VH_REGISTER_COMPONENT(LockMouseC) {}

void LockMouseC::describe(vh::Fields& f) { f.field("locked", locked); }

void LockMouseC::Start() { hold(true); }

// Stopped game time means a window or panel waits for a click.
void LockMouseC::Update() { hold(vh::Time::timeScale() > 0); }

void LockMouseC::OnDisable() { hold(false); }

void LockMouseC::OnDestroy() { hold(false); }

void LockMouseC::hold(bool on) {
    // Update asks every frame, and OnDestroy may follow OnDisable; repeats stop here.
    if (on == locked) return;
    locked = on;
    vh::Application::setCursorLock(on ? vh::CursorLockMode::Locked : vh::CursorLockMode::None);
}
