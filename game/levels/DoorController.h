#pragma once
// A door opened from an on-screen button: the player walking up shows the button,
// pressing it plays the player's button push and opens the door. Enemies open it
// by walking into it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
class Collider;
}  // namespace vh

class DoorController : public vh::Component {
    VH_COMPONENT(DoorController)

public:
    vh::Ref<vh::GameObject> OpenButton;  // the on-screen open button
    vh::Ref<vh::GameObject> Player;      // the player, whose animator plays the push
    vh::Ref<vh::GameObject> particles;   // switched off on opening; may be empty

    void describe(vh::Fields& f) override;
    void Start() override;
    void OnTriggerEnter(vh::Collider& other) override;
    void OnTriggerExit(vh::Collider& other) override;

    void OpenDoor();  // bound to the open button

private:
    vh::Ref<vh::Animator> animator;  // the door's, found on the first run
};
