/*
 * Brings the game up in two steps, start and then launch, each giving false with a text in error
 * when it fails. The scene can load only after start has pointed the libraries at the content
 * folder.
 */
#include "app/GameSession.h"

#include "engine/core/ContentDir.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene_data/ContentLibrary.h"
#include "engine/scene_data/SceneFiles.h"

namespace vh::app {

bool GameSession::start(std::string& error) {
    if (settings_.seed) Random::seed(*settings_.seed);
    // Every library reads its files from the one content folder.
    ContentDir::set(settings_.contentDir);
    LoadError e;
    auto& content = engine_.system<ContentLibrary>();
    if (!content.open(settings_.contentDir, e) || !content.checkAll(e)) {
        error = e.message();
        return false;
    }
    // Reached only when the content has passed its checks, so a start that fails on content never
    // opens the store.
    if (!settings_.dataDir.empty()) engine_.system<Preferences>().open(settings_.dataDir);
    return true;
}

bool GameSession::launch(std::string& error) {
    const auto& order = engine_.scenes().buildOrder();
    if (order.empty()) {
        error = "the build order is empty";
        return false;
    }
    return loadScene(order.front(), error);
}

bool GameSession::loadScene(const std::string& name, std::string& error) {
    // Tested first so that an unknown name gets its own message and no load is tried.
    if (engine_.scenes().buildIndexOf(name) < 0) {
        error = "scene \"" + name + "\" is not in the build order";
        return false;
    }
    // A bad file is reported here, whole, rather than logged.
    return engine_.scenes().loadNow(engine_, name, error);
}

}  // namespace vh::app
