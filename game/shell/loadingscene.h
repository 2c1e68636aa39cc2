#pragma once
// The loading screen: opens the scene the store names under "Scene" and fills a
// bar while it prepares. The new scene is held back a second at the end so the
// full bar is seen before it replaces this one.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vh {
class Image;
}

class loadingscene : public vh::Component {
    VH_COMPONENT(loadingscene)

public:
    vh::Ref<vh::GameObject> loadObj;      // the loading visuals
    vh::Ref<vh::Image> loadingBarFiller;  // fill shows the load's progress
    std::string levelName;                // the scene being loaded

    void describe(vh::Fields& f) override;
    void Start() override;

private:
    vh::Routine LoadAsyncScene();
};
