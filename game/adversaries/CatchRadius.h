#pragma once
// A pursuer's catch radius: a trigger volume that fills a catch bar while the
// player stays inside it and tells the level director the level is lost when
// the bar is full. After a grace countdown of MaxWait seconds each increment is
// one physics step larger than the one before; leaving the radius keeps the
// progress reached.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Collider;
class Image;
}  // namespace vh

class EnterIntoTrigger;

class CatchRadius : public vh::Component {
    VH_COMPONENT(CatchRadius)

public:
    vh::Ref<vh::Image> radiusFill;      // the bar's fill: the catch progress, 0 to 1
    vh::Ref<vh::GameObject> CatchBar;   // the catch bar on screen
    float MaxWait = 5;                  // length of the grace countdown (s)
    std::string Tag = "Player";         // tag of the colliders that are caught
    vh::Ref<EnterIntoTrigger> Trigger;  // the level director
    float catchfactor = 0;              // the growing fill step
    bool catching = false;              // a catch is in progress
    float wait = 0;                     // the grace countdown (s)

    void describe(vh::Fields& f) override;
    void Start() override;
    // The first physics step inside counts as much as every later one.
    void OnTriggerEnter(vh::Collider& other) override { physicsStepInside(other); }
    void OnTriggerStay(vh::Collider& other) override { physicsStepInside(other); }

private:
    void physicsStepInside(vh::Collider& other);
    void advanceCatch(float step);
};
