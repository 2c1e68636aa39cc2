/*
 * One coroutine drives the whole screen: it reads the scene name, begins the load and copies its
 * progress to the bar until the load is done. The two meet at one switch, allowSceneActivation,
 * which stays false until the full bar has had its time.
 */
#include "game/shell/loadingscene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "game/common/ProgressKeys.h"

VH_REGISTER_COMPONENT(loadingscene) {}

namespace {
// An async load holds here until its activation is allowed.
constexpr float kHeldProgress = 0.9f;
constexpr double kFullBarSeconds = 1.0;
}  // namespace

void loadingscene::describe(vh::Fields& f) {
    f.field("loadObj", loadObj);
    f.field("loadingBarFiller", loadingBarFiller);
    f.field("levelName", levelName);
}

void loadingscene::Start() { StartCoroutine(LoadAsyncScene(), "LoadAsyncScene"); }

vh::Routine loadingscene::LoadAsyncScene() {
    // Without a stored name, MainScene is opened.
    levelName = vh::Prefs::GetString(keys::Scene, "MainScene");
    vh::Log::write("Loading Scene: " + levelName);
    std::shared_ptr<vh::AsyncOperation> load =
        gameObject().engine().scenes().LoadSceneAsync(levelName);
    // Must come before the first co_await, or a quick load could replace this screen before the
    // bar is full.
    load->allowSceneActivation = false;
    while (true) {
        if (load->isDone()) {
            loadObj->SetActive(false);
            co_return;
        }
        // Progress stops at 0.9 while held, so it is scaled to the full bar: 0.45 gives 0.5.
        loadingBarFiller->setFillAmount(vh::vmath::clamp01(load->progress() / kHeldProgress));
        if (load->progress() >= kHeldProgress) {
            loadingBarFiller->setFillAmount(1);
            co_await vh::seconds(kFullBarSeconds);
            load->allowSceneActivation = true;
        }
        co_await vh::next_frame();
    }
}
