#pragma once
// The animal scenes' selector: shows the model of the chosen character, knows
// which controllable animal (the dog or the spider) is in play, hands out that
// animal's joystick and camera, and switches the joysticks off at the end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class dogsactive : public vh::Component {
    VH_COMPONENT(dogsactive)

public:
    std::vector<vh::Ref<vh::GameObject>> models;        // one per selection index
    std::vector<vh::Ref<vh::GameObject>> animalModels;  // one per selection index, >= models
    vh::Ref<vh::GameObject> germanshepherds;            // the controllable dog
    vh::Ref<vh::GameObject> spider;                     // the controllable spider
    vh::Ref<vh::GameObject> joysticks;                  // the dog's on-screen joystick
    vh::Ref<vh::GameObject> spider_joystick;
    vh::Ref<vh::GameObject> cams;  // the animal camera

    static constexpr float kDisableDelay = 0.5f;  // s before the joysticks go off

    void describe(vh::Fields& f) override;
    void Start() override;

    // Null when either animal is unset; the dog wins unless only the spider is active.
    vh::GameObject* getActivePlayer() const;
    vh::GameObject* getActiveJoystick() const;
    vh::GameObject* getActiveCamera() const;
    void enableComponents();
    void disableComponents();

private:
    vh::Routine disable();
    bool dogInPlay() const;
    void showOnly(std::vector<vh::Ref<vh::GameObject>>& list, const char* what, int index);
};
