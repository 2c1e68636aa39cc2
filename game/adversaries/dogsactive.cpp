/*
 * Chooses which character models and which animal controls are active in the scene. Start switches
 * off both model lists and then turns on the entry of each that matches the selection index. The
 * getters and enableComponents decide between dog and spider by asking which object is active in
 * the hierarchy at that moment, so their answers can change during play. disableComponents works
 * through a delayed coroutine.
 */
#include "game/adversaries/dogsactive.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/common/CharacterChoice.h"
#include "game/kit/BodyAnimationC.h"

VH_REGISTER_COMPONENT(dogsactive) {
    c.method("enableComponents", &dogsactive::enableComponents);
    c.method("disableComponents", &dogsactive::disableComponents);
}

void dogsactive::describe(vh::Fields& f) {
    f.field("models", models);
    f.field("animalModels", animalModels);
    f.field("germanshepherds", germanshepherds);
    f.field("spider", spider);
    f.field("joysticks", joysticks);
    f.field("spider_joystick", spider_joystick);
    f.field("cams", cams);
}

void dogsactive::Start() {
    vh::Time::setTimeScale(1);  // the scene starts unpaused
    for (std::size_t i = 0; i < models.size(); ++i) {
        models[i].require("models entry").SetActive(false);
        // With 3 models and 2 animal models, the third pass logs and returns before showOnly, so
        // the models stay switched off. Extra animal models beyond the length of models are not
        // switched off by this loop.
        if (i >= animalModels.size()) {
            vh::Log::write("dogsactive on " + gameObject().name + ": animalModels has " +
                           std::to_string(animalModels.size()) + " entries, fewer than the " +
                           std::to_string(models.size()) + " models");
            return;
        }
        animalModels[i].require("animalModels entry").SetActive(false);
    }
    showOnly(models, "models", CharacterChoice::count);
    showOnly(animalModels, "animalModels", CharacterChoice::count);
}

// Just activates one entry and relies on Start having switched the others off. An index outside
// the list is logged and leaves everything hidden instead of throwing.
void dogsactive::showOnly(std::vector<vh::Ref<vh::GameObject>>& list, const char* what, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        vh::Log::write("dogsactive on " + gameObject().name + ": no " + what +
                       " entry for selection " + std::to_string(index));
        return;
    }
    list[static_cast<std::size_t>(index)].require(what).SetActive(true);
}

bool dogsactive::dogInPlay() const {
    // Both references must be set; getActivePlayer checks that first. With neither animal active,
    // or with both, the answer is the dog.
    return germanshepherds->activeInHierarchy() || !spider->activeInHierarchy();
}

vh::GameObject* dogsactive::getActivePlayer() const {
    if (!germanshepherds || !spider) return nullptr;
    return dogInPlay() ? germanshepherds.get() : spider.get();
}

vh::GameObject* dogsactive::getActiveJoystick() const {
    return dogInPlay() ? joysticks.get() : spider_joystick.get();
}

vh::GameObject* dogsactive::getActiveCamera() const { return cams.get(); }

// Unlike dogInPlay, this has no default: when neither animal is active, no joystick is switched
// on.
void dogsactive::enableComponents() {
    if (germanshepherds->activeInHierarchy())
        joysticks->SetActive(true);
    else if (spider->activeInHierarchy())
        spider_joystick->SetActive(true);
}

void dogsactive::disableComponents() { StartCoroutine(disable(), "disable"); }

vh::Routine dogsactive::disable() {
    co_await vh::seconds(kDisableDelay);
    // Both joysticks go off whichever animal is in play, so both must be assigned.
    joysticks.require("joysticks").SetActive(false);
    spider_joystick.require("spider_joystick").SetActive(false);
    // The dog would otherwise keep running on the spot once its joystick is gone.
    if (BodyAnimationC* body =
            germanshepherds.require("germanshepherds").GetComponent<BodyAnimationC>())
        body->animator.require("BodyAnimationC.animator").SetBool("run", false);
}
