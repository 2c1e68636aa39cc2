/*
 * Static calls forward to the running engine's application state and throw when there is none.
 * They set values for others to read; quitting, too, just raises a flag.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace vh {

void ApplicationState::openURL(const std::string& url) {
    // Recorded even when no opener is installed.
    opened_.push_back(url);
    if (opener_) opener_(url);
}

void Application::Quit() { Engine::current().app().quit(); }
void Application::OpenURL(const std::string& url) { Engine::current().app().openURL(url); }
void Application::setOrientation(ScreenOrientation o) { Engine::current().app().orientation = o; }
void Application::setCursorLock(CursorLockMode m) { Engine::current().app().cursorLock = m; }
void Application::setCursorVisible(bool v) { Engine::current().app().cursorVisible = v; }

}  // namespace vh
