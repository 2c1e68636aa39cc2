/*
 * Start launches one coroutine that waits out the fixed time and then loads the main menu; nothing
 * here ends the wait early, and opening the link does not touch it.
 */
#include "game/shell/splashscreen.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/monetisation/LinkSettings.h"

VH_REGISTER_COMPONENT(splashscreen) { c.method("moonkite", &splashscreen::moonkite); }

void splashscreen::Start() { StartCoroutine(SplashWait(), "SplashWait"); }

vh::Routine splashscreen::SplashWait() {
    co_await vh::seconds(kSplashSeconds);
    gameObject().engine().scenes().LoadScene("MainMenu");
}

void splashscreen::moonkite() { vh::Application::OpenURL(LinkSettings::standard().moonkite); }
