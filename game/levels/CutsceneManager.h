#pragma once
// A camera that flies towards an actor: started on one of its entries, it jumps to
// the entry's start point and, for the given time less half a second, keeps
// turning to the actor while flying forwards; a second later it switches itself off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CutsceneManager : public vh::Component {
    VH_COMPONENT(CutsceneManager)

public:
    // One flight.
    struct Scenes {
        vh::Ref<vh::GameObject> actor;         // looked at during the flight
        vh::Ref<vh::GameObject> initialPoint;  // where the flight starts
    };

    float speed = 0;            // flying speed (units per second)
    std::vector<Scenes> scene;  // the flights

    void describe(vh::Fields& f) override;
    void Update() override;

    void StartCutscene(int quest, float time);  // bound in the scene

    bool flying() const { return started; }
    int entry() const { return questNo; }

private:
    vh::Routine startScene(float time);
    Scenes& entryAt(int index);

    bool started = false;
    int questNo = 0;  // the entry in use
};
