#pragma once
// The bully of level 9 who runs off to his escape point when his companion is
// pushed, and must be caught before he gets there. Standing next to him offers
// the push button of the character chosen on the selection screen.
#include <vector>

#include "engine/core/Ref.h"
#include "game/player/Runaway.h"

namespace vh {
class Animator;
class NavMeshAgent;
}  // namespace vh

class bully2 : public Runaway {
    VH_COMPONENT(bully2)

public:
    vh::Ref<vh::GameObject> Target;              // his escape point
    std::vector<vh::Ref<vh::GameObject>> Push2;  // one push button per selection index
    bool running = false;

    static constexpr float kGotAwayDistance = 5;  // units from Target at which he stops

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(vh::Collider& other) override;
    void OnTriggerExit(vh::Collider& other) override;

    void RunAway() override;
    void gotCought();

private:
    vh::GameObject& pushButton();

    vh::Ref<vh::Animator> anim_;
    vh::Ref<vh::NavMeshAgent> agent_;
};
