#pragma once
// The free mode's home pop-up: the chosen player model goes to sleep, and the two
// companions are called to follow or sent away together.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class HomePopUp : public vh::Component {
    VH_COMPONENT(HomePopUp)

public:
    std::vector<vh::Ref<vh::GameObject>> playerList =
        std::vector<vh::Ref<vh::GameObject>>(3);  // the selectable player models
    vh::Ref<vh::GameObject> Mate, Child;          // the companions (the kit's companion AI)
    vh::Ref<vh::GameObject> leaveCallButton;      // its first Text is the label

    void describe(vh::Fields& f) override;
    void Update() override;

    void SleepWakeUp();    // bound to the sleep button
    void LeaveCallMate();  // bound to the leave / call button

    vh::GameObject* chosenPlayer() const { return player.get(); }

private:
    vh::Ref<vh::GameObject> player;  // the chosen model
    bool startFlow = true;           // the model is still to be picked (first frame)
};
