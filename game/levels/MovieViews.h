#pragma once
// The story's view button, after the movie maker has pointed a chase camera at the
// form on screen: each press shows the next of that camera's fixed viewpoints, and
// the press after the last gives the story camera back. A view ends with the shot
// that shows its form.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MovieMaker;
namespace Utiltiy {
class VehicleCamera;
}

class MovieViews : public vh::Component {
    VH_COMPONENT(MovieViews)

public:
    void Start() override;
    void Update() override;

    void NextView();  // bound to the view button, after MovieMaker.SwitchCam

private:
    vh::GameObject* formOnScreen() const;
    void show(Utiltiy::VehicleCamera* camera, int view);

    vh::Ref<MovieMaker> maker_;
    vh::Ref<Utiltiy::VehicleCamera> shown_;  // the chase camera drawing a view
    vh::Ref<vh::GameObject> form_;           // what that view looks at
};
