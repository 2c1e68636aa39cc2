#pragma once
// An interaction volume of a level. When the player walks in, it tells the
// player's item handler what is on offer here (an item, a put-down place, a fire,
// a push place) and shows the matching button, or, as a plain trigger, reports
// straight to the level director above it. Its first child is the stand marker:
// where the player stands, the item goes down or the spray aims.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Button;
}
class EnterIntoTrigger;
class PlayerMovementListener;

class pickItem : public vh::Component {
    VH_COMPONENT(pickItem)

public:
    vh::Ref<vh::GameObject> item;             // offered for pick-up
    std::vector<vh::Ref<vh::Button>> pickup;  // [0]: the pick-up button shown
    std::vector<vh::Ref<vh::Button>> push;    // [0]: the push button shown
    int m_Animation = 0;                      // 1 "knock", 2 "pick", else none
    // What this volume is; the first set flag in this order decides.
    bool pickupItem = false;
    bool placeItem = false;
    bool throwParticles = false;
    bool PlayAnimation = false;    // a push place (wall button or bully)
    bool Trigger = false;          // reports to the director only
    bool requirePosition = false;  // a pick-up also announces its stand pose

    void describe(vh::Fields& f) override;
    void OnTriggerEnter(vh::Collider& other) override;

private:
    vh::GameObject& standMarker() const;
    static void show(const std::vector<vh::Ref<vh::Button>>& buttons, const char* what);

    vh::Ref<PlayerMovementListener> listener;  // the handler of the player that entered
    vh::Ref<EnterIntoTrigger> trigger;         // the director above this volume
};
