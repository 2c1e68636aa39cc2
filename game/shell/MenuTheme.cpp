/*
 * Keeps a single music object going across scenes. The static playing_ holds the current copy,
 * Awake retires a later one, and Update compares the active scene's name with playsIn, destroying
 * the object on a mismatch, so an empty list ends the music at once.
 */
#include "game/shell/MenuTheme.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"

VH_REGISTER_COMPONENT(MenuTheme) {}

void MenuTheme::describe(vh::Fields& f) { f.field("playsIn", playsIn); }

// Before the music's own emitter wakes, so a second copy never sounds.
void MenuTheme::Awake() {
    if (playing_ && playing_.get() != this) {
        gameObject().SetActive(false);
        gameObject().engine().Destroy(gameObject());
        return;
    }
    playing_ = this;
}

void MenuTheme::Update() {
    const std::string& scene = gameObject().engine().scenes().activeSceneName();
    if (std::find(playsIn.begin(), playsIn.end(), scene) == playsIn.end())
        gameObject().engine().Destroy(gameObject());
}
