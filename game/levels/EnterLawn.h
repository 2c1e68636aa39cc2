#pragma once
// The passage between the kitchen and the lawn. Its object's name says the way:
// "EnterLawn" takes the player out to the lawn, "EnterHouse" back into the
// kitchen. The screen goes black, the areas swap, the player is put at the
// arrival mark (the first child), and the black fades away in real time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vh {
class Collider;
class Image;
}  // namespace vh

class EnterLawn : public vh::Component {
    VH_COMPONENT(EnterLawn)

public:
    vh::Ref<vh::Image> blackScreen;  // full-screen image
    vh::Ref<vh::GameObject> kitchen, lawn;

    void describe(vh::Fields& f) override;
    void Start() override;
    void OnTriggerEnter(vh::Collider& other) override;

private:
    vh::Routine fadeOut();
    vh::Routine fadeAlpha(float seconds);

    float shownAlpha = 1;  // the black screen's alpha as the scene made it
};
