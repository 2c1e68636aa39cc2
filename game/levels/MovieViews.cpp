/*
 * Steps through the viewpoints of the chase camera that MovieMaker last set, switching that
 * camera's lens on for a view and off after the last one. NextView works out the form on screen
 * and the next view number, and show applies it; Update calls show with no camera once the viewed
 * form goes inactive. The shared state is shown_, which is set only while a view is being drawn.
 */
#include "game/levels/MovieViews.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "game/levels/MovieMaker.h"
#include "game/player/VehicleCamera.h"

VH_REGISTER_COMPONENT(MovieViews) { c.method("NextView", &MovieViews::NextView); }

void MovieViews::Start() { maker_ = GetComponent<MovieMaker>(); }

void MovieViews::Update() {
    if (shown_ && (!form_ || !form_->activeInHierarchy())) show(nullptr, 0);
}

// The same order the movie maker picks its viewpoints in.
vh::GameObject* MovieViews::formOnScreen() const {
    const MovieMaker& maker = maker_.require("MovieMaker beside the views");
    if (maker.Human.require("MovieMaker.Human").activeInHierarchy()) return maker.Human.get();
    if (maker.Transformed.require("MovieMaker.Transformed").activeInHierarchy())
        return maker.Transformed.get();
    // A vehicle's form is its parent object, so Update later watches the parent rather than the
    // vehicle.
    vh::Transform* carrier = maker.Vehicle.require("MovieMaker.Vehicle").transform().parent();
    if (carrier && carrier->gameObject().activeInHierarchy()) return &carrier->gameObject();
    return nullptr;
}

void MovieViews::NextView() {
    vh::GameObject* form = formOnScreen();
    if (!form) {
        show(nullptr, 0);
        return;
    }
    auto* camera = dynamic_cast<Utiltiy::VehicleCamera*>(maker_->focusCamera());
    if (!camera) throw vh::MissingReference("MovieMaker's chase camera");
    // Views count from 1 and 0 means off: with three viewpoints the presses give 1, 2, 3, then 4
    // wraps to 0. A camera that is not the one showing starts at 1, whatever its Switch holds.
    int view = (camera == shown_.get() ? camera->Switch : 0) + 1;
    if (view > static_cast<int>(camera->cameraSwitchView.size())) view = 0;
    form_ = form;
    show(camera, view);
}

void MovieViews::show(Utiltiy::VehicleCamera* camera, int view) {
    // Leaving one chase camera for another, or for none, resets the old one first so that two
    // lenses are not left on.
    if (Utiltiy::VehicleCamera* before = shown_.get(); before && before != camera) {
        before->Switch = 0;
        if (auto* lens = before->GetComponent<vh::Camera>()) lens->setEnabled(false);
    }
    shown_ = view > 0 ? camera : nullptr;
    if (!camera) return;
    camera->Switch = view;
    vh::Camera* lens = camera->GetComponent<vh::Camera>();
    if (!lens) throw vh::MissingReference("Camera on " + camera->gameObject().name);
    lens->setEnabled(view > 0);
}
